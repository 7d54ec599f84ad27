// The interface on the phone shapes the game supports, from 9:22 to 3:4: the real binary at four
// window sizes, with five items in hand, in the main view, a close-up and the hint viewer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopTestKit.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    int width, height;
};

struct Rgb {
    int r, g, b;
    bool Near(const unsigned char* p, int tolerance = 30) const {
        return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) <= tolerance;
    }
};

// A pixel rectangle, y from the bottom as the layout counts.
struct Box {
    float x0, y0, x1, y1;
};

struct Image : RgbaImage {
    bool Contains(const Box& b) const {
        return b.x0 >= 0 && b.y0 >= 0 && b.x1 <= width && b.y1 <= height;
    }
    template <class Fn>
    size_t Count(const Box& b, Fn fn) const {
        size_t n = 0;
        for (int y = std::max(0, int(b.y0)); y < std::min(height, int(b.y1)); ++y)
            for (int x = std::max(0, int(b.x0)); x < std::min(width, int(b.x1)); ++x)
                n += fn(At(x, height - 1 - y));
        return n;
    }
};

// The strip's slot k in screen pixels: five 208-unit squares in a row 24 units above the bottom,
// centred, in the reference layout (1080 x 1920) scaled to fit the screen.
Box SlotBox(const Shape& s, int k) {
    const float scale = std::min(s.width / 1080.0f, s.height / 1920.0f);
    const float left = (s.width / scale - 1040) / 2 + 208.0f * k;
    return {left * scale, 24 * scale, (left + 208) * scale, 232 * scale};
}

const Rgb kFrame{199, 189, 168};      // the slot frame's tint
const Rgb kSelected{255, 209, 64};    // the selected slot's frame
const Rgb kStripGround{77, 69, 59};   // the strip camera's background
const Rgb kHintNext{64, 115, 153};    // the hint viewer's Next button
const Rgb kHintClose{102, 102, 107};  // and its Close button

// Five items, one per slot, taken before the game is continued.
const std::string kFiveItems =
    "set item_Tongs true\nset item_Slingshot true\nset item_Towel true\nset item_Bucket true\n"
    "set item_WornKey1 true\nset H_Tongs true\npress LoadGame\nadvance 1\n";

class ScreenShapes : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() /
              ("escaperoom-shapes-" + std::to_string(::getpid()) + "-" +
               std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script in a window of the test's shape; returns what it printed and takes a
    // screenshot into shot.
    std::string Play(const std::string& name, const std::string& script, Image& shot) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / (name + ".txt")) << script;
        const std::string png = (dir / (name + ".png")).string();
        const std::string command =
            std::string("\"") + ESCAPEROOM_BINARY + "\" --data-dir \"" + (dir / "data").string() +
            "\" --width " + std::to_string(GetParam().width) + " --height " +
            std::to_string(GetParam().height) + " --script \"" + (dir / (name + ".txt")).string() +
            "\" --after 0.5 --screenshot \"" + png + "\" 2>/dev/null";
        std::string out;
        EXPECT_EQ(RunCommand(command, &out), 0) << command;
        EXPECT_TRUE(shot.Load(png)) << "no screenshot for " << name;
        return out;
    }

    // Every slot lies on the screen with its frame drawn and its model on it.
    void ExpectFiveSlots(const Image& shot) {
        for (int k = 0; k < 5; ++k) {
            const Box slot = SlotBox(GetParam(), k);
            EXPECT_TRUE(shot.Contains(slot)) << "slot " << k << " leaves the screen";
            const float side = slot.x1 - slot.x0;
            EXPECT_GT(shot.Count(slot, [](auto* p) { return kFrame.Near(p) || kSelected.Near(p); }),
                      side * 2)
                << "slot " << k << " has no frame";
            const float inset = side * 0.2f;
            const Box middle{slot.x0 + inset, slot.y0 + inset, slot.x1 - inset, slot.y1 - inset};
            EXPECT_GT(shot.Count(middle, [](auto* p) { return !kStripGround.Near(p, 40); }),
                      side * side * 0.01f)
                << "no model on slot " << k;
        }
    }

    fs::path dir;
};

}  // namespace

TEST_P(ScreenShapes, TheMainViewShowsFiveSlotsAndATapOnEachModelSelectsItsSlot) {
    // A finger on each model: the model is drawn over its slot's button, which takes the tap.
    std::string script = kFiveItems;
    for (int k = 0; k < 5; ++k) {
        const Box slot = SlotBox(GetParam(), k);
        const float x = (slot.x0 + slot.x1) / 2 * 1080.0f / GetParam().width;
        const float y = (slot.y0 + slot.y1) / 2 * 1920.0f / GetParam().height;
        script += "tap-at " + std::to_string(x) + " " + std::to_string(y) + "\nprint selection\n";
    }
    Image shot;
    EXPECT_EQ(Play("main", script, shot),
              "selection=1,0,0,0,0\nselection=0,1,0,0,0\nselection=0,0,1,0,0\n"
              "selection=0,0,0,1,0\nselection=0,0,0,0,1\n");
    ExpectFiveSlots(shot);
}

TEST_P(ScreenShapes, ACloseUpKeepsTheFiveSlots) {
    Image shot;
    Play("closeup", kFiveItems + "tap Hearth\nprint cameras\n", shot);
    ExpectFiveSlots(shot);
}

TEST_P(ScreenShapes, TheHintViewerShowsItsButtonsOnTheScreen) {
    Image shot;
    Play("hint", kFiveItems + "press HintButtonClick\nadvance 0.5\n", shot);
    const Box all{0, 0, float(shot.width), float(shot.height)};
    const float scale = std::min(GetParam().width / 1080.0f, GetParam().height / 1920.0f);
    const float button = 360 * 150 * scale * scale;  // less the label
    EXPECT_GT(shot.Count(all, [](auto* p) { return kHintNext.Near(p, 12); }), button * 0.6f);
    EXPECT_GT(shot.Count(all, [](auto* p) { return kHintClose.Near(p, 12); }), button * 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapes,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2400}, Shape{1440, 1920},
                                           Shape{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
