#pragma once
#include "host/Math.h"

namespace host {

class MeshRenderer;

// Ray against the primitive a mesh renderer draws, in its node's space: the distance to the
// first drawn surface along the ray (the far side when the ray starts inside, as rooms are seen
// from within). False when the ray misses it.
bool HitPrimitive(const MeshRenderer& r, const Ray& ray, float& distance);

}  // namespace host
