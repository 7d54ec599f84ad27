/*
 * Converts between Euler angles and quaternions, with angles wrapped to a single turn.
 */
#include "host/Math.h"

#include <cmath>

namespace host {

float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0; -90 simply
    // gives 270.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Quat QuatFromEuler(const Vec3& e) {
    const Vec3 r = glm::radians(e);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R(row, col) below.
    auto R = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = glm::clamp(-R(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Near x = 90 or 270 degrees, y and z turn about the same axis, so z is fixed at 0 and y
        // carries the whole turn.
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0;
    }
    auto clean = [](float deg) {
        float a = WrapAngle(deg);
        // Snap values within rounding noise of a whole turn to 0.
        return (a > 359.9995f) ? 0.0f : a;
    };
    return {clean(glm::degrees(x)), clean(glm::degrees(y)), clean(glm::degrees(z))};
}

}  // namespace host
