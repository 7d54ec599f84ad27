#include "exploration/CloseUpController.h"

#include "exploration/TapInput.h"
#include "exploration/TapRule.h"
#include "shell/AwakeScript.h"

void CloseUpController::Update() {
    if (!ReleaseFor(View(), canvas)) return;
    host::Node* selection = CurrentSelection(eventsystem);
    if (!selection) {
        if (WorldTapReleased()) SearchRoom();
    } else if (selection->name.find("BackButton") != std::string::npos) {
        Back();
    }
}

bool CloseUpController::CastTap() {
    selectedNode = nullptr;
    selectedNode = CastTapRay(RayCamera(), ray, hit);
    return selectedNode != nullptr;
}

void CloseUpController::TakeSharedReferences() {
    if (!AwakeScript::instance) return;
    eventsystem = AwakeScript::instance->eventsystem;
    canvas = AwakeScript::instance->canvas;
}

void CloseUpController::HideUnlessOpened() {
    if (!opened) N().SetActive(false);
}

void CloseUpController::ZoomFrom(host::Node* from) {
    if (N().ActiveInHierarchy() || !from || !from->ActiveInHierarchy()) return;
    Sound(kCloseUpOpens);
    from->SetActive(false);
    opened = true;
    N().SetActive(true);
}

void CloseUpController::ShowOver() {
    if (N().ActiveInHierarchy()) return;
    Sound(kCloseUpOpens);
    opened = true;
    N().SetActive(true);
}

void CloseUpController::BackTo(host::Node* from) {
    Sound(kButtonClick);
    N().SetActive(false);
    if (from) from->SetActive(true);
}
