/*
 * Copies the viewport rectangle of a UI area to a camera, and does nothing until both are set.
 */
#include "ui/RectViewport.h"

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"

void RectViewport::Describe(host::Fields& f) {
    f("camera", camera);
    f("area", area);
}

void RectViewport::Apply() {
    if (camera && area) camera->rect = area->ViewportRect();
}

HOST_REGISTER_COMPONENT(RectViewport);
