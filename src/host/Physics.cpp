/*
 * Finds the nearest collider along a ray and holds the hit tests of the box, sphere, capsule and
 * mesh colliders. A cast ends in the overload that takes a collider list, which drops colliders by
 * liveness, layer and cached world box before it asks the shape's own Intersect. Box and mesh take
 * the ray into node space, while sphere and capsule are tested in world space with the node's
 * largest scale. The sphere and capsule maths need a ray direction of unit length. Colliders join
 * the engine's list when attached and leave it when detached.
 */
#include "host/Physics.h"

#include <cmath>
#include <limits>

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Renderables.h"

namespace host {

namespace {

// Spheres stay round under uneven scale: the radius grows by the longest basis column, so scales
// of 1, 3 and 2 give 3.
float MaxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Takes the nearer root of t*t + 2*b*t + cc = 0, which holds only for a unit direction. Aimed from
// 5 units away at the centre of a sphere of radius 1, b is -5, cc 24 and disc 1, so t is 4.
bool SphereHit(const Ray& ray, const Vec3& c, float r, float maxDistance, float& distance) {
    const Vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc < 0) return false;  // starts inside
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    return true;
}

float SegmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp keeps the closest point on the segment. When a equals b, len2 is 0 and the
    // division must be skipped.
    const float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Ray against a capsule between a and b with radius r; -1 when missed.
float CapsuleHit(const Vec3& ro, const Vec3& rd, const Vec3& a, const Vec3& b, float r) {
    const Vec3 ba = b - a, oa = ro - a;
    const float baba = glm::dot(ba, ba), bard = glm::dot(ba, rd), baoa = glm::dot(ba, oa);
    const float rdoa = glm::dot(rd, oa), oaoa = glm::dot(oa, oa);
    // The quadratic of the infinite cylinder, multiplied through by baba. qa falls to zero when
    // the ray runs along the axis or a equals b, which leaves only the end spheres to test.
    const float qa = baba - bard * bard;
    if (qa > 1e-12f) {
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        if (h >= 0) {
            const float t = (-qb - std::sqrt(h)) / qa;
            const float y = baoa + t * bard;
            // y runs from 0 at a to baba at b, so this accepts hits between the end centres. A
            // negative t may be returned, and the caller takes it as a miss: from an origin
            // outside, a convex shape entered behind the origin has been left behind too.
            if (y > 0 && y < baba) return t;
        }
    }
    // The end spheres.
    float best = -1;
    for (const Vec3& c : {a, b}) {
        float d;
        if (SphereHit(Ray{ro, rd}, c, r, std::numeric_limits<float>::max(), d) &&
            (best < 0 || d < best))
            best = d;
    }
    return best;
}

}  // namespace

bool IntersectLocalBox(const Node& node, const Vec3& center, const Vec3& half, const Ray& ray,
                       float maxDistance, float& distance) {
    const Mat4& inv = node.WorldToLocalMatrix();
    const Vec3 o = Vec3(inv * Vec4(ray.origin, 1)) - center;
    // Not normalised again, so that t means the same in node space as in world space. With a node
    // scale of 2, a unit direction is 0.5 long here, and a face 3 local units away gives t = 6.
    const Vec3 d = Vec3(inv * Vec4(ray.direction, 0));
    float tmin = -std::numeric_limits<float>::max(), tmax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // tmin is the last pair of faces entered and tmax the first one left; the ray misses once
        // they are out of order.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0 || tmin < 0) return false;  // behind, or starting inside
    if (tmin > maxDistance) return false;
    distance = tmin;
    return true;
}

void Collider::RefreshBounds() const {
    const Node& n = N();
    {
        Vec3 c, h;
        LocalBox(c, h);
        const Mat4& m = n.WorldMatrix();
        const Vec3 wc = Vec3(m * Vec4(c, 1));
        Vec3 we(0);
        // The absolute columns give the smallest axis-aligned box around the turned one: half
        // extents of 1 and 1 turned 45 degrees about z reach about 1.41 along x.
        for (int axis = 0; axis < 3; ++axis) we += glm::abs(Vec3(m[axis])) * h[axis];
        boundsMin = wc - we;
        boundsMax = wc + we;
        boundsVersion = n.WorldVersion();
    }
}

void Collider::OnAttached() {
    GetEngine().RegisterCollider(this);
}
// Casts go through plain pointers, so a collider must leave the engine's list before it is
// destroyed.
void Collider::OnDetached() {
    GetEngine().UnregisterCollider(this);
}

// ---------------------------------------------------------------- box

void BoxCollider::Describe(Fields& f) {
    f("center", center);
    f("size", size);
}

bool BoxCollider::Intersect(const Ray& ray, float maxDistance, float& distance) const {
    return IntersectLocalBox(N(), center, size * 0.5f, ray, maxDistance, distance);
}

Vec3 BoxCollider::WorldCenter() const {
    return N().TransformPoint(center);
}

void BoxCollider::LocalBox(Vec3& c, Vec3& h) const {
    c = center;
    h = size * 0.5f;
}

// ---------------------------------------------------------------- sphere

void SphereCollider::Describe(Fields& f) {
    f("center", center);
    f("radius", radius);
}

bool SphereCollider::Intersect(const Ray& ray, float maxDistance, float& distance) const {
    return SphereHit(ray, WorldCenter(), radius * MaxScale(N().WorldMatrix()), maxDistance,
                     distance);
}

