/*
 * Turns presses in the world into handler calls: Dispatch takes the press and release from the
 * engine's WorldTap, At finds the handler under the pointer, and a file-wide pointer links a
 * release to its press.
 */
#include "host/PressHandler.h"

#include "host/Camera.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/EventSystem.h"
#include "host/WorldTap.h"

namespace host {

void PressHandler::Describe(Fields& f) {
    f("down", down);
    f("up", up);
}

PressHandler* PressHandler::At(Engine& engine, Vec2 p) {
    if (EventSystem::RaycastUI(engine, p)) return nullptr;
    for (Camera* cam : engine.ShownCameras()) {
        if (!cam->ContainsScreenPoint(p)) continue;
        Ray ray;
        RaycastHit hit;
        // A hit on a part without a live handler goes to the nearest ancestor that has one.
        for (Node* n = WorldTap::Cast(*cam, p, ray, hit); n; n = n->Parent())
            if (auto* h = n->Get<PressHandler>(); h && h->IsLive()) return h;
        // The first camera holding the point decides alone.
        return nullptr;
    }
    return nullptr;
}

namespace {
PressHandler* pressed = nullptr;
}  // namespace

void PressHandler::Dispatch(Engine& engine, const Input& input) {
    const WorldTap& focus = engine.GetWorldTap();
    if (!focus.Pressed() && !focus.Released()) {
        if (input.PointerUp()) pressed = nullptr;
        return;
    }
    PressHandler* h = At(engine, input.PointerPosition());
    if (focus.Pressed()) {
        pressed = h;
        if (h) {
            // A copy, so a handler may change the list while it runs.
            Handlers copy = h->down;
            for (auto& fn : copy) fn();
        }
    }
    if (focus.Released()) {
        const bool same = h && h == pressed;
        pressed = nullptr;
        if (same) {
            Handlers copy = h->up;
            for (auto& fn : copy) fn();
        }
    }
}

HOST_REGISTER_COMPONENT(PressHandler);

}  // namespace host
