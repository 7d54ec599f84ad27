#include "desktop/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr long kKeepFrames = 300;
constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 400;

}  // namespace

std::string FindFontFile(const std::string& pattern) {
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

TextCache::~TextCache() {
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

bool TextCache::Init() {
    if (TTF_Init() != 0) return false;
    regularFile = FindFontFile("Noto Sans CJK JP");
    boldFile = FindFontFile("Noto Sans CJK JP:bold");
    if (boldFile.empty()) boldFile = regularFile;
    return !regularFile.empty();
}

// One open font per style, set to the size asked for: every open face of the CJK font holds
// its own tables, a few megabytes each.
TTF_Font* TextCache::FontFor(int pixelSize, bool bold) {
    auto it = fonts.find(bold);
    if (it == fonts.end()) {
        const std::string& file = bold ? boldFile : regularFile;
        it = fonts.emplace(bold, file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize))
                 .first;
    }
    if (it->second && TTF_SetFontSize(it->second, pixelSize) != 0) return nullptr;
    return it->second;
}

TextCache::Texture TextCache::Render(const std::string& text, int pixelSize, bool bold,
                                     int wrapWidth, Align align) {
    Texture t;
    TTF_Font* font = FontFor(pixelSize, bold);
    if (!font) return t;
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (!rendered) return t;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = rgba->w;
    t.height = rgba->h;
    SDL_FreeSurface(rgba);
    return t;
}

const TextCache::Texture* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                         int wrapWidth, Align align) {
    if (text.empty() || regularFile.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    wrapWidth = std::max(wrapWidth, 0);
    key.assign(text);
    key.push_back('\x1f');
    key.append(std::to_string(pixelSize * 4 + (bold ? 1 : 0)));
    key.push_back('/');
    key.append(std::to_string(wrapWidth * 3 + static_cast<int>(align)));
    auto it = textures.find(key);
    if (it == textures.end())
        it = textures.emplace(key, Render(text, pixelSize, bold, wrapWidth, align)).first;
    it->second.lastUsed = frame;
    return it->second.id ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    if (++frame % 60 != 0) return;
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}
