/*
 * Converts between world space and screen pixels for one viewport, and builds the matrices for
 * drawing. Both directions pass through coordinates that run from -1 to 1 across the viewport,
 * with x scaled by the aspect, so a change to ScreenPointToRay needs its inverse in
 * WorldToScreenPoint. The screen size is read from the platform on each call and not kept here.
 */
#include "host/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Platform.h"

namespace host {

void Camera::Describe(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("depth", depth);
    f("cullingMask", cullingMask);
    f("rect", rect);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
    f("backgroundColor", backgroundColor);
    f("clearFlags", clearFlags);
}

void Camera::OnAttached() {
    GetEngine().RegisterCamera(this);
}
void Camera::OnDetached() {
    GetEngine().UnregisterCamera(this);
}

Vec4 Camera::PixelRect() const {
    const Platform& p = GetEngine().GetPlatform();
    const float w = static_cast<float>(p.ScreenWidth()), h = static_cast<float>(p.ScreenHeight());
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

// A viewport of no height gives 1 instead of a division by zero.
float Camera::Aspect() const {
    const Vec4 r = PixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

bool Camera::ContainsScreenPoint(Vec2 p) const {
    const Vec4 r = PixelRect();
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

Ray Camera::ScreenPointToRay(Vec2 sp) const {
    const Vec4 r = PixelRect();
    // Maps the viewport to -1..1: with left edge 0 and width 1000, x = 750 gives 0.5.
    const float nx = (sp.x - r.x) / r.z * 2 - 1;
    const float ny = (sp.y - r.y) / r.w * 2 - 1;
    const Node& n = N();
    const Quat rot = n.WorldRotation();
    Ray ray;
    if (orthographic) {
        // Parallel rays differ in origin, not in direction; they start on the near plane.
        const Vec3 offset(nx * orthographicSize * Aspect(), ny * orthographicSize, nearClipPlane);
        ray.origin = n.WorldPosition() + rot * offset;
        ray.direction = rot * Vec3(0, 0, 1);
        return ray;
    }
    // Half the view's height at distance 1: about 0.577 for 60 degrees.
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local(nx * t * Aspect(), ny * t, 1);
    ray.origin = n.WorldPosition();
    ray.direction = glm::normalize(rot * local);
    return ray;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Node& n = N();
    const Vec3 local = glm::inverse(n.WorldRotation()) * (world - n.WorldPosition());
    const Vec4 r = PixelRect();
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * Aspect());
        ny = local.y / orthographicSize;
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // A point level with the camera would divide by zero; the returned z keeps the real value.
        // Behind the camera x and y come out mirrored, so callers need the sign of z.
        const float z = local.z != 0 ? local.z : 1e-6f;
        nx = local.x / (z * t * Aspect());
        ny = local.y / (z * t);
    }
    return {r.x + (nx + 1) * 0.5f * r.z, r.y + (ny + 1) * 0.5f * r.w, local.z};
}

Mat4 Camera::ViewMatrix() const {
    const Node& n = N();
    const Mat4 camToWorld =
        glm::translate(Mat4(1), n.WorldPosition()) * glm::mat4_cast(n.WorldRotation());
    // Our cameras look along +z; GL looks along -z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the height: 5 at aspect 2 spans 20 by 10 units.
        const float h = orthographicSize, w = h * Aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

HOST_REGISTER_COMPONENT(Camera);

}  // namespace host
