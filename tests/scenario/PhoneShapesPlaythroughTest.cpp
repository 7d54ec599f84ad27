// The whole escape with finger taps on the phone shapes other than the 1080 x 1920 layout: a tall
// phone (9:20), a wide one (3:4, where the height fits) and a small one (720 x 1280, where the
// layout and the finger scale down). tests/scripts/playthrough.txt plays from the title to the
// game clear; every tap must find its node big enough and in front, every flag the script reads
// must be set, and the clear screen must come up. A hit area that shrinks or is covered on one
// shape, a view that crops its subject or a finger measured in the wrong units fails here with
// the step and the tap.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "SceneFixture.h"
#include "SlowBuild.h"

namespace {

struct Shape {
    int width, height;
};

class PhoneShapesPlaythroughTest : public SceneFixture,
                                   public ::testing::WithParamInterface<Shape> {};

// A `get` line that printed false among the driver's output.
std::string FalseFlag(const std::string& printed) {
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos && line.find(' ') == std::string::npos &&
            line.find("false", eq) != std::string::npos)
            return line;
    }
    return "";
}

}  // namespace

TEST_P(PhoneShapesPlaythroughTest, TheWholeEscapePlaysWithFingerTaps) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();  // the 1080 x 1920 playthrough runs there
    h.platform.screenWidth = GetParam().width;
    h.platform.screenHeight = GetParam().height;
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;

    std::ifstream script(std::string(ESCAPEROOM_ASSETS) + "/../tests/scripts/playthrough.txt");
    ASSERT_TRUE(script) << "the playthrough script is missing";
    std::string step = "the opening", line;
    bool clear = false;
    while (std::getline(script, line)) {
        if (line.rfind("#> ", 0) == 0) step = "step " + line.substr(3);
        out.str("");
        err.str("");
        if (!driver.RunLine(line)) {
            const std::string failure = step + ": `" + line + "` failed: " + err.str();
            ASSERT_EQ(line.rfind("tap ", 0), 0u) << failure;
            // A tap is named and played on at the collider's centre, so that one run lists every
            // tap a finger cannot make on this shape.
            ADD_FAILURE() << failure;
            ASSERT_TRUE(driver.RunLine("tap-collider " + line.substr(4))) << err.str();
        }
        const std::string unset = FalseFlag(out.str());
        ASSERT_EQ(unset, "") << step << ": `" << line << "` read a flag the step did not set";
        clear = clear || out.str().rfind("ClearHomeButton active=true", 0) == 0;
    }
    EXPECT_TRUE(clear) << "the game-clear screen did not come up";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhoneShapesPlaythroughTest,
                         ::testing::Values(Shape{1080, 2400}, Shape{1440, 1920}, Shape{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
