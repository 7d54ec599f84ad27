/*
 * Undoes an item close-up from one entry point, Back2, which Describe also registers under its
 * name. Start fills the three button pointers from AwakeScript's instance, and Back2 later uses
 * them to bring the buttons back. The pointers this code follows are checked first, so an absent
 * node skips its own step and the rest still runs.
 */
#include "exploration/ItemZoomCamera.h"

#include "exploration/TapRule.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"
#include "shell/AwakeScript.h"

HOST_REGISTER_COMPONENT(ItemZoomCamera);

namespace {
host::Node* NodeOf(const host::Component* c) {
    return c ? c->GetNode() : nullptr;
}

void Show(host::Node* n) {
    if (n) n->SetActive(true);
}
}  // namespace

void ItemZoomCamera::Describe(host::Fields& f) {
    f("itemZoomCamera", itemZoomCamera);
    f("backButton", backButton);
    f("leftButton", leftButton);
    f("rightButton", rightButton);
    f("underButtonPanelB", underButtonPanelB);
    f("underButtonPanelBColor", underButtonPanelBColor);
    f("itemText", itemText);
    f.Method("Back2", [this] { Back2(); });
}

void ItemZoomCamera::Start() {
    // Without an AwakeScript the three fields keep what they held. With one they are overwritten,
    // and a button that is null there becomes null here.
    if (!AwakeScript::instance) return;
    leftButton = NodeOf(AwakeScript::instance->leftButton);
    rightButton = NodeOf(AwakeScript::instance->rightButton);
    backButton = NodeOf(AwakeScript::instance->backButton);
}

void ItemZoomCamera::Back2() {
    Sound(kButtonClick);
    // Covers slots 0 to kSlotCount - 1, so Back2 need not know which one was selected.
    for (int k = 0; k < ItemListCameraController::kSlotCount; ++k) DeselectSlot(k);
    if (itemZoomCamera) itemZoomCamera->SetActive(false);
    Show(backButton);
    Show(leftButton);
    Show(rightButton);
    if (underButtonPanelB) underButtonPanelB->color = underButtonPanelBColor;
    if (itemText) itemText->SetText("");
}
