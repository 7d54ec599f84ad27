#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <string>

#include "desktop/GlProgram.h"
#include "desktop/SurfaceLooks.h"
#include "host/Math.h"

// The surface patterns of the world (stone, plaster, brick, wood, rust, paint, water, glass,
// cloth, paper, polished metal), drawn once at start by a pattern shader from a tiling noise
// texture into one mipmapped texture each. A pattern tiles seamlessly over `tile` world units;
// the scene shader lays it on a surface in the object's own space, so a pattern keeps its size
// on every object and far surfaces fade to its mean. Red, green and blue scale the material's
// colour (by twice their value); alpha blends towards the pattern's own colour (mortar, rust,
// bare metal under paint).
class SurfacePatterns {
  public:
    struct Look {
        float tile = 1;          // world units across the texture
        host::Vec3 ownColor{0};  // what alpha blends towards
        float sheen = 0;         // highlight strength where alpha is 0
        host::Vec2 flow{0};      // drift in world units a second (water)
    };
    ~SurfacePatterns();
    bool Init(GLuint noiseTexture, std::string& error);
    // The texture of a kind (0 for plain, clue and lamp); `rough` leaves out the courses of
    // stone (they belong to walls and floors, not to loose stones).
    GLuint Texture(SurfaceKind kind, bool rough) const;
    Look LookOf(SurfaceKind kind) const;

  private:
    static constexpr int kKinds = 14;
    std::array<GLuint, kKinds> textures{};
    GLuint roughStone = 0;
};
