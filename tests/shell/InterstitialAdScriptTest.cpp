#include <gtest/gtest.h>

#include <memory>

#include "ads/InterstitialAdScript.h"
#include "shell/Fade.h"
#include "shell/ShellFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// From the main scene, home: the title fades in and at 0.9 s the interstitial load starts.
class InterstitialTest : public ShellFixture {
  protected:
    double loadStart = 0;

    void GoHomeUntilTheLoadStarts() {
        EnterMainScene();
        Press("HomeButton");
        const double t0 = h.engine.Time();
        RunTo(t0 + 0.9 + kFrame);
        ASSERT_EQ(h.ads.loads, 1);
        loadStart = t0 + 0.9;
    }
    bool Loading() const { return Shown("Loading"); }
};

TEST_F(InterstitialTest, TitleShowsTheLoadingIndicatorWhileAnAdIsDue) {
    EnterMainScene();
    Press("HomeButton");
    RunFor(0.3);
    ASSERT_EQ(h.engine.ActiveScene(), "TitleScene");
    EXPECT_TRUE(Loading());
}

TEST_F(InterstitialTest, WithoutTheFlagTheFadeInSchedulesNothing) {
    EnterMainScene();
    EXPECT_FALSE(Fade::instance->IsInvoking("Ad"));
    RunFor(2);
    EXPECT_EQ(h.ads.loads, 0);
    EXPECT_FALSE(Loading());
}

// Loaded 0.5 s after the request and ready 1.5 s later: shown at the first whole second after
// the load at which it is ready, over a cleared fade panel.
TEST_F(InterstitialTest, ReadyAdIsShownAtTheFirstWholeSecondAfterItsLoad) {
    h.ads.settings.loadSeconds = 0.5;
    h.ads.settings.readyAfter = 1.5;
    h.ads.settings.showSeconds = 5;
    GoHomeUntilTheLoadStarts();
    const double loaded = loadStart + 0.5;
    RunTo(loaded + kFrame);
    EXPECT_FALSE(InterstitialAdScript::iAd);
    EXPECT_NE(InterstitialAdScript::_interstitialAd, nullptr);
    EXPECT_TRUE(Loading());
    RunTo(loaded + 2 - kFrame);
    EXPECT_EQ(h.ads.shows, 0);
    Fade::instance->fadePanelCanvas->alpha = 0.5f;
    RunTo(loaded + 2 + kFrame);
    EXPECT_EQ(h.ads.shows, 1);
    EXPECT_FLOAT_EQ(Fade::instance->fadePanelCanvas->alpha, 0);
    EXPECT_FALSE(Loading());
}

TEST_F(InterstitialTest, AdThatNeverGetsReadyFadesInAndHidesTheIndicatorAfterFifteenSeconds) {
    h.ads.settings.readyAfter = -1;
    GoHomeUntilTheLoadStarts();
    const double loaded = loadStart + h.ads.settings.loadSeconds;
    RunTo(loaded + 15 - kFrame);
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(Fade::instance->IsInvoking("PanelOff"));
    RunTo(loaded + 15 + kFrame);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Fade::instance->IsInvoking("PanelOff"));  // FadeIn ran
    RunFor(1);
    EXPECT_EQ(h.ads.shows, 0);
    EXPECT_EQ(h.ads.loads, 1);  // the fade-in does not ask again
}

TEST_F(InterstitialTest, FailedLoadClearsTheFlagHidesTheIndicatorAndIsNotRetried) {
    h.ads.settings.error = "No fill";
    GoHomeUntilTheLoadStarts();
    RunTo(loadStart + h.ads.settings.loadSeconds + kFrame);
    EXPECT_FALSE(InterstitialAdScript::iAd);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(InterstitialAdScript::_interstitialAd, nullptr);
    // The next fade-in of the title (after continue and the start of a new game's fade) has no
    // interstitial to hand over to.
    Press("LoadGame");
    RunFor(1);
    EXPECT_FALSE(Fade::instance->IsInvoking("Ad"));
    EXPECT_EQ(h.ads.loads, 1);
}

TEST_F(InterstitialTest, SecondHomeDestroysTheHeldAdBeforeTheNewLoad) {
    h.ads.settings.readyAfter = -1;
    GoHomeUntilTheLoadStarts();
    RunFor(16);  // the indicator gives up on the ad
    const std::shared_ptr<host::FullScreenAd> first = InterstitialAdScript::_interstitialAd;
    ASSERT_NE(first, nullptr);
    Press("LoadGame");
    RunFor(1);
    Press("HomeButton");
    RunFor(0.9 + kFrame);
    EXPECT_EQ(h.ads.loads, 2);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(InterstitialAdScript::_interstitialAd, nullptr);  // until the new one arrives
    RunFor(1);
    EXPECT_NE(InterstitialAdScript::_interstitialAd, first);
    EXPECT_NE(InterstitialAdScript::_interstitialAd, nullptr);
}

// The SDK completes on a thread of its own: nothing of the game changes on that thread; the
// completion runs on the main thread in the next frame.
TEST_F(InterstitialTest, CompletionFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
    h.ads.settings.callbackThread = true;
    GoHomeUntilTheLoadStarts();
    InterstitialAdScript* script = Node("Interstitial Ad")->Get<InterstitialAdScript>();
    h.ads.Tick(loadStart + h.ads.settings.loadSeconds + kFrame);  // delivered now, off-thread
    EXPECT_TRUE(InterstitialAdScript::iAd);
    EXPECT_EQ(InterstitialAdScript::_interstitialAd, nullptr);
    EXPECT_EQ(script->RunningSequences(), 0);
    h.engine.Frame();
    EXPECT_FALSE(InterstitialAdScript::iAd);
    EXPECT_NE(InterstitialAdScript::_interstitialAd, nullptr);
    EXPECT_EQ(script->RunningSequences(), 1);
    RunFor(1.1);
    EXPECT_EQ(h.ads.shows, 1);
}

TEST_F(InterstitialTest, CompletionAfterTheTitleWasLeftKeepsTheAdAndClearsTheFlag) {
    h.ads.settings.loadSeconds = 2;
    GoHomeUntilTheLoadStarts();
    Node("Loading")->SetActive(false);  // an indicator that lets the title be left
    Press("LoadGame");
    RunFor(2);
    ASSERT_EQ(h.engine.ActiveScene(), "MainScene");
    EXPECT_FALSE(InterstitialAdScript::iAd);
    EXPECT_NE(InterstitialAdScript::_interstitialAd, nullptr);
    EXPECT_EQ(h.ads.shows, 0);
}

}  // namespace
