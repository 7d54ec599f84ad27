/*
 * Answers the views' per-frame input questions from the engine's current state and keeps no state
 * of its own.
 */
#include "exploration/TapInput.h"

#include "host/Camera.h"
#include "host/Engine.h"
#include "host/EventSystem.h"
#include "host/WorldTap.h"

bool ReleaseFor(const host::Node* view, const host::Node* canvas) {
    if (!view || !view->ActiveInHierarchy()) return false;
    // A null canvas counts as hidden, while a null view has already rejected the release.
    if (canvas && canvas->ActiveInHierarchy()) return false;
    return host::Engine::Current().GetInput().PointerUp();
}

bool WorldTapReleased() {
    return host::Engine::Current().GetWorldTap().Released();
}

host::Node* CurrentSelection(const host::EventSystem* eventsystem) {
    return eventsystem ? eventsystem->currentSelectedGameObject : nullptr;
}

host::Node* CastTapRay(const host::Camera* camera, host::Ray& ray, host::RaycastHit& hit) {
    // Without a camera, ray and hit stay untouched.
    if (!camera) return nullptr;
    const host::Vec2 pointer = host::Engine::Current().GetInput().PointerPosition();
    return host::WorldTap::Cast(*camera, pointer, ray, hit);
}
