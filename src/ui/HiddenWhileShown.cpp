/*
 * Enabling the component disables every canvas in its list and disabling it enables them all,
 * whatever their state was before.
 */
#include "ui/HiddenWhileShown.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"

void HiddenWhileShown::Describe(host::Fields& f) {
    f("canvases", canvases);
}

void HiddenWhileShown::SetShown(bool shown) {
    for (host::Canvas* c : canvases)
        if (c) c->SetEnabled(shown);
}

HOST_REGISTER_COMPONENT(HiddenWhileShown);
