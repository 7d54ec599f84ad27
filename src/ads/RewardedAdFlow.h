#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/AdsSdk.h"
#include "host/Component.h"
#include "host/Sequence.h"

// The flow behind the hint and the answer ad dialogs: on Yes a fresh rewarded ad is loaded,
// checked once a second for at most 15 s, shown, and its reward unlocks the viewer. The dialog
// has three states kept by its nodes: question (text, Yes, No), loading (loadingText) and
// failure (failedText, failedButton). The hint and the answer components differ only in the
// nodes they name and in what the reward unlocks.
class RewardedAdFlow : public host::Component {
  public:
    RewardedAdFlow();
    ~RewardedAdFlow() override;

    host::Node* menuCanvas = nullptr;    // the in-game menu
    host::Node* failedText = nullptr;    // the failure message inside the dialog
    host::Node* failedButton = nullptr;  // the button that closes the failure message
    host::Node* text = nullptr;          // the dialog's question
    host::Node* yesButton = nullptr;
    host::Node* noButton = nullptr;
    std::string _adUnitId;              // from the configuration, when created
    host::Wait wait{1};                 // every wait of the show sequence
    host::Node* loadingText = nullptr;  // the loading indicator inside the dialog

    // The dialog's Yes button: loading indicator, and a new rewarded ad for _adUnitId.
    void YesButtonClick();
    // The reward: shows the viewer.
    void GetReward();
    // Hides the dialog and the menu.
    void CanvasOff();
    // Shows the menu.
    void CanvasOn();
    // Shows the failure message.
    void Failed();
    // The failure message's button: back to the question, dialog closed.
    void FailedButton();

  protected:
    // The nodes and the held ad the two components name differently.
    virtual host::Node* DialogCanvas() const = 0;
    virtual host::Node* ViewerCanvas() const = 0;
    virtual std::shared_ptr<host::FullScreenAd>& HeldAd() = 0;
    // Unlocks what the reward pays for.
    virtual void Unlock() = 0;
    // Name of the show sequence.
    virtual const char* ShowSequenceName() const = 0;
    // The public handlers, for Describe.
    void DescribeHandlers(host::Fields& f);

  private:
    void OnLoaded(long load, std::shared_ptr<host::FullScreenAd> ad, const std::string& error);
    host::Sequence ShowAd();
    void ShowHeldAd();
    void OnRewarded();
    void OnClosed();
    // Runs fn on the main thread while this component lives.
    std::function<void()> OnMainThread(std::function<void()> fn);
    void SetQuestion(bool shown);

    std::shared_ptr<bool> alive;
    long loadCount = 0;  // the latest load; completions of earlier ones are dropped
    bool rewardEarned = false;
};
