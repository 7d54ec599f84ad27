#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace host {
class Material;
}

// What a surface is made of, as the scene shader draws it. The numbers are the shader's.
enum class SurfaceKind : int {
    Plain = 0,      // the material's colour, lit
    Stone = 1,      // rough stone in courses
    Plaster = 2,    // plaster or concrete with stains
    Brick = 3,      // bricks in running bond
    Wood = 4,       // planks with grain
    Rust = 5,       // rusted iron
    Paint = 6,      // painted metal, chipped
    Water = 7,      // moving water
    Glass = 8,      // glass with streaks and a sheen
    Cloth = 9,      // woven cloth
    Paper = 10,     // paper fibres
    Polished = 11,  // polished metal: brass, gold, steel
    Clue = 12,      // marks, numbers and colours that must read: crisp, untextured, unfogged
    Lamp = 13,      // a light source: glows and gets a halo
};

struct SurfaceLook {
    SurfaceKind kind = SurfaceKind::Plain;
};

// The look of every material by its name: assets/materials.json, an ordered list of
// [pattern, surface] pairs ('*' matches any run of characters; the first match wins).
// Materials no pattern matches are plain.
class SurfaceLooks {
  public:
    // False with a message when the file is missing or broken (every material is then plain).
    bool Load(const std::string& file, std::string& error);
    SurfaceLook For(const host::Material& material) const;
    SurfaceLook ForName(const std::string& materialName) const;

  private:
    std::vector<std::pair<std::string, SurfaceLook>> rules;
    mutable std::map<const host::Material*, SurfaceLook> cache;
};

bool GlobMatch(const char* pattern, const char* text);
