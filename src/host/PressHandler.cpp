#include "host/PressHandler.h"

#include "host/Camera.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/EventSystem.h"
#include "host/Layers.h"
#include "host/Physics.h"

namespace host {

void PressHandler::Describe(Fields& f) {
    f("down", down);
    f("up", up);
}

PressHandler* PressHandler::At(Engine& engine, Vec2 p) {
    if (EventSystem::RaycastUI(engine, p)) return nullptr;
    for (Camera* cam : engine.ShownCameras()) {
        if (!cam->ContainsScreenPoint(p)) continue;
        RaycastHit hit;
        if (!Physics::Raycast(engine, cam->ScreenPointToRay(p), hit, cam->farClipPlane,
                              ~(1 << kNoTapLayer)))
            return nullptr;
        for (Node* n = hit.node; n; n = n->Parent())
            if (auto* h = n->Get<PressHandler>(); h && h->IsLive()) return h;
        return nullptr;
    }
    return nullptr;
}

namespace {
PressHandler* pressed = nullptr;
}  // namespace

void PressHandler::Dispatch(Engine& engine, const Input& input) {
    if (!input.PointerDown() && !input.PointerUp()) return;
    PressHandler* h = At(engine, input.PointerPosition());
    if (input.PointerDown()) {
        pressed = h;
        if (h) {
            Handlers copy = h->down;
            for (auto& fn : copy) fn();
        }
    }
    if (input.PointerUp()) {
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
