#pragma once
#include <GLES3/gl3.h>

#include <string>

#include "desktop/GlProgram.h"
#include "desktop/TextCache.h"
#include "host/Math.h"
#include "host/UI.h"

// Draws flat and textured rectangles and texts in screen pixels (origin lower-left), for the
// canvases, the picture cards and the simulated ads.
class UiPainter {
  public:
    ~UiPainter();
    bool Init(std::string& error);
    TextCache& Texts() { return texts; }

    // Starts drawing onto a target of the given size (blending on, no depth).
    void Begin(int width, int height);
    void Fill(const host::Rect& r, const host::Color& color);
    // A texture whose first row is its top (images, texts) or its bottom (rendered views).
    void Texture(const host::Rect& r, GLuint texture, const host::Color& tint, bool topRowFirst);
    // Text inside the rectangle: wrapped to its width, centred vertically.
    void Label(const host::Rect& r, const std::string& text, int pixelSize, bool bold,
               TextCache::Align align, const host::Color& color);

  private:
    void Quad(const host::Rect& r, const host::Vec4& uv, GLuint texture, const host::Color& c);

    GlProgram program;
    GLint uScreen = -1, uRect = -1, uUv = -1, uColor = -1, uTex = -1;
    GLuint vao = 0, vbo = 0, white = 0;
    TextCache texts;
};
