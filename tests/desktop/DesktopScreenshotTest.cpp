// Screenshots and runs of the real desktop binary without a screen (SDL's offscreen video
// driver, dummy audio), checked for what a player would see.
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DesktopTestKit.h"

namespace {

namespace fs = std::filesystem;

// Reached through the parent of the assets directory, so the tests directory has to sit beside it.
const std::string kFixture =
    std::string(ESCAPEROOM_ASSETS) + "/../tests/desktop/fixtures/PictureFixture.json";

// A region in fractions of the image, y from the top.
struct Region {
    // The defaults cover the whole image. Fractions must stay within 0 to 1, since the pixel loops
    // index by them without a bounds check.
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

struct Png : RgbaImage {
    // Calls fn for each pixel of the region, row by row from the top and left to right. Edges are
    // truncated to whole pixels and the far edge is left out: 0 to 0.34 of 960 rows visits rows 0
    // to 325. An empty image visits nothing, so the counts built on this come out as 0.
    template <class Fn>
    void ForEach(Region r, Fn fn) const {
        for (int y = static_cast<int>(r.y0 * height); y < static_cast<int>(r.y1 * height); ++y)
            for (int x = static_cast<int>(r.x0 * width); x < static_cast<int>(r.x1 * width); ++x)
                fn(At(x, y));
    }
    // Colours counted after quantising each channel to 32 levels.
    size_t DistinctColors(Region r = {}) const {
        std::set<int> colors;
        ForEach(r, [&](const unsigned char* p) {
            // Keeps the top five bits of red, green and blue and packs them into one 15-bit key;
            // alpha is ignored. The pixel (255, 128, 7) gives 31, 16 and 0, so 31 * 1024 + 16 * 32
            // + 0 = 32256. Shades within the same step of 8 share a key.
            colors.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        });
        return colors.size();
    }
    size_t BrightPixels(Region r = {}) const {
        size_t n = 0;
        // The sum can reach 765, so over 600 means an average above 200 per channel. Near-white
        // passes, while a saturated colour does not: pure yellow is only 510.
        ForEach(r, [&](const unsigned char* p) { n += p[0] + p[1] + p[2] > 600; });
        return n;
    }
};

// Counts the pixels of the region that differ visibly between two images. Images of unequal size
// count as wholly different: the result is the largest size_t, above any threshold a test sets.
size_t DifferentPixels(const Png& a, const Png& b, Region r = {}) {
    if (a.width != b.width || a.height != b.height) return static_cast<size_t>(-1);
    // With equal sizes and the same region both lists have the same length and order, so index i
    // is the same position in each. The pointers lead into the images' own buffers.
    std::vector<const unsigned char*> pa, pb;
    a.ForEach(r, [&](const unsigned char* p) { pa.push_back(p); });
    b.ForEach(r, [&](const unsigned char* p) { pb.push_back(p); });
    size_t n = 0;
    // The three channel differences are added up, and a pixel counts only when they exceed 24.
    // Eight steps in every channel is exactly 24 and still counts as equal, which keeps slight
    // shading noise out.
    for (size_t i = 0; i < pa.size(); ++i)
        n += std::abs(pa[i][0] - pb[i][0]) + std::abs(pa[i][1] - pb[i][1]) +
                 std::abs(pa[i][2] - pb[i][2]) >
             24;
    return n;
}

// Gives each test its own folder and runs the game as a separate process. Runs within one test
// share the data folder, so what one run saves is there for the next.
class DesktopRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. The game inherits
        // these variables when it is started.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id and the test name keep tests running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("escaperoom-desktop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would bring old saves and
        // pictures into this test.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game; its standard output is returned in out.
    int Run(const std::string& args, std::string* out = nullptr) {
        return RunCommand(std::string("\"") + ESCAPEROOM_BINARY + "\" --data-dir \"" +
                              (dir / "data").string() + "\" " + args + " 2>/dev/null",
                          out);
    }
    // A screenshot after the given arguments; fails the test when none is written.
    Png Shot(const std::string& name, const std::string& args) {
        const std::string file = (dir / (name + ".png")).string();
        // EXPECT rather than ASSERT, because ASSERT cannot leave a function that returns a value.
        // After a failed load the caller gets an empty image.
        EXPECT_EQ(Run(args + " --screenshot \"" + file + "\""), 0) << args;
        Png png;
        EXPECT_TRUE(png.Load(file)) << "no screenshot for " << args;
        return png;
    }
    // Writes a script or settings file and returns its path without quotes; callers add them when
    // the path goes into a command. The file is closed before returning, so its text is on hand
    // when the game starts.
    std::string Script(const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        return file.string();
    }
    fs::path dir;
};

const Region kUpperThird{0, 0, 1, 0.34f};

TEST_F(DesktopRun, TitleScreenshotsShowContentAndDifferBetweenEnglishAndJapanese) {
    const Png en = Shot("en", "--lang en --after 2");
    const Png ja = Shot("ja", "--lang ja --after 2");
    // The pixel thresholds below are absolute counts, so they mean something only at this window
    // size.
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(en.height, 960);
    for (const Png* p : {&en, &ja}) {
        EXPECT_GE(p->DistinctColors(), 8u);
        EXPECT_GE(p->DistinctColors(kUpperThird), 3u) << "the title region is blank";
        EXPECT_GT(p->BrightPixels(), 500u) << "no text or light picture on the title";
    }
    EXPECT_GT(DifferentPixels(en, ja, kUpperThird), 200u) << "the title is the same in both";
}

TEST_F(DesktopRun, MainViewScreenshotShowsTheViewAndItsButtons) {
    const Png main = Shot("main", "--scene MainScene --after 1");
    EXPECT_GE(main.DistinctColors(), 6u);
    EXPECT_GE(main.DistinctColors({0, 0.7f, 1, 1}), 2u) << "no item strip or panel at the bottom";
}

TEST_F(DesktopRun, JapaneseTextShowsRealGlyphsAndMissingPicturesDrawAsNameCards) {
    const Png p = Shot("fixture", "--scene \"" + kFixture + "\" --after 0.2");
    // The missing picture: a light card with dark lettering, not a hole or a crash.
    const Region card{0.2f, 0.16f, 0.8f, 0.3f};
    // The card region is 324 by 135 pixels, about 43,700 in all, so roughly a ninth of it has to
    // be light.
    EXPECT_GT(p.BrightPixels(card), 5000u);
    EXPECT_GE(p.DistinctColors(card), 3u);
    // Two different Japanese words of three characters each: missing glyphs would draw the
    // same boxes for both.
    const Region a{0.2f, 0.5f, 0.8f, 0.62f}, b{0.2f, 0.71f, 0.8f, 0.83f};
    EXPECT_GT(p.BrightPixels(a), 800u);
    EXPECT_GT(p.BrightPixels(b), 800u);
    Png shifted = p;  // the second word moved onto the first for comparison
    // DifferentPixels compares the same place in both images, so the word in b has to be moved up
    // first. The distance is 0.21 * 960 = 201.6, truncated to 201 rows.
    const int rows = static_cast<int>((b.y0 - a.y0) * p.height);
    for (int y = static_cast<int>(a.y0 * p.height); y < static_cast<int>(a.y1 * p.height); ++y)
        std::copy_n(&p.rgba[static_cast<size_t>(y + rows) * p.width * 4], p.width * 4,
                    &shifted.rgba[static_cast<size_t>(y) * p.width * 4]);
    EXPECT_GT(DifferentPixels(p, shifted, a), 400u);
}

TEST_F(DesktopRun, QualityLevelsRenderTheSceneDifferently) {
    const Png high = Shot("high", "--scene DemoScene --quality 1 --after 0.5");
    const Png low = Shot("low", "--scene DemoScene --quality 0 --after 0.5");
    // Both levels are checked for content first, as a blank picture would also differ from a good
    // one.
    EXPECT_GE(high.DistinctColors(), 6u);
    EXPECT_GE(low.DistinctColors(), 6u);
    EXPECT_GT(DifferentPixels(high, low), 100u);
}

TEST_F(DesktopRun, ScriptRunsInTheWindowBeforeTheScreenshot) {
    const Png before = Shot("before", "--scene DemoScene --after 2");
    const Png after = Shot("after", "--scene DemoScene --after 2 --script \"" +
                                        Script("open.txt", "tap Box\nadvance 2\n") + "\"");
    // The lid swung open and the label changed.
    EXPECT_GT(DifferentPixels(before, after), 2000u);
    EXPECT_GT(DifferentPixels(before, after, {0, 0, 1, 0.15f}), 50u);
}

TEST_F(DesktopRun, FailingScriptExitsNonZero) {
    std::string out;
    // Uses Run directly, since Shot expects an exit status of 0.
    EXPECT_NE(Run("--scene DemoScene --screenshot \"" + (dir / "x.png").string() +
                  "\" --script \"" + Script("bad.txt", "tap NoSuchNode\n") + "\""),
              0);
}

TEST_F(DesktopRun, NoAudioDeviceMeansSilenceNotFailure) {
    const std::string file = (dir / "silent.png").string();
    // The driver is set inside the command so that it overrides the one inherited from SetUp. Run
    // cannot do this, because it puts the binary first.
    const std::string command =
        "SDL_AUDIODRIVER=no-such-driver \"" + std::string(ESCAPEROOM_BINARY) + "\" --data-dir \"" +
        (dir / "data").string() + "\" --after 1 --log --screenshot \"" + file + "\" 2>/dev/null";
    std::string out;
    EXPECT_EQ(RunCommand(command, &out), 0);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_NE(out.find("bgm BGM/Ruins of Green"), std::string::npos) << out;
}

TEST_F(DesktopRun, FrameStatsReportFramesAndPercentile) {
    std::string out;
    ASSERT_EQ(Run("--scene DemoScene --after 1 --frame-stats", &out), 0);
    unsigned frames = 0;
    double avg = -1, p99 = -1, worst = -1, first = -1, cpuAvg = -1, cpuP99 = -1;
    const auto at = out.find("frame-stats ");
    // Has to stop the test here: the position is used as an offset into the text below.
    ASSERT_NE(at, std::string::npos) << out;
    // sscanf stops at the first label that does not match, so 7 proves that every field is present
    // and in this order.
    ASSERT_EQ(std::sscanf(out.c_str() + at,
                          "frame-stats frames=%u avg=%lf p99=%lf max=%lf first-frame=%lf "
                          "cpu-avg=%lf cpu-p99=%lf",
                          &frames, &avg, &p99, &worst, &first, &cpuAvg, &cpuP99),
              7)
        << out;
    EXPECT_GT(cpuAvg, 0);  // every frame draws: it costs some CPU time
    EXPECT_LE(cpuAvg, cpuP99);
    EXPECT_GE(frames, 5u);  // a busy machine runs several engine steps per frame shown
    EXPECT_GT(avg, 0);
    EXPECT_LE(avg, p99);
    EXPECT_LE(p99, worst);
    EXPECT_GT(first, 0);
}

}  // namespace

