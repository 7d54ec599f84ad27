/*
 * Drives a rewarded ad from the Yes button to the reward. YesButtonClick drops the held ad and
 * starts a numbered load; OnLoaded discards outdated results, reports failure or starts ShowAd,
 * which polls until the ad can be shown. SDK callbacks are posted to the engine's queue and run
 * only if the component's token has not expired. Derived classes supply the dialog and viewer
 * nodes, the slot for the held ad and the unlock step.
 */
#include "ads/RewardedAdFlow.h"

#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Node.h"

namespace {

// Nodes left unset are skipped, so the flow runs with a partly filled dialog.
void SetShown(host::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// Only the component owns this token; callbacks keep weak references, which expire when it is
// destroyed.
RewardedAdFlow::RewardedAdFlow() : alive(std::make_shared<bool>(true)) {}

RewardedAdFlow::~RewardedAdFlow() = default;

void RewardedAdFlow::DescribeHandlers(host::Fields& f) {
    f.Method("YesButtonClick", [this] { YesButtonClick(); });
    f.Method("CanvasOn", [this] { CanvasOn(); });
    f.Method("FailedButton", [this] { FailedButton(); });
}

// The token is tested when the posted call runs, not when the SDK calls back, since the component
// may go in between.
std::function<void()> RewardedAdFlow::OnMainThread(std::function<void()> fn) {
    host::Engine& engine = GetEngine();
    std::weak_ptr<bool> token = alive;
    return [&engine, token, fn = std::move(fn)] {
        engine.Post([token, fn] {
            if (!token.expired()) fn();
        });
    };
}

void RewardedAdFlow::YesButtonClick() {
    SetShown(loadingText, true);
    // Ends a ShowAd still polling for an earlier load, which would otherwise go on beside the new
    // one.
    StopAllSequences();
    std::shared_ptr<host::FullScreenAd>& held = HeldAd();
    if (held) {
        held->Destroy();
        held.reset();
    }
    // Numbers the load so that its completion can be recognized. After two quick clicks loadCount
    // is 2, so completion 1 has its ad destroyed and only completion 2 goes on.
    const long load = ++loadCount;
    host::Engine& engine = GetEngine();
    std::weak_ptr<bool> token = alive;
    engine.Ads().LoadRewarded(
        _adUnitId, host::AdRequest{},
        [&engine, token, this, load](std::shared_ptr<host::FullScreenAd> ad, std::string error) {
            engine.Post([token, this, load, ad, error] {
                if (!token.expired()) OnLoaded(load, ad, error);
            });
        });
}

void RewardedAdFlow::OnLoaded(long load, std::shared_ptr<host::FullScreenAd> ad,
                              const std::string& error) {
    if (load != loadCount) {
        // A later Yes has replaced this load.
        if (ad) ad->Destroy();
        return;
    }
    // An error counts as failure even if an ad came with it.
    if (!ad || !error.empty()) {
        Failed();
        SetShown(loadingText, false);
        return;
    }
    HeldAd() = std::move(ad);
    StartSequence(ShowSequenceName(), ShowAd());
}

host::Sequence RewardedAdFlow::ShowAd() {
    for (int i = 0; i <= 14; ++i) {
        co_await wait;
        // A local copy keeps the ad object alive through Show even if the slot is cleared.
        std::shared_ptr<host::FullScreenAd> ad = HeldAd();
        if (ad && ad->CanShowAd()) {
            CanvasOff();
            // Resets the dialog while it is hidden, so it next opens with its question.
            SetQuestion(true);
            SetShown(loadingText, false);
            // Cleared before Show because OnClosed reads it to judge this ad, not the previous
            // one.
            rewardEarned = false;
            ad->Show(OnMainThread([this] { OnRewarded(); }), OnMainThread([this] { OnClosed(); }));
            co_return;
        }
        // The fifteenth check has failed too, so the loading state gives way to the failure
        // message.
        if (i == 14) {
            SetShown(loadingText, false);
            Failed();
        }
    }
}

void RewardedAdFlow::OnRewarded() {
    rewardEarned = true;
    GetReward();
    Unlock();
}

void RewardedAdFlow::OnClosed() {
    // Closed without the reward: the player gets the menu back.
    if (!rewardEarned) CanvasOn();
}

void RewardedAdFlow::GetReward() {
    SetShown(ViewerCanvas(), true);
}

void RewardedAdFlow::CanvasOff() {
    SetShown(DialogCanvas(), false);
    SetShown(menuCanvas, false);
}

void RewardedAdFlow::CanvasOn() {
    SetShown(menuCanvas, true);
}

void RewardedAdFlow::Failed() {
    SetShown(failedText, true);
    SetShown(failedButton, true);
}

void RewardedAdFlow::SetQuestion(bool shown) {
    SetShown(text, shown);
    SetShown(yesButton, shown);
    SetShown(noButton, shown);
}

void RewardedAdFlow::FailedButton() {
    SetQuestion(true);
    SetShown(failedText, false);
    SetShown(failedButton, false);
    SetShown(DialogCanvas(), false);
}
