#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/Math.h"

// Geometry of the engine's primitive shapes in their node's space: "Cube" (unit box), "Sphere"
// (radius 0.5), "Cylinder" and "Capsule" (radius 0.5, from y -1 to 1), "Quad" (unit square in
// the xy plane, seen from -z), "Plane" (10 x 10 in the xz plane, seen from above).
struct MeshVertex {
    host::Vec3 position;
    host::Vec3 normal;
    host::Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData BuildPrimitive(const std::string& mesh);
// The twelve edges of the unit box as line indices over its eight corners.
MeshData BuildWireBox();
