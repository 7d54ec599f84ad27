#include "exploration/TapInput.h"

#include "host/Camera.h"
#include "host/Engine.h"
#include "host/EventSystem.h"
#include "host/Layers.h"

namespace {
constexpr float kTapDistance = 10000;
}

bool ReleaseFor(const host::Node* view, const host::Node* canvas) {
    if (!view || !view->ActiveInHierarchy()) return false;
    if (canvas && canvas->ActiveInHierarchy()) return false;
    return host::Engine::Current().GetInput().PointerUp();
}

host::Node* CurrentSelection(const host::EventSystem* eventsystem) {
    return eventsystem ? eventsystem->currentSelectedGameObject : nullptr;
}

host::Node* CastTapRay(const host::Camera* camera, host::Ray& ray, host::RaycastHit& hit) {
    if (!camera) return nullptr;
    ray = camera->ScreenPointToRay(host::Engine::Current().GetInput().PointerPosition());
    if (!host::Physics::Raycast(ray, hit, kTapDistance, host::kTapMask)) return nullptr;
    return hit.node;
}
