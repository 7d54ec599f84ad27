/*
 * Turns a UTF-8 string into an RGBA image of white text whose alpha is the glyphs' coverage. Init
 * loads the faces and has to come before Draw, which returns false without a loaded face. Draw
 * decodes the bytes, splits them at newlines, has Layout wrap each paragraph into measured lines,
 * sizes the image from these and then rasterizes glyph by glyph. Measuring and drawing share
 * Layout's Advance, so a line's width matches the path of the pen. The define makes stb_truetype's
 * header emit its function bodies, which must happen in just one source file of the program.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "desktop/TextRaster.h"

// The browser's texts: the Noto CJK faces cut down to the game's characters at build time
// (tools/font-subset.py), drawn with stb_truetype. Lines break at spaces, between any two
// Japanese characters and, for a word longer than the line, inside it.
namespace {

// The faces as the page's file system holds them (a font collection's first face is taken).
#ifndef ESCAPEROOM_FONT_REGULAR
#define ESCAPEROOM_FONT_REGULAR "/fonts/Regular.otf"
#define ESCAPEROOM_FONT_BOLD "/fonts/Bold.otf"
#endif
constexpr const char* kRegular = ESCAPEROOM_FONT_REGULAR;
constexpr const char* kBold = ESCAPEROOM_FONT_BOLD;

// info points into data, so the bytes must stay in place for as long as the face is used.
struct Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;

    bool Load(const char* file) {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        // The file is opened at its end, so tellg gives its size; a file that did not open counts
        // as 0 bytes.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        data.resize(size > 0 ? static_cast<size_t>(size) : 0);
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(data.data()),
                     static_cast<std::streamsize>(data.size())))
            data.clear();
        // An empty buffer gets -1 without reaching the library, so a missing or unreadable file
        // simply ends with ok false.
        const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
        ok = offset >= 0 && stbtt_InitFont(&info, data.data(), offset);
        return ok;
    }
};

// UTF-8 to code points; a byte that does not start a whole, well-formed character is skipped.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow. C0 and C1 could only begin overlong forms and
        // F5 upwards would exceed U+10FFFF, so they give -1, as does a stray continuation byte.
        const int extra = c < 0x80                ? 0
                          : c >= 0xC2 && c < 0xE0 ? 1
                          : c >= 0xE0 && c < 0xF0 ? 2
                          : c >= 0xF0 && c < 0xF5 ? 3
                                                  : -1;
        bool whole = extra >= 0 && i + extra < s.size();
        // The shift leaves the lead byte's payload bits: mask 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes. E3 81 82 goes from 3 through 0xC1 to 0x3042.
        char32_t cp = extra > 0 ? c & (0x3F >> extra) : c;
        for (int k = 1; whole && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            whole = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!whole) {
            // Stepping on by a single byte lets decoding resume at the next lead byte, so a broken
            // character does not swallow the one after it.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// True from the CJK radicals upwards, which takes in kana, kanji and full-width forms; Wrap may
// break on either side of such a character.
bool Wide(char32_t c) {
    return c >= 0x2E80;
}

struct Line {
    std::vector<char32_t> chars;
    float width = 0;
};

class Layout {
  public:
    Layout(const stbtt_fontinfo& info, float scale) : info(info), scale(scale) {}

    // The advance includes the kerning towards next; 0 stands for no following character and
    // leaves the kerning out.
    float Advance(char32_t a, char32_t next) const {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(a), &advance, &lsb);
        const int kern =
            next ? stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(next))
                 : 0;
        return static_cast<float>(advance + kern) * scale;
    }
    // The last character is measured without a neighbour, so kerning across a line break does not
    // count.
    float Width(const std::vector<char32_t>& s, size_t from, size_t to) const {
        float w = 0;
        for (size_t i = from; i < to; ++i) w += Advance(s[i], i + 1 < to ? s[i + 1] : 0);
        return w;
    }
    // Greedy wrapping of one paragraph at wrap pixels (0: no wrapping).
    void Wrap(const std::vector<char32_t>& p, float wrap, std::vector<Line>& lines) const {
        size_t start = 0;
        // Each round emits one line. An empty paragraph still gives one empty line, which keeps
        // blank lines in the text.
        while (true) {
            size_t end = p.size(), lastBreak = start;
            if (wrap > 0) {
                float w = 0;
                for (size_t i = start; i < p.size(); ++i) {
                    w += Advance(p[i], i + 1 < p.size() ? p[i + 1] : 0);
                    // A space allows a break after itself, a wide character before and after
                    // itself. This is noted before the width test so that a wide character that
                    // overflows can itself move to the next line.
                    if (p[i] == U' ' || (i > start && (Wide(p[i]) || Wide(p[i - 1]))))
                        lastBreak = p[i] == U' ' ? i + 1 : i;
                    // The i > start test keeps at least one character on a line, however small
                    // wrap is; without it start might not move and the loop would not end. With
                    // 10-pixel characters and wrap 35, "ab cd" overflows at c and breaks after the
                    // space.
                    if (w > wrap && i > start) {
                        end = lastBreak > start ? lastBreak : i;
                        break;
                    }
                }
            }
            Line line;
            // Spaces at a wrapped end are dropped so that they do not shift centred or
            // right-aligned lines; the paragraph's last line keeps its own.
            size_t last = end;
            while (last > start && p[last - 1] == U' ' && end < p.size()) --last;
            line.chars.assign(p.begin() + static_cast<long>(start),
                              p.begin() + static_cast<long>(last));
            line.width = Width(p, start, last);
            lines.push_back(std::move(line));
            if (end >= p.size()) return;
            start = end;
        }
    }

  private:
    // Held by reference, so the font info must outlive the layout.
    const stbtt_fontinfo& info;
    float scale;
};

}  // namespace

struct TextRaster::Fonts {
    Face regular, bold;
};

TextRaster::TextRaster() : fonts(std::make_unique<Fonts>()) {}
TextRaster::~TextRaster() = default;

bool TextRaster::Init() {
    if (!fonts->regular.Load(kRegular)) return false;
    // The regular face stands in for a missing bold one. The copied info still points into
    // regular.data, so regular's bytes must stay in place while bold is used.
    if (!fonts->bold.Load(kBold)) fonts->bold = fonts->regular;
    return true;
}

bool TextRaster::Draw(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                      TextAlign align, TextImage& out) {
    const Face& face = bold ? fonts->bold : fonts->regular;
    if (!face.ok) return false;
    const stbtt_fontinfo& info = face.info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // descent is negative for the part below the baseline, so subtracting it adds to the height.
    const int lineHeight = static_cast<int>(std::ceil((ascent - descent + gap) * scale));
    const int baseline = static_cast<int>(std::round(ascent * scale));

    const Layout layout(info, scale);
    std::vector<Line> lines;
    const std::vector<char32_t> chars = Decode(text);
    std::vector<char32_t> paragraph;
    // The loop runs one step past the end so that the last paragraph, which no newline closes, is
    // wrapped too.
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i] != U'\n') {
            paragraph.push_back(chars[i]);
            continue;
        }
        layout.Wrap(paragraph, static_cast<float>(wrapWidth), lines);
        paragraph.clear();
    }
    float widest = 1;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // A widest line of 40.3 gives 43 pixels: 41 after rounding up, and a spare one at each side
    // that left and right alignment rely on.
    out.width = static_cast<int>(std::ceil(widest)) + 2;
    out.height = std::max(1, lineHeight * static_cast<int>(lines.size()));
    std::vector<unsigned char> alpha(static_cast<size_t>(out.width) * out.height, 0);

    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        float x = align == TextAlign::Left    ? 1
                  : align == TextAlign::Right ? out.width - 1 - line.width
                                              : (out.width - line.width) * 0.5f;
        const int y = static_cast<int>(row) * lineHeight + baseline;
        for (size_t i = 0; i < line.chars.size(); ++i) {
            const int cp = static_cast<int>(line.chars[i]);
            // The glyph is rasterized at the pen's fraction of a pixel and placed by its whole
            // part, so rounding does not add up along the line.
            const float fx = x - std::floor(x);
            int x0, y0, x1, y1;
            stbtt_GetCodepointBitmapBoxSubpixel(&info, cp, scale, scale, fx, 0, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w > 0 && h > 0) {
                std::vector<unsigned char> glyph(static_cast<size_t>(w) * h);
                stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), w, h, w, scale, scale, fx, 0,
                                                  cp);
                // x0 and y0 are offsets from the pen on the baseline, y0 being negative above it.
                const int gx = static_cast<int>(std::floor(x)) + x0, gy = y + y0;
                for (int py = 0; py < h; ++py) {
                    const int ty = gy + py;
                    if (ty < 0 || ty >= out.height) continue;
                    for (int px = 0; px < w; ++px) {
                        const int tx = gx + px;
                        if (tx < 0 || tx >= out.width) continue;
                        unsigned char& a = alpha[static_cast<size_t>(ty) * out.width + tx];
                        // Boxes of neighbouring glyphs can overlap; the larger value keeps an
                        // empty corner from erasing ink already there.
                        a = std::max(a, glyph[static_cast<size_t>(py) * w + px]);
                    }
                }
            }
            x += layout.Advance(line.chars[i], i + 1 < line.chars.size() ? line.chars[i + 1] : 0);
        }
    }
    out.rgba.assign(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) out.rgba[i * 4 + 3] = alpha[i];
    return true;
}