// --- key views of the world, reached as a player reaches them

const std::string kNewGame =
    "press NewGameButton\nadvance 0.5\npress NewGameYesButton\nadvance 1.5\n";

TEST_F(DesktopRun, TheThreeStandsOfTheMainViewShowDifferentWalls) {
    const Png stand0 =
        Shot("stand0", "--after 0.5 --script \"" + Script("s0.txt", kNewGame) + "\"");
    const Png stand1 =
        Shot("stand1",
             "--after 0.5 --script \"" + Script("s1.txt", kNewGame + "press RightButton\n") + "\"");
    const Png stand2 = Shot("stand2", "--after 0.5 --script \"" +
                                          Script("s2.txt", kNewGame + "press LeftButton\n") + "\"");
    // Leaves out the top fifth and the bottom 30 percent, so that the comparison rests on the view
    // between them.
    const Region world{0, 0.2f, 1, 0.7f};
    for (const Png* p : {&stand0, &stand1, &stand2}) EXPECT_GE(p->DistinctColors(world), 12u);
    EXPECT_GT(DifferentPixels(stand0, stand1, world), 20000u);
    EXPECT_GT(DifferentPixels(stand0, stand2, world), 20000u);
    // The third pair is needed too: both buttons could lead to the same wall and still pass the
    // two checks above.
    EXPECT_GT(DifferentPixels(stand1, stand2, world), 20000u);
}

