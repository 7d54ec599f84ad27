#pragma once
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TextCache.h"

// Texts placed in the world (a dial's digit, a letter on a box): each is a flat card on its
// node's x-y plane, centred on the node and read from its -z side (a line of font size 48 on an
// unscaled node is 0.1 units tall), drawn into the camera's own picture: the scene in front of it
// hides it, and a camera whose culling mask lacks its layer never shows it.
class WorldTextPainter {
  public:
    WorldTextPainter() = default;
    ~WorldTextPainter();
    WorldTextPainter(const WorldTextPainter&) = delete;
    WorldTextPainter& operator=(const WorldTextPainter&) = delete;

    bool Init(std::string& error);
    // Draws the texts the camera sees into the bound target, right after the camera's scene
    // (its depth buffer still holds the scene). viewportHeight: the camera's viewport in pixels
    // of that target.
    void Draw(const host::Camera& camera, const SceneView& view, float viewportHeight,
              const std::vector<const host::Text*>& texts, TextCache& cache);

  private:
    GlProgram program;
    GLint uViewProj = -1, uCentre = -1, uRight = -1, uUp = -1, uColor = -1, uTex = -1;
    GLuint vao = 0, vbo = 0;
};
