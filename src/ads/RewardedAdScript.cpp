/*
 * Fits the shared rewarded-ad flow to the hint dialog: it supplies the ad unit and the scene
 * fields, and its reward changes the hint.
 */
#include "ads/RewardedAdScript.h"

#include "ads/AdConfig.h"
#include "guide/HintButton.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"

RewardedAdScript::RewardedAdScript() {
    _adUnitId = AdConfig::Get("hintRewardedAdUnitId");
}

void RewardedAdScript::Describe(host::Fields& f) {
    f("menuCanvas", menuCanvas);
    f("hintButtonCanvas", hintButtonCanvas);
    f("failedText", failedText);
    f("failedButton", failedButton);
    f("text", text);
    f("yesButton", yesButton);
    f("noButton", noButton);
    f("hintCanvas", hintCanvas);
    f("loadingText", loadingText);
    f("hintButton", hintButton);
    // Adds the button handlers of the base class, which the field list above does not cover.
    DescribeHandlers(f);
}

void RewardedAdScript::Unlock() {
    // Runs after the viewer is shown; without a hint button nothing more happens.
    if (hintButton) hintButton->ChangeHint();
}

HOST_REGISTER_COMPONENT(RewardedAdScript);
