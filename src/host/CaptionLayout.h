#pragma once
#include <string>
#include <string_view>

namespace host {

// A caption laid out in a box: its lines joined by '\n' and the pixel size of its font.
struct CaptionLayout {
    std::string text;
    int pixels = 0;
    int lines = 0;
};

// The largest font size up to `maxPixels` at which the caption, wrapped at spaces (and between
// any two wide characters, as Japanese is), fits a box of width x height pixels; a caption that
// fits at no size from 10 up gets 10. Widths are estimated: 0.56 of the size for a narrow
// character, a whole size for a wide one.
CaptionLayout LayOutCaption(std::string_view caption, float width, float height, int maxPixels);

// A guide picture's caption stands in a band under the picture, as wide as the picture and a
// fifth of its height, in one to three lines.
CaptionLayout LayOutPictureCaption(std::string_view caption, float pictureWidth,
                                   float pictureHeight);
constexpr float kCaptionBandShare = 0.2f;

}  // namespace host
