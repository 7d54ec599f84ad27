#pragma once
#include "ads/RewardedAdFlow.h"

class HintButton;

// The hint ad dialog: a watched ad opens the hint viewer and unlocks the hint.
class RewardedAdScript : public RewardedAdFlow {
    HOST_COMPONENT(RewardedAdScript)
  public:
    RewardedAdScript();
    host::Node* hintButtonCanvas = nullptr;  // the dialog
    host::Node* hintCanvas = nullptr;        // the hint viewer
    std::shared_ptr<host::FullScreenAd> rewardedAd;
    HintButton* hintButton = nullptr;

    void Describe(host::Fields& f) override;

  protected:
    host::Node* DialogCanvas() const override { return hintButtonCanvas; }
    host::Node* ViewerCanvas() const override { return hintCanvas; }
    std::shared_ptr<host::FullScreenAd>& HeldAd() override { return rewardedAd; }
    void Unlock() override;
    const char* ShowSequenceName() const override { return "ShowRewardedAd"; }
};
