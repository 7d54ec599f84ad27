/*
 * Plays the hint and answer ad dialogs of the guide scene in simulated time. Yes starts a load,
 * its completion is handled in a frame of the main thread, and checks a second apart then show the
 * ad once it is ready. A reward opens the viewer and unlocks the entry; an error, no fill or too
 * many checks brings up the failure nodes. The tests compare the dialog's nodes, the ad service's
 * counters and the stored record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "ads/AdConfig.h"
#include "core/SaveData.h"
#include "guide/GuideScene.h"

namespace {

using namespace guide_paths;

// The order fixes the digit positions in the state strings below: "000100" means that only
// loadingText is on.
const std::string kDialogNodes[] = {"text",        "yesButton",  "noButton",
                                    "loadingText", "failedText", "failedButton"};

// Which of the dialog's nodes are shown, in the order of kDialogNodes.
std::string DialogState(const GuideScene& g, const std::string& dialog) {
    std::string state;
    // ActiveSelf reads the node's own flag, so the state can be checked even after the dialog
    // around it has closed.
    for (const auto& n : kDialogNodes) state += g.At(dialog + "/" + n)->ActiveSelf() ? '1' : '0';
    return state;
}
const char* const kQuestion = "111000";
const char* const kLoading = "000100";
const char* const kFailure = "000011";

void PressYes(GuideScene& g, const std::string& dialog) {
    g.Click(dialog + "/yesButton");
}
void PressFailedButton(GuideScene& g, const std::string& dialog) {
    g.Click(dialog + "/failedButton");
}

// Unloading first makes Instance read the record again, so a flag that was set but not saved does
// not count as unlocked.
SaveData& Reloaded() {
    SaveData::Unload();
    return SaveData::Instance();
}

// An ad that arrives for a load that was replaced meanwhile.
struct StaleAd : host::FullScreenAd {
    bool destroyed = false;
    bool CanShowAd() const override { return true; }
    // A replaced load's ad must not reach the screen, so showing it fails the test.
    void Show(std::function<void()>, std::function<void()>) override { ADD_FAILURE(); }
    void Destroy() override { destroyed = true; }
    bool IsDestroyed() const override { return destroyed; }
};

TEST(RewardedAdTest, WatchedAdOpensTheHintViewerAndUnlocksTheHint) {
    GuideScene g;
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    EXPECT_EQ(DialogState(g, kHintDialog), kLoading);
    EXPECT_EQ(g.ads.loads, 1);
    g.Advance(0.6);  // the load completes
    EXPECT_TRUE(g.Shown(kHintDialog));
    EXPECT_EQ(g.ads.shows, 0);
    g.Advance(1);  // the first check finds it ready
    EXPECT_EQ(g.ads.shows, 1);
    EXPECT_FALSE(g.Shown(kHintDialog));
    EXPECT_FALSE(g.Shown(kMenu));
    EXPECT_EQ(DialogState(g, kHintDialog), kQuestion);
    EXPECT_TRUE(g.Shown(kHintViewer));
    EXPECT_EQ(g.HintPicture(), "wTongsA0");
    EXPECT_TRUE(Reloaded().H_Tongs);
}

TEST(RewardedAdTest, LoadErrorShowsTheFailureAndItsButtonClosesTheDialog) {
    GuideScene g;
    g.ads.settings.error = "Network error";
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    g.Advance(1);
    EXPECT_EQ(DialogState(g, kHintDialog), kFailure);
    EXPECT_TRUE(g.Shown(kHintDialog));
    PressFailedButton(g, kHintDialog);
    EXPECT_EQ(DialogState(g, kHintDialog), kQuestion);
    EXPECT_FALSE(g.Shown(kHintDialog));
    EXPECT_TRUE(g.Shown(kMenu));
    EXPECT_FALSE(Reloaded().H_Tongs);
}

TEST(RewardedAdTest, NoFillShowsTheFailure) {
    GuideScene g;
    g.ads.settings.fill = false;
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    g.Advance(1);
    EXPECT_EQ(DialogState(g, kHintDialog), kFailure);
    EXPECT_EQ(g.hintAd->rewardedAd, nullptr);
}

TEST(RewardedAdTest, AdReadyAtTheFifteenthCheckIsStillShownAndLaterFails) {
    struct Case {
        double readyAfter;
        bool shown;
    };
    // The load takes 0.5 s and the checks follow at 1.5, 2.5 and so on, which puts the fourteenth
    // at 14.5 and the fifteenth at 15.5. An ad ready after 14.6 misses the fourteenth but makes
    // the fifteenth; 15.6 is too late, and -1 is not ready at any check.
    for (const Case c : {Case{14.6, true}, Case{15.6, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.readyAfter);
        GuideScene g;
        g.ads.settings.readyAfter = c.readyAfter;
        g.Click(kHintButton);
        PressYes(g, kHintDialog);
        g.Advance(0.5 + 14.5);  // fourteen checks
        EXPECT_EQ(DialogState(g, kHintDialog), kLoading);
        EXPECT_EQ(g.ads.shows, 0);
        g.Advance(1);  // the fifteenth
        EXPECT_EQ(g.ads.shows, c.shown ? 1 : 0);
        EXPECT_EQ(g.Shown(kHintViewer), c.shown);
        EXPECT_EQ(DialogState(g, kHintDialog), c.shown ? kQuestion : kFailure);
        // Long enough to prove that checking has stopped: the late ad is not shown after the
        // failure, nor the shown one a second time.
        g.Advance(20);
        EXPECT_EQ(g.ads.shows, c.shown ? 1 : 0);
        EXPECT_NE(g.hintAd->rewardedAd, nullptr);  // held until the next Yes
    }
}

TEST(RewardedAdTest, YesDestroysTheAdStillHeldBeforeLoadingAnew) {
    GuideScene g;
    g.ads.settings.readyAfter = -1;
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    g.Advance(16);
    // This copy keeps the ad object alive, so it can still be asked whether it was destroyed after
    // the scene lets go of it.
    const auto first = g.hintAd->rewardedAd;
    ASSERT_NE(first, nullptr);
    PressFailedButton(g, kHintDialog);
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    EXPECT_TRUE(first->IsDestroyed());
    // No time has passed since Yes, so the new load is still pending and null means the old ad was
    // dropped at once.
    EXPECT_EQ(g.hintAd->rewardedAd, nullptr);
    EXPECT_EQ(g.ads.loads, 2);
}

TEST(RewardedAdTest, AdClosedWithoutRewardBringsTheMenuBackAndUnlocksNothing) {
    GuideScene g;
    g.ads.settings.reward = false;
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    // Just past the first check at 1.5 s, when the ad is shown and closed.
    g.Advance(1.7);
    EXPECT_EQ(g.ads.shows, 1);
    EXPECT_TRUE(g.Shown(kMenu));
    EXPECT_FALSE(g.Shown(kHintDialog));
    EXPECT_FALSE(g.Shown(kHintViewer));
    EXPECT_FALSE(Reloaded().H_Tongs);
}

TEST(RewardedAdTest, AnswerRewardOpensTheAnswerViewerAndUnlocksOnlyTheAnswer) {
    GuideScene g;
    SaveData::Instance().H_Tongs = true;
    g.Click(kAnswerButton);
    PressYes(g, kAnswerDialog);
    EXPECT_EQ(DialogState(g, kAnswerDialog), kLoading);
    g.Advance(2);
    EXPECT_TRUE(g.Shown(kAnswerViewer));
    EXPECT_FALSE(g.Shown(kHintViewer));
    EXPECT_FALSE(g.Shown(kAnswerDialog));
    EXPECT_EQ(g.AnswerPicture(), "wTongsA0");
    EXPECT_TRUE(g.MarkerShown());
    // One reload serves both checks: the answer must be stored, and no further hint may come with
    // it.
    SaveData& saved = Reloaded();
    EXPECT_TRUE(saved.A_Tongs);
    EXPECT_FALSE(saved.H_SmallRock);
}

TEST(RewardedAdTest, CompletionFromAnotherThreadWaitsForTheMainThread) {
    GuideScene g;
    g.ads.holdLoads = true;
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    ASSERT_EQ(g.ads.held.size(), 1u);
    // The join makes sure the callback has returned before the dialog is checked, so a dialog
    // still loading shows that the result was queued, not that the thread was slow.
    std::thread([&] { g.ads.held[0](nullptr, "Timeout"); }).join();
    EXPECT_EQ(DialogState(g, kHintDialog), kLoading);  // nothing ran on the SDK's thread
    g.engine.Frame();
    EXPECT_EQ(DialogState(g, kHintDialog), kFailure);
}

TEST(RewardedAdTest, FlowWorksWithEveryCallbackOnAnotherThread) {
    GuideScene g;
    g.ads.settings.callbackThread = true;
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    g.Advance(2);
    EXPECT_TRUE(g.Shown(kHintViewer));
    EXPECT_TRUE(Reloaded().H_Tongs);
}

TEST(RewardedAdTest, LateCompletionOfAReplacedLoadIsDropped) {
    GuideScene g;
    g.ads.holdLoads = true;
    g.Click(kHintButton);
    PressYes(g, kHintDialog);
    // The button is hidden by now, but the press still gets through and starts a second load, as
    // the size of held confirms.
    PressYes(g, kHintDialog);
    ASSERT_EQ(g.ads.held.size(), 2u);
    auto stale = std::make_shared<StaleAd>();
    // Only the first load completes; the second stays held, so the dialog has to keep loading.
    g.ads.held[0](stale, "");
    // Two seconds reach past a first check, so a stale ad wrongly kept would be shown and trip its
    // Show.
    g.Advance(2);
    EXPECT_TRUE(stale->destroyed);
    EXPECT_EQ(g.hintAd->rewardedAd, nullptr);
    EXPECT_EQ(DialogState(g, kHintDialog), kLoading);
}

TEST(RewardedAdTest, AdUnitsComeFromTheConfiguration) {
    GuideScene g;
    const std::string file = AdConfig::DefaultFile();
    EXPECT_EQ(g.hintAd->_adUnitId, AdConfig::ReadFile(file, "hintRewardedAdUnitId"));
    EXPECT_EQ(g.answerAd->_adUnitId, AdConfig::ReadFile(file, "answerRewardedAdUnitId"));
    // Equality alone would also hold if both sides were empty.
    EXPECT_FALSE(g.hintAd->_adUnitId.empty());
    EXPECT_FALSE(g.answerAd->_adUnitId.empty());
}

}  // namespace
