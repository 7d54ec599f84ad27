#pragma once
#include "ads/RewardedAdFlow.h"

class AnswerButton;

// The answer ad dialog: a watched ad opens the answer viewer and unlocks the answer.
class RewardedAnswerScript : public RewardedAdFlow {
    HOST_COMPONENT(RewardedAnswerScript)
  public:
    RewardedAnswerScript();
    host::Node* answerButtonCanvas = nullptr;  // the dialog
    host::Node* answerCanvas = nullptr;        // the answer viewer
    std::shared_ptr<host::FullScreenAd> rewardedAnswerAd;
    AnswerButton* answerButton = nullptr;

    void Describe(host::Fields& f) override;

  protected:
    host::Node* DialogCanvas() const override { return answerButtonCanvas; }
    host::Node* ViewerCanvas() const override { return answerCanvas; }
    std::shared_ptr<host::FullScreenAd>& HeldAd() override { return rewardedAnswerAd; }
    void Unlock() override;
    const char* ShowSequenceName() const override { return "ShowRewardedAnswerAd"; }
};
