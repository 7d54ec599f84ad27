#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colours are (r, g, b, a) with components from 0 to 1.
using Color = glm::vec4;

// Euler angles in degrees, applied z first, then x, then y (rotation = Ry * Rx * Rz); x right,
// y up, z forward.
Quat QuatFromEuler(const Vec3& eulerDegrees);
// The Euler angles of a rotation, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);
// An angle brought into [0, 360).
float WrapAngle(float degrees);

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace host
