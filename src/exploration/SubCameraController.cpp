/*
 * Connects a first-tier close-up to the shared main view and buttons, passes a tap to its rule
 * table, and on Back swaps the views and reverses the button states.
 */
#include "exploration/SubCameraController.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/UI.h"
#include "shell/AwakeScript.h"

HOST_REGISTER_COMPONENT(SubCameraController);

void SubCameraController::Describe(host::Fields& f) {
    f("eventsystem", eventsystem);
    f("maincamera", maincamera);
    f("subcamera", subcamera);
    f("subcameraRay", subcameraRay);
    f("canvas", canvas);
    f("leftButton", leftButton);
    f("rightButton", rightButton);
    f("backButton", backButton);
    f.Method("Back", [this] { Back(); });
}

void SubCameraController::Start() {
    TakeSharedReferences();
    // Without an AwakeScript the main view and button fields keep the values they already had.
    if (!AwakeScript::instance) return;
    maincamera = AwakeScript::instance->maincamera;
    leftButton = AwakeScript::instance->leftButton;
    rightButton = AwakeScript::instance->rightButton;
    backButton = AwakeScript::instance->backButton;
}

void SubCameraController::SearchRoom() {
    // When CastTap returns false no rule runs; otherwise ApplyTapRules matches rows against the
    // name of selectedNode.
    if (CastTap()) ApplyTapRules(Rules(), *this);
}

void SubCameraController::Back() {
    Sound(kButtonClick);
    if (subcamera) subcamera->SetActive(false);
    if (maincamera) maincamera->SetActive(true);
    if (leftButton) leftButton->interactable = true;
    if (rightButton) rightButton->interactable = true;
    if (backButton) backButton->interactable = false;
}
