/*
 * Feeds text command scripts to a Driver built over a headless engine and checks what it prints,
 * logs and rejects. The fixture loads DemoScene, then a script runs against that live scene, so
 * commands in one script build on each other. The last two tests start the built program through
 * RunBinary instead and judge it by exit status and output text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "RunProgram.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "host/SoundManager.h"

using namespace host;

namespace {

struct Demo : ::testing::Test {
    HeadlessHost h;
    std::ostringstream out, err, log;
    // Declared after the engine and the streams because members are built in declaration order and
    // the driver is handed all three.
    Driver driver{h.engine, out, err};
    void SetUp() override {
        // Set before the scene loads, so that lines logged during loading reach log too.
        h.engine.logSink = [this](const std::string& l) { log << l << "\n"; };
        std::string error;
        // A fatal failure here makes gtest skip the test body, so tests can rely on the scene
        // being there.
        ASSERT_TRUE(h.engine.LoadSceneNow("DemoScene", &error)) << error;
    }
    bool Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in);
    }
};

}  // namespace

TEST_F(Demo, TapThroughTheCameraOpensTheLidWithASequenceAndTweens) {
    // Two seconds outlast the lid's sequence, which the binary test below sees run from 0.033 to
    // 1.533.
    ASSERT_TRUE(Run("tap Box\nadvance 2\nprint text Label\nprint node Lid\n")) << err.str();
    EXPECT_NE(out.str().find("Label text=Opened 1"), std::string::npos) << out.str();
    // The half turns about y and z together equal one about x, so these angles describe a turn
    // about x alone.
    EXPECT_NE(out.str().find("Lid active=true layer=0 pos=(0,0.75,0) euler=(290,180,180)"),
              std::string::npos)
        << out.str();
    // Compares the whole list, so an extra effect or a swapped order fails as well.
    EXPECT_EQ(h.sound.PlayedEffects(), (std::vector<std::string>{"SE/putting1", "SE/clear"}));
    EXPECT_NE(log.str().find("seq-start DemoBox.OpenLid"), std::string::npos);
    EXPECT_NE(log.str().find("seq-end DemoBox.OpenLid"), std::string::npos);
}

TEST_F(Demo, PressFiresTheButtonHandler) {
    ASSERT_TRUE(Run("tap Box\nadvance 2\npress CloseButton\nadvance 1\nprint text Label\n"));
    EXPECT_NE(out.str().find("Label text=Closed"), std::string::npos);
}

TEST_F(Demo, FailingCommandsStopTheRunWithAnError) {
    for (const char* bad : {"tap Nothing", "press Box", "frobnicate", "advance soon", "key home",
                            "print node Nothing", "tap-at 10"}) {
        // Empties the stream, so that an error left by the previous command cannot satisfy this
        // one's check.
        err.str("");
        EXPECT_FALSE(Run(bad)) << bad;
        EXPECT_NE(err.str().find("error:"), std::string::npos) << bad;
    }
    // A node that exists but is switched off must be refused like a missing one.
    h.engine.Find("Box")->SetActive(false);
    EXPECT_FALSE(Run("tap Box"));
}

TEST_F(Demo, TapAtUsesTheReferenceLayoutAndPrintsState) {
    // The layout is 1080 wide, so x = 540 is its middle; the tap has to give the same text as
    // pressing CloseButton by name.
    ASSERT_TRUE(
        Run("tap-at 540 200\nadvance 1\nprint text Label\nprint cameras\n"
            "print interactable CloseButton\n"));
    EXPECT_NE(out.str().find("Label text=Closed"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("cameras=Camera"), std::string::npos);
    EXPECT_NE(out.str().find("CloseButton interactable=true"), std::string::npos);
}

TEST(DriverBinary, HeadlessDemoScriptLogsSimulatedTimes) {
    int status = 0;
    const std::string out = RunBinary(std::string("--headless --log --scene DemoScene --script ") +
                                          ESCAPEROOM_ASSETS + "/../tests/scripts/demo.txt",
                                      status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("0.000 scene DemoScene"), std::string::npos) << out;
    // Times are simulated, not measured, so exact stamps can be matched on a machine of any speed.
    EXPECT_NE(out.find("0.033 se SE/putting1 1 1"), std::string::npos) << out;
    EXPECT_NE(out.find("0.033 seq-start DemoBox.OpenLid"), std::string::npos) << out;
    EXPECT_NE(out.find("1.533 seq-end DemoBox.OpenLid"), std::string::npos) << out;
    EXPECT_NE(out.find("Label text=Opened 1"), std::string::npos) << out;
    EXPECT_NE(out.find("Label text=Closed"), std::string::npos) << out;
}

TEST(DriverBinary, CheckScenesAcceptsTheShippedScenesAndFailsOnBadScript) {
    int status = 0;
    const std::string out = RunBinary("--check-scenes", status);
    EXPECT_EQ(status, 0) << out;
    // The scene is a good one, which leaves the script path as the cause of the non-zero status.
    RunBinary("--headless --scene DemoScene --script /nonexistent/script.txt", status);
    EXPECT_NE(status, 0);
}
