/*
 * Exercises the main scene's menu: the volume and music buttons, home, and the click and swipe
 * sounds. Each test enters the scene, presses nodes by name and compares the recorded sound calls,
 * the button pictures and the save file. Settings that a test starts from have to be in Record()
 * before EnterMainScene(), because the menu takes its pictures from them on the way in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/InterstitialAdScript.h"
#include "shell/Fade.h"
#include "shell/ShellFixture.h"
#include "shell/SoundOnly.h"

namespace {

using MenuTest = ShellFixture;

constexpr const char* kMusic = "BGM/Ruins of Green";

TEST_F(MenuTest, VolumeButtonStepsThroughEveryLevelBackToThreeSavingEachStep) {
    EnterMainScene();
    ASSERT_EQ(Picture("VolumeChange"), "vol3");
    // Entering through LoadGame has already played this click, so only the difference counts.
    const int clicksBefore = Count("se", "SE/PButton");
    // From 3 the button steps down to 0 and then wraps to 4, so five presses visit each level once
    // and end on 3 again.
    const std::vector<int> levels{2, 1, 0, 4, 3};
    for (int level : levels) {
        Press("VolumeChange");
        EXPECT_EQ(Saved("volume"), std::to_string(level));
        EXPECT_EQ(Picture("VolumeChange"), "vol" + std::to_string(level));
    }
    EXPECT_EQ(Count("se", "SE/PButton") - clicksBefore, 5);
}

TEST_F(MenuTest, VolumeOutsideTheLevelsMakesTheButtonDoNothing) {
    // Set in memory without Save(), which would create the very file that must be missing below.
    Record().volume = 7;
    EnterMainScene();
    const size_t calls = h.sound.calls.size();
    Press("VolumeChange");
    EXPECT_EQ(Record().volume, 7);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(h.sound.calls.size(), calls);
    EXPECT_EQ(Picture("VolumeChange"), "vol3");  // the scene's picture
}

TEST_F(MenuTest, MenuStartsWithThePicturesOfTheSavedSettings) {
    Record().volume = 0;
    Record().bgm = false;
    Record().Save();
    EnterMainScene();
    EXPECT_EQ(Picture("VolumeChange"), "vol0");
    EXPECT_EQ(Picture("BGMButton"), "bgmOff");
}

TEST_F(MenuTest, MusicButtonTwiceReturnsToTheFirstStateSavingBothTimes) {
    EnterMainScene();
    Press("BGMButton");
    EXPECT_EQ(Saved("bgm"), "false");
    EXPECT_EQ(Picture("BGMButton"), "bgmOff");
    // The stop has to be the last sound call, so a click recorded after it would fail here.
    EXPECT_EQ(h.sound.calls.back().kind, "bgm-stop");
    EXPECT_EQ(h.sound.currentBGM, "");
    Press("BGMButton");
    EXPECT_EQ(Saved("bgm"), "true");
    EXPECT_EQ(Picture("BGMButton"), "bgmOn");
    EXPECT_EQ(h.sound.currentBGM, kMusic);
}

// Home: 0 s sound, flag, fade-out; 0.25 s effects stopped, title, fade-in, music; 0.5 s taps
// pass and the interstitial is scheduled for 0.9 s.
TEST_F(MenuTest, HomeRaisesTheInterstitialFlagAndReturnsToTheTitleOnItsTimeline) {
    EnterMainScene();
    Press("HomeButton");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(InterstitialAdScript::iAd);
    EXPECT_EQ(h.sound.calls.back().path, "SE/PButton");
    EXPECT_TRUE(Fade::instance->fadePanel->raycastTarget);
    // The launch has already asked for this music once, so the title's request is checked as one
    // more.
    const int musicBefore = Count("bgm", kMusic);
    RunTo(t0 + 0.25);
    EXPECT_EQ(h.engine.ActiveScene(), "TitleScene");
    // LastTime() gives -1 when there was no such call, so this also fails if the effects were
    // never stopped.
    EXPECT_NEAR(LastTime("se-stop-all", ""), t0 + 0.25, 1e-6);
    EXPECT_EQ(Count("bgm", kMusic), musicBefore + 1);
    RunTo(t0 + 0.5 + 1.0 / 60);
    EXPECT_FALSE(Fade::instance->fadePanel->raycastTarget);
    EXPECT_TRUE(Fade::instance->IsInvoking("Ad"));
    // The two checks bracket the load: none yet one frame before 0.9 s, exactly one a frame after
    // it.
    RunTo(t0 + 0.9 - 1.0 / 60);
    EXPECT_EQ(h.ads.loads, 0);
    RunTo(t0 + 0.9 + 1.0 / 60);
    EXPECT_EQ(h.ads.loads, 1);
    EXPECT_NE(Fade::instance->interstitialAdScript, nullptr);
}

TEST_F(MenuTest, HomeWithMusicOffDoesNotAskForTheMusic) {
    Record().bgm = false;
    EnterMainScene();
    Press("HomeButton");
    // Long enough to pass the 0.25 s point where the title would ask for the music.
    RunFor(1);
    EXPECT_EQ(Count("bgm", kMusic), 0);
}

TEST_F(MenuTest, HomeSetsTheFlagAfterAFailedInterstitialCleared) {
    h.ads.settings.error = "network";
    EnterMainScene();
    Press("HomeButton");
    // The load starts 0.9 s after home, so by 2 s its failure has arrived and cleared the flag.
    RunFor(2);
    ASSERT_FALSE(InterstitialAdScript::iAd);
    Press("LoadGame");
    RunFor(1);
    Press("HomeButton");
    EXPECT_TRUE(InterstitialAdScript::iAd);
}

TEST_F(MenuTest, SoundOnlyHandlersPlayTheClickAndTheSwipe) {
    EnterMainScene();
    SoundOnly* sounds = Node("Menu")->Get<SoundOnly>();
    ASSERT_NE(sounds, nullptr);
    sounds->UIClick();
    sounds->Swipe();
    ASSERT_GE(h.sound.calls.size(), 2u);
    // The click came before the swipe, so it is second to last. The size is asserted first because
    // the unsigned subtraction would wrap on a shorter list.
    const auto& click = h.sound.calls[h.sound.calls.size() - 2];
    EXPECT_EQ(click.path, "SE/PButton");
    EXPECT_FLOAT_EQ(click.volumeRate, 1);
    EXPECT_FLOAT_EQ(click.pitch, 1.3f);
    const auto& swipe = h.sound.calls.back();
    EXPECT_EQ(swipe.path, "SE/Swipe");
    EXPECT_FLOAT_EQ(swipe.volumeRate, 0.2f);
    EXPECT_FLOAT_EQ(swipe.pitch, 5);
}

}  // namespace
