/*
 * Gives one UI area's viewport rectangle to the engine's cameras that draw a chosen layer, going
 * through the camera list anew at each update.
 */
#include "ui/WorldViewport.h"

#include "host/Camera.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"

void WorldViewport::Describe(host::Fields& f) {
    f("area", area);
    f("layer", layer);
}

void WorldViewport::Apply() {
    // A layer outside 0 to 31 leaves all cameras as they are.
    if (!area || layer < 0 || layer > 31) return;
    const host::Vec4 rect = area->ViewportRect();
    for (host::Camera* camera : GetEngine().Cameras())
        if (camera->Draws(layer)) camera->rect = rect;
}

HOST_REGISTER_COMPONENT(WorldViewport);
