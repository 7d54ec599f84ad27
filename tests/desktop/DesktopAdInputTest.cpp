// The desktop's scripted input takes the path of a real pointer and back key, so the simulated
// ad after Home sees it first: the back key closes the ad once its countdown is over (and opens
// nothing under it before), a tap on its close button closes it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DesktopTestKit.h"

namespace {

namespace fs = std::filesystem;

// From the title into the game and Home again: the interstitial shows about 2 s after Home and
// counts down 5 s.
const char* const kToTheAd = "advance 1\npress LoadGame\nadvance 1\npress HomeButton\nadvance 4\n";

class DesktopAdInput : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() /
              ("escaperoom-desktop-ad-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script in the desktop window (540 x 960) and returns what it printed.
    std::string Play(const std::string& script) {
        const fs::path file = dir / "script.txt";
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs(script.c_str(), f);
        std::fclose(f);
        const std::string command = std::string("\"") + ESCAPEROOM_BINARY + "\" --data-dir \"" +
                                    (dir / "data").string() + "\" --log --script \"" +
                                    file.string() + "\" --screenshot \"" +
                                    (dir / "shot.png").string() + "\" --after 0.1 2>/dev/null";
        std::string text;
        EXPECT_EQ(RunCommand(command, &text), 0) << text;
        return text;
    }
};

}  // namespace

TEST_F(DesktopAdInput, TheBackKeyGoesToTheShownAdFirstAndClosesItAfterItsCountdown) {
    const std::string out = Play(std::string(kToTheAd) +
                                 "key back\nprint node QuitCanvas\n"  // countdown running
                                 "advance 5\nkey back\nadvance 0.2\nprint node QuitCanvas\n"
                                 "key back\nadvance 0.2\nprint node QuitCanvas\n");
    ASSERT_NE(out.find("ad interstitial-show"), std::string::npos) << out;
    const size_t closed = out.find("ad interstitial-closed");
    ASSERT_NE(closed, std::string::npos) << "the back key did not close the ad\n" << out;
    const size_t first = out.find("QuitCanvas active=false");
    const size_t second = out.find("QuitCanvas active=false", first + 1);
    EXPECT_LT(first, closed) << out;
    EXPECT_GT(second, closed) << "closing the ad opened the quit dialog under it\n" << out;
    EXPECT_NE(out.find("QuitCanvas active=true", closed), std::string::npos)
        << "once the ad is gone the back key asks to quit\n"
        << out;
}

TEST_F(DesktopAdInput, AScriptedTapOnTheCloseButtonClosesTheAd) {
    // The close button sits in the top right corner: 964, 1804 of the reference layout.
    const std::string out = Play(std::string(kToTheAd) +
                                 "advance 6\ntap-at 964 1804\nadvance 0.5\n"
                                 "press LoadGame\nadvance 1\nprint cameras\n");
    EXPECT_NE(out.find("ad interstitial-closed"), std::string::npos) << out;
    EXPECT_NE(out.find("cameras=itemCamera,MainCamera"), std::string::npos)
        << "the title did not take Continue after the ad\n"
        << out;
}