TEST_F(DesktopRun, ALockCloseUpShowsItsDialsWithTheirDigits) {
    const std::string open = kNewGame + "tap Hearth\ntap Trig_HearthSide\ntap Trig_NumberFBox\n";
    const Png lock = Shot("lock", "--after 0.5 --script \"" + Script("lock.txt", open) + "\"");
    // Repeats the walk to the lock and then taps one dial twice, so the dial is the intended
    // difference. The threshold is low because a digit covers few pixels.
    const Png turned =
        Shot("turned", "--after 0.5 --script \"" +
                           Script("turned.txt", open + "tap NFDial0\ntap NFDial0\n") + "\"");
    const Region dials{0.2f, 0.45f, 0.8f, 0.7f};
    EXPECT_GE(lock.DistinctColors(dials), 6u);
    EXPECT_GT(lock.BrightPixels(dials), 200u) << "the digits are not drawn";
    EXPECT_GT(DifferentPixels(lock, turned, dials), 50u) << "turning a dial changed nothing";
}

TEST_F(DesktopRun, TheItemCloseUpShowsTheItemAndItsName) {
    const std::string take = kNewGame + "tap Hearth\ntap Trig_HearthSide\ntap Tongs\n";
    // Taken before the item's slot is pressed, so the difference to the second picture covers both
    // presses.
    const Png held = Shot("held", "--after 0.5 --script \"" + Script("held.txt", take) + "\"");
    const Png zoom = Shot("zoom", "--after 0.5 --script \"" +
                                      Script("zoom.txt", take + "press ItemListBtn (0)\n"
                                                                "press ItemListBtn (0)\n") +
                                      "\"");
    EXPECT_GT(DifferentPixels(held, zoom), 20000u) << "the item close-up did not open";
    EXPECT_GE(zoom.DistinctColors(), 10u);
    EXPECT_GT(zoom.BrightPixels(), 300u) << "no name under the item";
}

