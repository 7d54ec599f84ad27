/*
 * Builds the vertices and 16-bit indices of the primitive shapes on the CPU. Flat faces come from
 * AddQuad, round bodies from Revolve, which sweeps a profile around the y axis, and the cylinder
 * closes its ends with AddDisc. Each helper appends to or fills a MeshData and offsets its indices
 * by the vertices already there, so parts can be combined in one mesh.
 */
#include "desktop/Meshes.h"

#include <cmath>

using host::Vec2;
using host::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;
constexpr int kRings = 12;

void AddQuad(MeshData& m, Vec3 origin, Vec3 right, Vec3 up, Vec3 normal) {
    // Indices count from the vertices already present: the second quad of a cube has base 4 and
    // adds 4, 5, 6, 4, 6, 7. Each quad has its own four corners, because neighbouring faces need
    // different normals at the same point.
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    m.vertices.push_back({origin, normal, {0, 0}});
    m.vertices.push_back({origin + right, normal, {1, 0}});
    m.vertices.push_back({origin + right + up, normal, {1, 1}});
    m.vertices.push_back({origin + up, normal, {0, 1}});
    for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

MeshData Cube() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front (faces -z)
    AddQuad(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});    // back
    AddQuad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});  // left
    AddQuad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});    // right
    AddQuad(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});    // top
    AddQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});  // bottom
    return m;
}

// A surface of revolution around y: profile(v) gives (radius, y, normal in the xy plane).
template <class Profile>
MeshData Revolve(int rings, Profile profile) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        float radius, y;
        Vec2 n;
        profile(static_cast<float>(r) / rings, radius, y, n);
        // The last vertex of a row repeats the position of the first but has u = 1 instead of 0,
        // so the texture does not run backwards across the closing segment. A sphere thus has 13
        // rows of 25 vertices, 325 in all.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * s / kSegments;
            const float c = std::cos(a), si = std::sin(a);
            // The tiny offset keeps normalize away from a zero vector.
            m.vertices.push_back(
                {{radius * c, y, radius * si},
                 glm::normalize(Vec3(n.x * c, n.y, n.x * si) + Vec3(1e-6f)),
                 {static_cast<float>(s) / kSegments, static_cast<float>(r) / rings}});
        }
    }
    const int row = kSegments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // b lies one row above a at the same angle: for r = 1 and s = 0, a is 25 and b is 50.
            const int a = r * row + s, b = a + row;
            for (int i : {a, a + 1, b, a + 1, b + 1, b})
                m.indices.push_back(static_cast<std::uint16_t>(i));
        }
    return m;
}

MeshData Sphere() {
    return Revolve(kRings, [](float v, float& radius, float& y, Vec2& n) {
        // v from 0 to 1 runs from the south pole (-90 degrees) to the north pole (+90 degrees).
        const float phi = kPi * (v - 0.5f);
        radius = 0.5f * std::cos(phi);
        y = 0.5f * std::sin(phi);
        n = {std::cos(phi), std::sin(phi)};
    });
}

MeshData Capsule() {
    // Lower half sphere (v 0..0.5) and upper half sphere (0.5..1), joined by the side.
    return Revolve(kRings + 1, [](float v, float& radius, float& y, Vec2& n) {
        // The 13 rings are an odd number, so no row falls on v = 0.5. Row 6 (v = 0.46) ends the
        // lower half at y = -0.56 and row 7 (v = 0.54) starts the upper one at y = 0.56; the band
        // between them is the side.
        const bool upper = v > 0.5f;
        const float t = upper ? (v - 0.5f) * 2 : v * 2;  // 0..1 in each half
        const float phi = upper ? kPi * 0.5f * t : kPi * 0.5f * (t - 1);
        radius = 0.5f * std::cos(phi);
        y = (upper ? 0.5f : -0.5f) + 0.5f * std::sin(phi);
        n = {std::cos(phi), std::sin(phi)};
    });
}

void AddDisc(MeshData& m, float y, float ny) {
    const auto center = static_cast<std::uint16_t>(m.vertices.size());
    // The disc has its own rim vertices, since the side's normals point outwards and these point
    // along y. Its uv is the circle that fits in the unit square, centred on (0.5, 0.5).
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2 * kPi * s / kSegments;
        m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)},
                              {0, ny, 0},
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto a = static_cast<std::uint16_t>(center + 1 + s);
        if (ny > 0)
            m.indices.insert(m.indices.end(), {center, static_cast<std::uint16_t>(a + 1), a});
        else
            m.indices.insert(m.indices.end(), {center, a, static_cast<std::uint16_t>(a + 1)});
    }
}

MeshData Cylinder() {
    MeshData m = Revolve(1, [](float v, float& radius, float& y, Vec2& n) {
        radius = 0.5f;
        y = v * 2 - 1;
        n = {1, 0};
    });
    AddDisc(m, 1, 1);
    AddDisc(m, -1, -1);
    return m;
}

MeshData Quad() {
    MeshData m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

MeshData Plane() {
    MeshData m;
    // The quad's up axis points to -z, so uv (0,0) lies at (-5, 0, 5) and uv (1,1) at (5, 0, -5).
    AddQuad(m, {-5, 0, 5}, {10, 0, 0}, {0, 0, -10}, {0, 1, 0});
    return m;
}

}  // namespace

// A name that matches none of these, not just "Cube", gives the cube.
MeshData BuildPrimitive(const std::string& mesh) {
    if (mesh == "Sphere") return Sphere();
    if (mesh == "Cylinder") return Cylinder();
    if (mesh == "Capsule") return Capsule();
    if (mesh == "Quad") return Quad();
    if (mesh == "Plane") return Plane();
    return Cube();
}

MeshData BuildWireBox() {
    MeshData m;
    // The bits of a corner's number choose its sides, 1 for x, 2 for y and 4 for z: corner 5 is
    // (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back(
            {{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f},
             {0, 1, 0},
             {0, 0}});
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) {
                // An edge joins two corners that differ in one bit. Taking it only from the end
                // where that bit is clear gives each edge once: 12 edges, 24 indices.
                m.indices.push_back(static_cast<std::uint16_t>(i));
                m.indices.push_back(static_cast<std::uint16_t>(i | bit));
            }
    return m;
}
