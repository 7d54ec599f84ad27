/*
 * Steps the engine's clock through scene changes and checks the fade panel's alpha and its hold on
 * taps, then that one Fade outlives repeated loads. The remaining tests cover what else follows a
 * launch: volume levels, the back key and the frame rate. Most start with Launch, since the
 * title's buttons and the Fade instance are needed first.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/Fade.h"
#include "shell/ShellFixture.h"

namespace {

using FadeTest = ShellFixture;

// Lets a check stand one frame to either side of a change.
constexpr double kFrame = 1.0 / 60;

// The fade of a start from the title: 0 s FadeOut, 0.25 s the main scene, 0.26 s FadeIn,
// 0.51 s taps pass again.
TEST_F(FadeTest, StartFromTheTitleFadesOutLoadsAndFadesIn) {
    Launch();
    Press("LoadGame");
    const double t0 = h.engine.Time();  // the frame of the click
    Fade* fade = Fade::instance;
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->fadePanel->raycastTarget);
    // 14 of the 15 frames of the fade have passed here, so a linear fade is at about 0.93, just
    // above the bound.
    RunTo(t0 + 0.25 - kFrame);
    EXPECT_EQ(h.engine.ActiveScene(), "TitleScene");
    EXPECT_GT(fade->fadePanelCanvas->alpha, 0.9f);
    RunTo(t0 + 0.25);
    EXPECT_EQ(h.engine.ActiveScene(), "MainScene");
    EXPECT_FLOAT_EQ(fade->fadePanelCanvas->alpha, 1);
    RunTo(t0 + 0.51 - kFrame);
    EXPECT_TRUE(fade->fadePanel->raycastTarget);
    EXPECT_LT(fade->fadePanelCanvas->alpha, 0.1f);
    // 0.51 s is 30.6 frames, not a whole number, so the release is looked for a frame later.
    RunTo(t0 + 0.51 + kFrame);
    EXPECT_FALSE(fade->fadePanel->raycastTarget);
    EXPECT_FLOAT_EQ(fade->fadePanelCanvas->alpha, 0);
    EXPECT_EQ(Fade::instance, fade);
}

TEST_F(FadeTest, TapDuringTheFadeOutReachesNoButtonBehindThePanel) {
    Launch();
    Press("LoadGame");
    RunFor(0.1);
    Press("HtPButton");
    EXPECT_FALSE(Shown("HtPCanvas"));
    // The single sound belongs to LoadGame; a tap that got through would open the viewer.
    EXPECT_EQ(Count("se", "SE/PButton"), 1);
}

TEST_F(FadeTest, ThreeReturnsToTheTitleKeepOneFadeNodeAndNoSecondLaunchMusic) {
    Launch();
    Fade* fade = Fade::instance;
    for (int i = 0; i < 3; ++i) {
        Press("LoadGame");
        RunFor(1);
        ASSERT_EQ(h.engine.ActiveScene(), "MainScene");
        Press("HomeButton");
        RunFor(3);  // the title and its interstitial
        ASSERT_EQ(h.engine.ActiveScene(), "TitleScene");
    }
    // Counts root nodes with a Fade at or below them, so a copy brought by a reloaded title would
    // raise it.
    int fadeNodes = 0;
    for (size_t i = 0; i < h.engine.RootCount(); ++i)
        fadeNodes += h.engine.RootAt(i)->GetInChildren<Fade>() != nullptr;
    EXPECT_EQ(fadeNodes, 1);
    EXPECT_EQ(Fade::instance, fade);
    // One request at launch, one by each home; none from a later fade copy.
    EXPECT_EQ(Count("bgm", "BGM/Ruins of Green"), 1 + 3);
}

struct VolumeCase {
    int volume;
    float effects;
    float music;
};

class VolumeTableTest : public ShellFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTableTest, SetsBothChannelsFromTheLevelOrLeavesThem) {
    Launch();
    // No level yields 7 or 8, so finding them afterwards proves the channels were left alone.
    // Levels 0 to 4 give 0.45 and 0.15 per step: level 3 gives 1.35 and 0.45.
    h.sound.SetBaseVolumeSE(7);
    h.sound.SetBaseVolumeBGM(8);
    Record().volume = GetParam().volume;
    // One frame must be enough to carry the record's level to both channels.
    h.engine.Frame();
    EXPECT_FLOAT_EQ(h.sound.BaseVolumeSE(), GetParam().effects);
    EXPECT_FLOAT_EQ(h.sound.BaseVolumeBGM(), GetParam().music);
}

INSTANTIATE_TEST_SUITE_P(Levels, VolumeTableTest,
                         ::testing::Values(VolumeCase{0, 0, 0}, VolumeCase{1, 0.45f, 0.15f},
                                           VolumeCase{2, 0.9f, 0.3f}, VolumeCase{3, 1.35f, 0.45f},
                                           VolumeCase{4, 1.8f, 0.6f}, VolumeCase{5, 7, 8},
                                           VolumeCase{-1, 7, 8}));

TEST_F(FadeTest, BackKeyOpensTheQuitDialogOnTheTitleOverAnOpenViewer) {
    Launch();
    Press("HtPButton");
    ASSERT_TRUE(driver.Back());
    EXPECT_TRUE(Shown("QuitCanvas"));
    // The key adds the dialog and leaves the viewer open.
    EXPECT_TRUE(Shown("HtPCanvas"));
}

TEST_F(FadeTest, BackKeyOpensTheQuitDialogInTheMainScene) {
    EnterMainScene();
    ASSERT_TRUE(driver.Back());
    EXPECT_TRUE(Shown("QuitCanvas"));
    Press("QuitNoButton");
    EXPECT_FALSE(Shown("QuitCanvas"));
}

TEST_F(FadeTest, LaunchOnAndroidSetsThirtyFramesPerSecond) {
    // Set ahead of Launch, which is when the frame rate is chosen.
    h.platform.kind = host::PlatformKind::Android;
    Launch();
    EXPECT_EQ(h.platform.targetFrameRate, 30);
}

TEST_F(FadeTest, LaunchElsewhereKeepsTheFrameRate) {
    Launch();
    EXPECT_EQ(h.platform.targetFrameRate, 60);
}

}  // namespace
