#include <gtest/gtest.h>

#include <string>

#include "desktop/TextRaster.h"

// The browser's texts: line breaks, wrapping in English and Japanese, alignment, bad bytes.
namespace {

class StbTextRasterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(raster.Init()); }

    TextImage Draw(const std::string& text, int wrap = 0, TextAlign align = TextAlign::Left) {
        TextImage image;
        EXPECT_TRUE(raster.Draw(text, kSize, false, wrap, align, image));
        return image;
    }
    static int Lines(const TextImage& image, const TextImage& oneLine) {
        return image.height / oneLine.height;
    }
    // Leftmost and rightmost columns with ink.
    static std::pair<int, int> InkColumns(const TextImage& image) {
        int left = image.width, right = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 64) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }

    static constexpr int kSize = 32;
    TextRaster raster;
};

TEST_F(StbTextRasterTest, LinesBreakAtNewlinesAndWrapWithinTheWidth) {
    const TextImage one = Draw("Escape");
    ASSERT_GT(one.width, kSize);
    ASSERT_GE(one.height, kSize);
    const int wrap = Draw("Escape the").width - 2;  // "Escape the ruins" no longer fits
    struct Case {
        const char* text;
        int wrap;
        int lines;  // 0: as many as the text's width asks for at this wrap width
    };
    const Case cases[] = {
        {"Escape the ruins", 0, 1},
        {"Escape\nthe ruins", 0, 2},
        {"Escape the ruins", wrap, 2},
        {"Escapetheruinsofgreenbeforedark", 4 * kSize, 0},  // a long word breaks inside
        {"古い遺跡から脱出せよ。鍵を探して扉を開けよう。", 6 * kSize, 0},  // no spaces
    };
    for (const Case& c : cases) {
        const TextImage image = Draw(c.text, c.wrap);
        EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
        if (c.wrap) {
            EXPECT_LE(image.width, c.wrap + 2) << c.text;
        }
        if (c.lines) {
            EXPECT_EQ(Lines(image, one), c.lines) << c.text;
            continue;
        }
        const int fewest = (Draw(c.text).width + c.wrap - 1) / c.wrap;
        EXPECT_GE(Lines(image, one), fewest) << c.text;
        EXPECT_LE(Lines(image, one), fewest + 1) << c.text;
    }
}

TEST_F(StbTextRasterTest, ShortLinesFollowTheAlignment) {
    const std::string text = "A\nwide line of text";
    const TextImage left = Draw(text, 0, TextAlign::Left);
    const TextImage right = Draw(text, 0, TextAlign::Right);
    // The first line alone: its ink sits at the left or the right edge.
    TextImage firstLeft = left, firstRight = right;
    firstLeft.height = firstRight.height = left.height / 2;
    EXPECT_LT(InkColumns(firstLeft).first, left.width / 4);
    EXPECT_GT(InkColumns(firstRight).second, right.width * 3 / 4);
    EXPECT_GT(InkColumns(firstRight).first, right.width / 2);
}

TEST_F(StbTextRasterTest, BrokenBytesAreSkippedNotDrawnOrRead) {
    const TextImage clean = Draw("OK");
    const TextImage broken = Draw("O\xFFK\xE3\x81");  // a stray byte, a cut-off character
    EXPECT_EQ(broken.width, clean.width);
    EXPECT_EQ(broken.height, clean.height);
}

}  // namespace
