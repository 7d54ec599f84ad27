/*
 * Renders each distinct text once, uploads it as a texture and finds it again by a key made of the
 * text and its drawing settings. Get marks an entry as used in the current frame; EndFrame, due
 * once per frame, counts the frames and drops entries left unused. A pointer from Get stays valid
 * until an EndFrame that drops its entry.
 */
#include "desktop/TextCache.h"

#include <algorithm>

namespace {

constexpr long kKeepFrames = 300;
constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 400;

}  // namespace

TextCache::~TextCache() {
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
}

bool TextCache::Init() {
    hasFont = raster.Init();
    return hasFont;
}

TextCache::Texture TextCache::Render(const std::string& text, int pixelSize, bool bold,
                                     int wrapWidth, Align align) {
    Texture t;
    if (!raster.Draw(text, pixelSize, bold, wrapWidth, align, image)) return t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = image.width;
    t.height = image.height;
    return t;
}

const TextCache::Texture* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                         int wrapWidth, Align align) {
    if (text.empty() || !hasFont) return nullptr;
    // Clamping before the key is built lets sizes beyond the limits share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    wrapWidth = std::max(wrapWidth, 0);
    key.assign(text);
    key.push_back('\x1f');
    key.append(std::to_string(pixelSize * 4 + (bold ? 1 : 0)));
    key.push_back('/');
    // Align runs from 0 to 2, so width times 3 plus align is unique: 200 pixels centred gives 601.
    key.append(std::to_string(wrapWidth * 3 + static_cast<int>(align)));
    auto it = textures.find(key);
    // A failed rendering is stored too, with id 0, so it is not tried again each frame.
    if (it == textures.end())
        it = textures.emplace(key, Render(text, pixelSize, bold, wrapWidth, align)).first;
    it->second.lastUsed = frame;
    return it->second.id ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    // The sweep runs every 60th frame: a text last used at frame 10 survives the sweep at 300 and
    // goes at 360.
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
