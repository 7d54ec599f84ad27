/*
 * Fits the shared close-up base to the third tier: Zoom and Back are both given subcamera2, while
 * Zoom2 uses ShowOver and names no node to hide. A tap reaches the rule table only after CastTap
 * succeeds.
 */
#include "exploration/SubCamera3.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Renderables.h"
#include "inventory/ItemListCameraController.h"

HOST_REGISTER_COMPONENT(SubCamera3);

void SubCamera3::Describe(host::Fields& f) {
    f("eventsystem", eventsystem);
    f("subcamera2", subcamera2);
    f("subcamera3Ray", subcamera3Ray);
    f("canvas", canvas);
    f.Method("Zoom", [this] { Zoom(); });
    f.Method("Zoom2", [this] { Zoom2(); });
    f.Method("Back", [this] { Back(); });
}

void SubCamera3::Start() {
    HideUnlessOpened();
    TakeSharedReferences();
}

void SubCamera3::SearchRoom() {
    if (CastTap()) ApplyTapRules(Rules(), *this);
}

void SubCamera3::Back() {
    ItemListCameraController* list = ItemListCameraController::instance;
    // Counterpart of GoToHall in SubCamera3Rules.cpp, which may have switched this light on. The
    // hall is recognised by its node name alone, so renaming that node would leave the light on.
    if (N().name == "HallCamera" && list && list->directionalLight)
        list->directionalLight->SetEnabled(false);
    BackTo(subcamera2);
}

void SubCamera3::Zoom() {
    ZoomFrom(subcamera2);
}
void SubCamera3::Zoom2() {
    ShowOver();
}
void SubCamera3::Item() {
    TakeItemStep(selectedNode);
}
void SubCamera3::Barrels(int n) {
    StrikeBarrel(n);
}
