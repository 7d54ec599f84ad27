/*
 * Ties the second tier to the shared close-up base. A tap goes to CastTap first, and the rows of
 * Rules() are applied to this object only when that succeeds. Zoom and Back are given the same
 * subcamera, so the close-up returns to the node it opened from.
 */
#include "exploration/SubCamera2.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"

HOST_REGISTER_COMPONENT(SubCamera2);

void SubCamera2::Describe(host::Fields& f) {
    f("eventsystem", eventsystem);
    f("subcamera", subcamera);
    f("subcamera2Ray", subcamera2Ray);
    f("canvas", canvas);
    f.Method("Zoom", [this] { Zoom(); });
    f.Method("Back", [this] { Back(); });
}

void SubCamera2::Start() {
    HideUnlessOpened();
    TakeSharedReferences();
}

void SubCamera2::SearchRoom() {
    if (CastTap()) ApplyTapRules(Rules(), *this);
}

void SubCamera2::Back() {
    BackTo(subcamera);
}
void SubCamera2::Zoom() {
    ZoomFrom(subcamera);
}
void SubCamera2::Item() {
    TakeItemStep(selectedNode);
}
void SubCamera2::Barrels(int n) {
    StrikeBarrel(n);
}
