/*
 * Draws texts on the CPU with SDL_ttf into tightly packed RGBA pixels. Init starts the library and
 * asks fontconfig for the font files but opens none; Fonts::For opens a face at the first Draw of
 * its style and resizes it for later ones. Without a file For returns null and Draw returns false.
 */
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "desktop/TextRaster.h"

namespace {

// The file of a font family as fontconfig finds it ("" when there is none).
std::string FindFontFile(const std::string& pattern) {
    // The quotes keep the spaces and the colon of the pattern together for the shell. fc-match
    // answers with its closest match, so the file can belong to another family.
    const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
    std::string file;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) file.append(buffer, n);
        pclose(p);
    }
    std::error_code ec;
    return !file.empty() && std::filesystem::exists(file, ec) ? file : std::string();
}

}  // namespace

// One open face per style, set to the size each text asks for: every open face of the CJK font
// holds its own copy of the font's tables (megabytes each).
struct TextRaster::Fonts {
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;  // the size it is set to
    };
    std::string regularFile, boldFile;
    std::map<bool, Face> open;  // by boldness

    ~Fonts() {
        for (auto& [bold, face] : open)
            if (face.font) TTF_CloseFont(face.font);
        // Faces have to be closed before the library shuts down, and TTF_Quit runs only if
        // TTF_Init had succeeded.
        if (TTF_WasInit()) TTF_Quit();
    }
    TTF_Font* For(int pixelSize, bool bold) {
        auto it = open.find(bold);
        if (it == open.end()) {
            const std::string& file = bold ? boldFile : regularFile;
            TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
            // A face that failed to open is remembered as null, so the file is not tried again for
            // every text.
            it = open.emplace(bold, Face{font, pixelSize}).first;
        }
        Face& face = it->second;
        if (!face.font) return nullptr;
        if (face.pixelSize != pixelSize) {
            if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
            // Noted only after the change succeeded, so that a failed one is tried again at the
            // next text.
            face.pixelSize = pixelSize;
        }
        return face.font;
    }
};

TextRaster::TextRaster() : fonts(std::make_unique<Fonts>()) {}
TextRaster::~TextRaster() = default;

bool TextRaster::Init() {
    if (TTF_Init() != 0) return false;
    fonts->regularFile = FindFontFile("Noto Sans CJK JP");
    fonts->boldFile = FindFontFile("Noto Sans CJK JP:bold");
    if (fonts->boldFile.empty()) fonts->boldFile = fonts->regularFile;
    return !fonts->regularFile.empty();
}

bool TextRaster::Draw(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                      TextAlign align, TextImage& out) {
    TTF_Font* font = fonts->For(pixelSize, bold);
    if (!font) return false;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (!rendered) return false;
    // RGBA32 puts the bytes in the order R, G, B, A on every machine, as the GL_RGBA upload in
    // TextCache expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Surface rows can be padded to a longer pitch, so each is copied alone to leave rows of
    // exactly width * 4 bytes.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(
            out.rgba.data() + static_cast<size_t>(y) * out.width * 4,
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}
