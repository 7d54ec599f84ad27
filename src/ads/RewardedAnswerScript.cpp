/*
 * Adapts the shared rewarded ad flow to answers: the constructor picks the ad unit id by its
 * config key, Describe offers the dialog's fields to the host by name, and Unlock changes the
 * answer when a button is assigned.
 */
#include "ads/RewardedAnswerScript.h"

#include "ads/AdConfig.h"
#include "guide/AnswerButton.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"

RewardedAnswerScript::RewardedAnswerScript() {
    _adUnitId = AdConfig::Get("answerRewardedAdUnitId");
}

void RewardedAnswerScript::Describe(host::Fields& f) {
    f("menuCanvas", menuCanvas);
    f("answerButtonCanvas", answerButtonCanvas);
    f("failedText", failedText);
    f("failedButton", failedButton);
    f("text", text);
    f("yesButton", yesButton);
    f("noButton", noButton);
    f("answerCanvas", answerCanvas);
    f("loadingText", loadingText);
    f("answerButton", answerButton);
    DescribeHandlers(f);
}

void RewardedAnswerScript::Unlock() {
    if (answerButton) answerButton->ChangeAnswer();
}

HOST_REGISTER_COMPONENT(RewardedAnswerScript);
