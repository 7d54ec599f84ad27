/*
 * Decides whether a pointer press or release belongs to the world or to the UI over it, and casts
 * the ray that finds the node hit. Latch carries the press's verdict over to its release.
 */
#include "host/WorldTap.h"

#include "host/Camera.h"
#include "host/Engine.h"
#include "host/EventSystem.h"
#include "host/Input.h"
#include "host/Layers.h"

namespace host {

void WorldTap::Latch(Engine& engine, const Input& input) {
    pressed = released = false;
    if (!input.PointerDown() && !input.PointerUp()) return;
    const bool covered =
        Held() || EventSystem::RaycastUI(engine, input.PointerPosition()) != nullptr;
    // The press comes before the release so that a tap within one frame is judged by its own
    // press.
    if (input.PointerDown()) {
        pressCovered = covered;
        pressed = !covered;
    }
    if (input.PointerUp()) {
        released = !pressCovered && !covered;
        // Resets the verdict, so a second release without a press does not count.
        pressCovered = true;
    }
}

Node* WorldTap::Cast(const Camera& camera, Vec2 point, Ray& ray, RaycastHit& hit) {
    return CastAmong(Engine::Current().Colliders(), camera, point, ray, hit);
}

Node* WorldTap::CastAmong(const std::vector<Collider*>& colliders, const Camera& camera, Vec2 point,
                          Ray& ray, RaycastHit& hit) {
    ray = camera.ScreenPointToRay(point);
    const int mask = camera.cullingMask & ~(1 << kNoTapLayer);
    if (!Physics::Raycast(colliders, ray, hit, camera.farClipPlane, mask)) return nullptr;
    return hit.node;
}

}  // namespace host
