/*
 * Polls the views at each update and passes changes of the combined answer on to the overlay.
 */
#include "ui/ModalOverlay.h"

#include <algorithm>

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"

void ModalOverlay::Describe(host::Fields& f) {
    f("overlay", overlay);
    f("views", views);
}

bool ModalOverlay::AnyShown() const {
    return std::any_of(views.begin(), views.end(),
                       [](const host::Node* v) { return v && v->ActiveSelf(); });
}

void ModalOverlay::Update() {
    const bool shown = AnyShown();
    // covering starts false, so an overlay that is already active at the start is left alone until
    // a view opens.
    if (shown == covering) return;
    covering = shown;
    if (overlay) overlay->SetActive(shown);
}

HOST_REGISTER_COMPONENT(ModalOverlay);
