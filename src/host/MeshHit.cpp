/*
 * Intersects a ray with a box, sphere or upright cylinder by narrowing an interval, tmin to tmax,
 * of distances inside the shape. The ray is first taken into the node's space, so one unit shape
 * serves every position, rotation and scale. An interval that ends up empty or wholly behind the
 * origin is a miss.
 */
#include "host/MeshHit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/Node.h"
#include "host/Renderables.h"

namespace host {

bool HitPrimitive(const MeshRenderer& r, const Ray& ray, float& distance) {
    const Mat4& inv = r.N().WorldToLocalMatrix();
    // The local direction is deliberately not normalized: the parameter then remains a distance
    // along the world ray, even under a scaled node.
    const Vec3 o = Vec3(inv * Vec4(ray.origin, 1)), d = Vec3(inv * Vec4(ray.direction, 0));
    const Bounds b = r.MeshBounds();
    float tmin = -std::numeric_limits<float>::max(), tmax = std::numeric_limits<float>::max();
    const bool round = r.mesh == "Cylinder" || r.mesh == "Capsule" || r.mesh == "Sphere";
    if (round) {
        // Sphere: x^2 + y^2 + z^2 <= 0.25; cylinder and capsule: x^2 + z^2 <= 0.25, |y| <= 1.
        const bool sphere = r.mesh == "Sphere";
        const Vec3 oc = o - b.center;
        const float a = d.x * d.x + d.z * d.z + (sphere ? d.y * d.y : 0);
        const float bb = 2 * (oc.x * d.x + oc.z * d.z + (sphere ? oc.y * d.y : 0));
        const float c = oc.x * oc.x + oc.z * oc.z + (sphere ? oc.y * oc.y : 0) - 0.25f;
        // The ray runs along the cylinder's axis, so the side never bounds it: it is inside the
        // circle throughout or misses.
        if (a < 1e-12f) {
            if (c > 0) return false;
        } else {
            const float disc = bb * bb - 4 * a * c;
            if (disc < 0) return false;
            const float s = std::sqrt(disc);
            tmin = (-bb - s) / (2 * a);
            tmax = (-bb + s) / (2 * a);
        }
        // The end caps cut the interval further.
        if (!sphere) {
            if (std::abs(d.y) < 1e-12f) {
                if (std::abs(oc.y) > b.extents.y) return false;
            } else {
                float t1 = (-b.extents.y - oc.y) / d.y, t2 = (b.extents.y - oc.y) / d.y;
                if (t1 > t2) std::swap(t1, t2);
                tmin = std::max(tmin, t1);
                tmax = std::min(tmax, t2);
            }
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            const float oi = o[i] - b.center[i], h = b.extents[i];
            if (std::abs(d[i]) < 1e-12f) {
                if (oi < -h || oi > h) return false;
                continue;
            }
            float t1 = (-h - oi) / d[i], t2 = (h - oi) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
        }
    }
    if (tmin > tmax || tmax < 0) return false;
    // For a box of half size 0.5, a ray from z = -2 along +z gets 1.5 to 2.5 and returns 1.5; from
    // the centre it gets -0.5 to 0.5 and returns 0.5.
    distance = tmin >= 0 ? tmin : tmax;
    return true;
}

}  // namespace host
