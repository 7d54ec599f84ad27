/*
 * Keeps the latest pointer press, which replaces a ring still running, and derives the ring's size
 * and opacity from its age alone.
 */
#include "desktop/TapRipple.h"

#include "desktop/UiRenderer.h"
#include "host/Input.h"

void TapRipple::Note(const host::Input& input, double time) {
    if (!input.PointerDown()) return;
    at = input.PointerPosition();
    since = time;
}

void TapRipple::Draw(UiRenderer& ui, double time, float scale) const {
    if (since < 0 || time < since || time > since + kSeconds) return;
    // Halfway, at 0.175 seconds, t is 0.5, the radius 68 and the alpha 0.425.
    const float t = static_cast<float>((time - since) / kSeconds);
    const float radius = (36 + 64 * t) * scale;  // reference-layout pixels, growing
    const host::Vec2 r{radius, radius};
    ui.DrawPicture({at - r, at + r}, "marker", {1, 1, 1, 0.85f * (1 - t)});
}
