#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/CaptionLayout.h"
#include "host/PictureCatalog.h"

namespace {

// A guide picture in the 1080 x 1920 layout.
constexpr float kPictureWidth = 1000, kPictureHeight = 750;

TEST(CaptionLayoutTest, WrapsAtSpacesAndBetweenWideCharacters) {
    const host::CaptionLayout en =
        host::LayOutCaption("Hold the screwdriver and tap the lid", 300, 200, 40);
    EXPECT_GT(en.lines, 1);
    EXPECT_EQ(en.text.find(" \n"), std::string::npos);
    EXPECT_EQ(std::count(en.text.begin(), en.text.end(), '\n') + 1, en.lines);
    const host::CaptionLayout ja =
        host::LayOutCaption("ドライバーを持ってふたをタップ", 200, 300, 40);
    EXPECT_GT(ja.lines, 1);
    // A caption that fits nowhere still gets the smallest size rather than nothing.
    EXPECT_EQ(host::LayOutCaption("far too long for a thumbnail", 20, 5, 40).pixels, 10);
}

// Every guide picture's caption, in both languages, is at least 36 pixels high in the layout.
TEST(CaptionLayoutTest, EveryGuideCaptionIsLargeInBothLanguages) {
    PictureCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(std::string(ESCAPEROOM_ASSETS) + "/pictures.json", error)) << error;
    int captions = 0;
    for (const auto& [name, entry] : catalog.Entries()) {
        // Guide pictures are camera shots of a subject; other camera views carry no caption.
        if (entry.kind != PictureEntry::Kind::Camera || entry.subject.empty()) continue;
        for (const std::string* caption : {&entry.captionEn, &entry.captionJa}) {
            ASSERT_FALSE(caption->empty()) << name;
            ++captions;
            const host::CaptionLayout l =
                host::LayOutPictureCaption(*caption, kPictureWidth, kPictureHeight);
            EXPECT_GE(l.pixels, 36) << name << ": " << *caption;
        }
    }
    EXPECT_GT(captions, 400);
}

}  // namespace
