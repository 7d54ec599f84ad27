/*
 * Builds the RGBA noise bytes from an integer hash alone, so there is no random state and no file
 * to load. NoisePixels visits each pixel once; red, green and alpha each sum three layers of
 * smoothed lattice noise, while blue takes the hash directly. Lattice wraps its coordinates at the
 * cell count, and this is what makes opposite edges of the picture meet.
 */
#include "desktop/NoiseTexture.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The unsigned products wrap on overflow by definition, and the shifts fold high bits down into
// the low ones that callers keep.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    std::uint32_t h = x * 374761393u + y * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, int cells, std::uint32_t salt) {
    // The second modulo handles negatives: with 16 cells, -1 becomes 15, and 16 becomes 0, the
    // same corner as the left edge.
    const auto wrap = [cells](int v) {
        return static_cast<std::uint32_t>((v % cells + cells) % cells);
    };
    return static_cast<float>(Hash(wrap(x), wrap(y), salt) & 0xffff) / 65535.0f;
}

// Smooth value noise on a lattice of `cells` cells across the picture (so it tiles).
float Value(float u, float v, int cells, std::uint32_t salt) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // This fade has zero slope at both ends, so neighbouring cells join without a crease; 0.25
    // becomes 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(x0, y0, cells, salt), b = Lattice(x0 + 1, y0, cells, salt);
    const float c = Lattice(x0, y0 + 1, cells, salt), d = Lattice(x0 + 1, y0 + 1, cells, salt);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// The weights add up to 1, which keeps the sum within 0 to 1. Each layer has its own salt, so
// their lattices do not repeat one another.
float Octaves(float u, float v, std::array<int, 3> cells, std::uint32_t salt) {
    return 0.55f * Value(u, v, cells[0], salt) + 0.3f * Value(u, v, cells[1], salt + 1) +
           0.15f * Value(u, v, cells[2], salt + 2);
}

unsigned char Byte(float v) {
    return static_cast<unsigned char>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255));
}

}  // namespace

std::vector<unsigned char> NoisePixels(int size) {
    std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            unsigned char* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = Byte(Octaves(u, v, {16, 32, 64}, 11));
            p[1] = Byte(Octaves(u, v, {4, 8, 16}, 23));
            p[2] = Byte(
                static_cast<float>(
                    Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 37) & 0xff) /
                255.0f);
            // Stretches the contrast around 0.5: 0.3 becomes 0.06, and values below about 0.27 or
            // above about 0.73 are clamped to 0 or 255.
            p[3] = Byte((Octaves(u, v, {8, 16, 32}, 41) - 0.5f) * 2.2f + 0.5f);
        }
    return px;
}
