/*
 * Plays a scripted session in the real program and checks what it leaves behind. SetUpTestSuite()
 * runs it once and fills the shared root, output and status, which the tests only read: one looks
 * at the order of the log, one at exact time stamps, one at the save file. Each test asserts the
 * exit status first, since the results of a failed run would mean nothing. The data folder lasts
 * until TearDownTestSuite() removes it.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"

namespace {

namespace fs = std::filesystem;

// A final newline gives no empty last line, as getline has nothing left to read after it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The line without its leading time stamp ("0.850 scene MainScene" -> "scene MainScene").
std::string WithoutTime(const std::string& line) {
    const size_t space = line.find(' ');
    // True when the first character that is neither digit nor dot is the space itself. In "scene
    // MainScene" the search stops at 0 while the space is at 5, so the line stays whole; so does
    // "volume=2", which has no space.
    const bool timed = space != std::string::npos && line.find_first_not_of("0123456789.") == space;
    return timed ? line.substr(space + 1) : line;
}

// The script of tests/scripts/roundtrip.txt through the headless program: title (quality low,
// music off, some progress), new game, volume step and music off in the main scene, home with
// the interstitial, continue.
// The program runs once for the suite.
class RoundTripTest : public ::testing::Test {
  protected:
    // Static because gtest makes a new fixture object for each test, while all of them need the
    // results of the one run.
    static inline fs::path root;
    static inline std::string output;
    static inline int status = -1;

    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the XXXXXX, so it needs a modifiable string.
        std::string pattern = (fs::temp_directory_path() / "roundtrip-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // The 2>&1 brings error output into the captured text too, where the status assertion
        // prints it.
        const std::string command = std::string(ESCAPEROOM_BINARY) +
                                    " --headless --log --data-dir " + (root / "data").string() +
                                    " --script " + ESCAPEROOM_ASSETS +
                                    "/../tests/scripts/roundtrip.txt 2>&1";
        FILE* p = popen(command.c_str(), "r");
        // A line longer than 511 characters arrives in pieces, which the appending joins again.
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) output += buf;
        // pclose returns the wait status, so 0 means a normal exit with code 0; -1 also stands for
        // a popen that failed.
        status = p ? pclose(p) : -1;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
};

TEST_F(RoundTripTest, LogShowsScenesMusicEffectsAndTheInterstitialInOrder) {
    ASSERT_EQ(status, 0) << output;
    const std::vector<std::string> expected{
        "scene TitleScene",
        "bgm BGM/Ruins of Green",  // launch
        "se SE/PButton 1 1.3",     // quality
        "se SE/PButton 1 1.3",     // new game
        "bgm BGM/Ruins of Green",  // the confirmed new game turns the music on
        "invoke TitleButton.Load",
        "scene MainScene",
        "invoke Fade.FadeIn",
        "invoke Fade.PanelOff",
        "AwakeScript active=true layer=0 pos=(0,0,0) euler=(0,0,0)",
        "se SE/PButton 1 1.3",  // volume
        "VolumeChange image=vol2",
        "bgm-stop",
        "se SE/PButton 1 1.3",  // home
        "invoke HomeVolumeButton.Load",
        "se-stop-all",
        "scene TitleScene",
        "invoke Fade.PanelOff",
        "invoke Fade.Ad",
        "ad interstitial-load",
        "seq-start InterstitialAdScript.Ad",
        "ad interstitial-show",
        "TitleButton active=true layer=0 pos=(0,0,0) euler=(0,0,0)",
        "se SE/PButton 1 1.3",  // continue
        "invoke TitleButton.Load",
        "scene MainScene",
        "volume=2",
        "bgm=false",
        "LowQuality=true",
        "C_Tongs=false",
    };
    // Matches the list as a subsequence: next advances only on the awaited entry, so other lines
    // may come between. If "bgm-stop" never appeared, next would stay at 12 and the message would
    // name that entry.
    size_t next = 0;
    for (const std::string& line : Lines(output))
        if (next < expected.size() && WithoutTime(line) == expected[next]) ++next;
    EXPECT_EQ(next, expected.size())
        << "missing from here: " << expected[std::min(next, expected.size() - 1)] << "\n"
        << output;
}

TEST_F(RoundTripTest, EachSceneChangeComesAQuarterSecondAfterItsButton) {
    ASSERT_EQ(status, 0) << output;
    const std::vector<std::string> lines = Lines(output);
    // Compares whole lines including the stamp, so a scene change logged at 0.851 instead of 0.850
    // fails.
    auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // New game confirmed at 0.600, home at 1.700, continue at 4.733 (the frames of the clicks).
    EXPECT_TRUE(at("0.600 bgm BGM/Ruins of Green")) << output;
    // 0.600 + 0.250; in the same way 1.700 leads to 1.950 and 4.733 to 4.983.
    EXPECT_TRUE(at("0.850 scene MainScene")) << output;
    EXPECT_TRUE(at("1.700 se SE/PButton 1 1.3")) << output;
    EXPECT_TRUE(at("1.950 scene TitleScene")) << output;
    // Counted from home at 1.700: taps pass after 0.5 s, and the interstitial load follows after
    // 0.9 s.
    EXPECT_TRUE(at("2.200 invoke Fade.PanelOff")) << output;
    EXPECT_TRUE(at("2.600 ad interstitial-load")) << output;
    EXPECT_TRUE(at("4.983 scene MainScene")) << output;
}

TEST_F(RoundTripTest, LeavesTheNewRecordWithTheSettingsChangedOnTheWay) {
    ASSERT_EQ(status, 0) << output;
    std::ifstream in(root / "data" / "SaveData");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    // Starts from a default record because the new game reset the progress. The whole text is
    // compared, so a leftover in another field fails as well.
    SaveData expected;
    expected.LowQuality = true;
    expected.volume = 2;
    expected.bgm = false;
    EXPECT_EQ(text.str(), expected.Serialize());
}

}  // namespace
