/*
 * Swaps the main view for a close-up and disables the turn buttons; Zoom adds a check on the main
 * view and leaves the rest to Zoom2.
 */
#include "exploration/ZoomCameraObj.h"

#include "exploration/TapRule.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/UI.h"
#include "shell/AwakeScript.h"

HOST_REGISTER_COMPONENT(ZoomCameraObj);

void ZoomCameraObj::Describe(host::Fields& f) {
    f("subcamera", subcamera);
    f("maincamera", maincamera);
    f("leftButton", leftButton);
    f("rightButton", rightButton);
    f("backButton", backButton);
    f.Method("Zoom", [this] { Zoom(); });
    f.Method("Zoom2", [this] { Zoom2(); });
}

void ZoomCameraObj::Start() {
    if (AwakeScript::instance) {
        maincamera = AwakeScript::instance->maincamera;
        leftButton = AwakeScript::instance->leftButton;
        rightButton = AwakeScript::instance->rightButton;
        backButton = AwakeScript::instance->backButton;
    }
    // This also makes the first opening possible, since Zoom2 returns at once while subcamera is
    // active.
    if (subcamera) subcamera->SetActive(false);
}

void ZoomCameraObj::Zoom() {
    if (!maincamera || !maincamera->ActiveInHierarchy()) return;
    Zoom2();
}

void ZoomCameraObj::Zoom2() {
    // A repeated call while the close-up is shown ends here, before the sound, so the opening
    // effect is not played twice.
    if (!subcamera || subcamera->ActiveInHierarchy()) return;
    Sound(kCloseUpOpens);
    if (maincamera) maincamera->SetActive(false);
    subcamera->SetActive(true);
    if (leftButton) leftButton->interactable = false;
    if (rightButton) rightButton->interactable = false;
    RefreshBack();
}
