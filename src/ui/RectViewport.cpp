#include "ui/RectViewport.h"

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Platform.h"

void RectViewport::Describe(host::Fields& f) {
    f("camera", camera);
    f("area", area);
}

void RectViewport::Apply() {
    if (!camera || !area) return;
    const host::Platform& p = GetEngine().GetPlatform();
    const host::Vec2 screen(static_cast<float>(p.ScreenWidth()),
                            static_cast<float>(p.ScreenHeight()));
    if (screen.x <= 0 || screen.y <= 0) return;
    const host::Rect r = area->ScreenRect();
    const host::Vec2 min = r.min / screen, size = r.Size() / screen;
    camera->rect = {min.x, min.y, size.x, size.y};
}

HOST_REGISTER_COMPONENT(RectViewport);
