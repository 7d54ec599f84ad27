#pragma once
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

#include "desktop/TextRaster.h"

// Texts rendered with the Noto CJK font into textures, kept while they are drawn.
// A text that has not been drawn for a few seconds gives its texture back.
class TextCache {
  public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    using Align = TextAlign;

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Finds the regular and bold faces; false when no font is there (texts are then not drawn).
    bool Init();
    // White text of the given pixel size, wrapped at wrapWidth pixels (0: one line); null for an
    // empty text or without a font.
    const Texture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                       Align align);
    // Ends a frame: textures unused for a while are released.
    void EndFrame();
    size_t Size() const { return textures.size(); }

  private:
    Texture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);

    TextRaster raster;
    bool hasFont = false;
    TextImage image;  // reused between texts
    std::unordered_map<std::string, Texture> textures;
    std::string key;  // reused lookup key
    long frame = 0;
};
