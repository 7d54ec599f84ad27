#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Node.h"

namespace host {

class Collider;
class Engine;

struct RaycastHit {
    Collider* collider = nullptr;
    Node* node = nullptr;
    float distance = 0;
    Vec3 point{0};
};

// Base of the colliders: hit by ray casts while enabled and its node active in the hierarchy.
class Collider : public Component {
  public:
    // Lets scene fields refer to a collider of any shape (Collider* and arrays of them).
    static constexpr const char* kTypeName = "Collider";
    // Distance along the ray to the entry point, if the ray enters this collider within
    // maxDistance. A ray that starts inside does not hit.
    virtual bool Intersect(const Ray& ray, float maxDistance, float& distance) const = 0;
    // Centre of the collider in world space (what the driver aims at).
    virtual Vec3 WorldCenter() const = 0;
    // A world-space box around the collider (for quick rejection); cached per node transform.
    void WorldBounds(Vec3& min, Vec3& max) const {
        if (boundsVersion != N().WorldVersion()) RefreshBounds();
        min = boundsMin;
        max = boundsMax;
    }
    // Code that changes a collider's shape fields at run time calls this.
    void InvalidateBounds() { boundsVersion = 0; }

  protected:
    // The collider's shape as a box in its node's space.
    virtual void LocalBox(Vec3& center, Vec3& halfExtents) const = 0;
    void OnAttached() override;
    void OnDetached() override;

  private:
    void RefreshBounds() const;
    mutable unsigned boundsVersion = 0;
    mutable Vec3 boundsMin{0}, boundsMax{0};
};

class BoxCollider : public Collider {
    HOST_COMPONENT(BoxCollider)
  public:
    Vec3 center{0};
    Vec3 size{1};
    void Describe(Fields& f) override;
    bool Intersect(const Ray& ray, float maxDistance, float& distance) const override;
    Vec3 WorldCenter() const override;
    void LocalBox(Vec3& center, Vec3& halfExtents) const override;
};

class SphereCollider : public Collider {
    HOST_COMPONENT(SphereCollider)
  public:
    Vec3 center{0};
    float radius = 0.5f;
    void Describe(Fields& f) override;
    bool Intersect(const Ray& ray, float maxDistance, float& distance) const override;
    Vec3 WorldCenter() const override;
    void LocalBox(Vec3& center, Vec3& halfExtents) const override;
};

class CapsuleCollider : public Collider {
    HOST_COMPONENT(CapsuleCollider)
  public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z
    void Describe(Fields& f) override;
    bool Intersect(const Ray& ray, float maxDistance, float& distance) const override;
    Vec3 WorldCenter() const override;
    void LocalBox(Vec3& center, Vec3& halfExtents) const override;
};

// Uses the box of its node's mesh (a MeshRenderer on the same node; a unit cube without one).
class MeshCollider : public Collider {
    HOST_COMPONENT(MeshCollider)
  public:
    bool Intersect(const Ray& ray, float maxDistance, float& distance) const override;
    Vec3 WorldCenter() const override;
    void LocalBox(Vec3& center, Vec3& halfExtents) const override;
};

// Hit tests against the enabled colliders of active nodes.
class Physics {
  public:
    // The nearest hit among colliders whose node layer is in layerMask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    static bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance,
                        int layerMask);
    // The same cast against the given colliders only (a caller that has already narrowed them).
    static bool Raycast(const std::vector<Collider*>& colliders, const Ray& ray, RaycastHit& hit,
                        float maxDistance, int layerMask);
};

// Ray against a box given in a node's local space.
bool IntersectLocalBox(const Node& node, const Vec3& center, const Vec3& halfExtents,
                       const Ray& ray, float maxDistance, float& distance);

}  // namespace host
