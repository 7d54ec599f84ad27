/*
 * Recomputes a rectangle's size from its parent's width, so a new screen shape carries through at
 * the next update.
 */
#include "ui/AspectFit.h"

#include <algorithm>

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"

void AspectFit::Describe(host::Fields& f) {
    f("aspect", aspect);
    f("margin", margin);
    f("maxWidth", maxWidth);
}

void AspectFit::Apply() {
    auto* rect = N().Get<host::RectTransform>();
    host::Node* parent = N().Parent();
    if (!rect || !parent || aspect <= 0) return;
    const host::Canvas* canvas = parent->Get<host::Canvas>();
    const auto* parentRect = parent->Get<host::RectTransform>();
    const float room = canvas       ? canvas->LayoutArea().Size().x
                       : parentRect ? parentRect->LayoutRect().Size().x
                                    : 0;
    // The outer max stops margins wider than the parent from giving a negative size. With room
    // 1000, margin 20, maxWidth 1080 and aspect 5, the width is 960 and the height 192.
    const float width = std::max(0.0f, std::min(maxWidth, room - 2 * margin));
    rect->sizeDelta = {width, width / aspect};
}

HOST_REGISTER_COMPONENT(AspectFit);