TEST_F(DesktopRun, TheHintViewerShowsTheRenderedPictureOfTheStep) {
    // The hint of the first step unlocked in an earlier session: home, then continue (with no ad
    // to fill the interstitial, so that nothing covers the viewer).
    setenv("ESCAPEROOM_CONFIG",
           Script("noads.json", "{\"simulatedAds\": {\"fill\": false}}").c_str(), 1);
    const std::string hint = kNewGame +
                             "set H_Tongs true\npress HomeButton\nadvance 20\npress LoadGame\n"
                             "advance 1.5\npress HintButtonClick\nadvance 0.5\n";
    const Png before = Shot("game", "--after 0.5 --script \"" + Script("g.txt", kNewGame) + "\"");
    const Png viewer = Shot("hint", "--after 0.5 --script \"" + Script("h.txt", hint) + "\"");
    EXPECT_GT(DifferentPixels(before, viewer), 50000u) << "the viewer did not open";
    // Both runs above inherited the setting; it is removed so that later tests in this process do
    // not start with it.
    unsetenv("ESCAPEROOM_CONFIG");
    EXPECT_GE(viewer.DistinctColors({0.05f, 0.2f, 0.95f, 0.6f}), 12u)
        << "the hint picture is not a rendered view";
}

TEST_F(DesktopRun, TheWholeEscapeEndsOnTheGameClearScreen) {
    const std::string playthrough =
        std::string(ESCAPEROOM_ASSETS) + "/../tests/scripts/playthrough.txt";
    const Png clear = Shot("clear", "--after 2 --script \"" + playthrough + "\"");
    // The comparison picture comes from a new game in the same data folder, after the playthrough
    // has run there.
    const Png game = Shot("game", "--after 0.5 --script \"" + Script("g.txt", kNewGame) + "\"");
    EXPECT_GT(DifferentPixels(game, clear), 100000u) << "no game-clear screen";
    EXPECT_GE(clear.DistinctColors(), 3u);
    EXPECT_GT(clear.BrightPixels(), 300u) << "the game-clear screen shows no text";
}
