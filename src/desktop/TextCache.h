#pragma once
#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

// Texts rendered by SDL2_ttf with the Noto CJK font into textures, kept while they are drawn.
// A text that has not been drawn for a few seconds gives its texture back.
class TextCache {
  public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    enum class Align { Left, Center, Right };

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
    TTF_Font* FontFor(int pixelSize, bool bold);
    Texture Render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);

    std::string regularFile, boldFile;
    std::map<bool, TTF_Font*> fonts;  // by boldness
    std::unordered_map<std::string, Texture> textures;
    std::string key;  // reused lookup key
    long frame = 0;
};

// The file of a font family as fontconfig finds it ("" when there is none).
std::string FindFontFile(const std::string& pattern);
