#pragma once
#include <memory>
#include <string>
#include <vector>

enum class TextAlign { Left, Center, Right };

// A text drawn in white on transparent pixels: RGBA rows, the first row at the top.
struct TextImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// The fonts behind the text textures: the regular and bold faces of the Noto CJK font. Each
// frontend links its own (SDL2_ttf on the desktop, stb_truetype in the browser).
class TextRaster {
  public:
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // Finds the faces; false when there is no font (texts are then not drawn).
    bool Init();
    // The text at the given pixel size, wrapped at wrapWidth pixels (0: one line per line of
    // the text), its lines aligned; false when it cannot be drawn.
    bool Draw(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align,
              TextImage& out);

  private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts;
};