Vec3 SphereCollider::WorldCenter() const {
    return N().TransformPoint(center);
}

void SphereCollider::LocalBox(Vec3& c, Vec3& h) const {
    // The scaled sphere stays inside the box of its largest scale: use a cube of the radius
    // times the ratio of the largest to each axis' scale.
    const Mat4& m = N().WorldMatrix();
    const Vec3 s(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    const float largest = std::max({s.x, s.y, s.z});
    c = center;
    // With scale (2, 1, 1) and radius 0.5, h is (0.5, 1, 1), which the node's scale turns into 1
    // on each axis, the radius Intersect uses. The floor of 1e-6 avoids dividing by a zero scale.
    h = Vec3(radius) * largest / glm::max(s, Vec3(1e-6f));
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::Describe(Fields& f) {
    f("center", center);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
}

bool CapsuleCollider::Intersect(const Ray& ray, float maxDistance, float& distance) const {
    Vec3 axis(0);
    axis[glm::clamp(direction, 0, 2)] = 1;
    // height runs from tip to tip: height 2 and radius 0.5 put the end centres 0.5 either side of
    // center. A height under twice the radius gives 0, and the capsule becomes a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const Vec3 a = N().TransformPoint(center - axis * half);
    const Vec3 b = N().TransformPoint(center + axis * half);
    const float r = radius * MaxScale(N().WorldMatrix());
    // Must come before CapsuleHit, which could report the far end sphere for a ray that starts
    // mid-capsule and runs along the axis.
    if (SegmentDistance(ray.origin, a, b) < r) return false;  // starts inside
    const float t = CapsuleHit(ray.origin, ray.direction, a, b, r);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    return true;
}

Vec3 CapsuleCollider::WorldCenter() const {
    return N().TransformPoint(center);
}

void CapsuleCollider::LocalBox(Vec3& c, Vec3& h) const {
    const Mat4& m = N().WorldMatrix();
    const Vec3 s(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    const float largest = std::max({s.x, s.y, s.z});
    c = center;
    h = Vec3(radius) * largest / glm::max(s, Vec3(1e-6f));
    const int axis = glm::clamp(direction, 0, 2);
    h[axis] = std::max(h[axis], height * 0.5f);
}

// ---------------------------------------------------------------- mesh

namespace {
Bounds MeshColliderBounds(const Node& n) {
    if (auto* r = n.Get<MeshRenderer>()) return r->MeshBounds();
    return Bounds{};
}
}  // namespace

// A ray through a gap in the mesh still hits if it enters the mesh's box.
bool MeshCollider::Intersect(const Ray& ray, float maxDistance, float& distance) const {
    const Bounds b = MeshColliderBounds(N());
    return IntersectLocalBox(N(), b.center, b.extents, ray, maxDistance, distance);
}

Vec3 MeshCollider::WorldCenter() const {
    return N().TransformPoint(MeshColliderBounds(N()).center);
}

void MeshCollider::LocalBox(Vec3& c, Vec3& h) const {
    const Bounds b = MeshColliderBounds(N());
    c = b.center;
    h = b.extents;
}

// ---------------------------------------------------------------- casts

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(Engine::Current(), ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(engine.Colliders(), ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const std::vector<Collider*>& colliders, const Ray& ray, RaycastHit& hit,
                      float maxDistance, int layerMask) {
    bool found = false;
    // Shrinks with each nearer hit, so that colliders farther away drop out at the box test.
    float best = maxDistance;
    const Vec3 inv = 1.0f / ray.direction;  // infinities on the axes the ray runs parallel to
    for (Collider* c : colliders) {
        if (!c->IsLive()) continue;
        const Node& n = c->N();
        // Bit n stands for layer n: a mask of 8 lets only layer 3 through. The shift needs a layer
        // from 0 to 31.
        if (!((layerMask >> n.layer) & 1)) continue;
        Vec3 lo, hi;
        c->WorldBounds(lo, hi);
        const Vec3 t1 = (lo - ray.origin) * inv, t2 = (hi - ray.origin) * inv;
        const Vec3 tn = glm::min(t1, t2), tf = glm::max(t1, t2);
        const float tNear = std::max({tn.x, tn.y, tn.z}), tFar = std::min({tf.x, tf.y, tf.z});
        // tNear may be negative: an origin within the world box can still lie outside the shape,
        // so Intersect has to decide.
        if (!(tFar >= 0 && tNear <= tFar && tNear <= best)) continue;  // NaN rejects too
        float d;
        // Until the first hit best equals maxDistance, so a hit at exactly that distance counts.
        // Among equal hits the earlier collider in the list stays.
        if (c->Intersect(ray, best, d) && (!found || d < best)) {
            found = true;
            best = d;
            hit.collider = c;
            hit.node = c->GetNode();
            hit.distance = d;
        }
    }
    // On a miss hit keeps whatever the caller had in it.
    if (found) hit.point = ray.GetPoint(hit.distance);
    return found;
}

HOST_REGISTER_COMPONENT(BoxCollider);
HOST_REGISTER_COMPONENT(SphereCollider);
HOST_REGISTER_COMPONENT(CapsuleCollider);
HOST_REGISTER_COMPONENT(MeshCollider);

}  // namespace host
