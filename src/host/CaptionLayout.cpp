#include "host/CaptionLayout.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

constexpr float kNarrow = 0.56f, kWide = 1.0f, kLineHeight = 1.3f;
constexpr int kMinPixels = 10;

// The caption cut into pieces that a line may end after: a word with its following space, or
// one wide character.
struct Piece {
    std::string text;
    float ems = 0;
    bool space = false;  // ends with a space that a line end swallows
};

std::vector<Piece> Pieces(std::string_view s) {
    std::vector<Piece> out;
    Piece word;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        n = std::min(n, s.size() - i);
        if (n >= 3) {  // a wide character stands alone
            if (!word.text.empty()) out.push_back(std::move(word));
            word = {};
            out.push_back({std::string(s.substr(i, n)), kWide, false});
        } else if (c == ' ' || c == '\n') {
            word.text += ' ';
            word.ems += kNarrow;
            word.space = true;
            out.push_back(std::move(word));
            word = {};
        } else {
            word.text += s.substr(i, n);
            word.ems += kNarrow;
        }
        i += n;
    }
    if (!word.text.empty()) out.push_back(std::move(word));
    return out;
}

// Wraps the pieces into lines no wider than `ems`; the lines' count.
int Wrap(const std::vector<Piece>& pieces, float ems, std::string& text) {
    text.clear();
    int lines = 1;
    float line = 0;
    for (const Piece& p : pieces) {
        const float fit = p.ems - (p.space ? kNarrow : 0);
        if (line > 0 && line + fit > ems) {
            while (!text.empty() && text.back() == ' ') text.pop_back();
            text += '\n';
            ++lines;
            line = 0;
        }
        text += p.text;
        line += p.ems;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return lines;
}

}  // namespace

CaptionLayout LayOutCaption(std::string_view caption, float width, float height, int maxPixels) {
    const std::vector<Piece> pieces = Pieces(caption);
    CaptionLayout out;
    for (int px = maxPixels; px >= kMinPixels; --px) {
        out.pixels = px;
        out.lines = Wrap(pieces, width / static_cast<float>(px), out.text);
        if (static_cast<float>(out.lines) * px * kLineHeight <= height) return out;
    }
    return out;
}

}  // namespace host

namespace host {

CaptionLayout LayOutPictureCaption(std::string_view caption, float pictureWidth,
                                   float pictureHeight) {
    const float band = pictureHeight * kCaptionBandShare;
    return LayOutCaption(caption, pictureWidth * 0.96f, band, static_cast<int>(band * 0.36f));
}

}  // namespace host
