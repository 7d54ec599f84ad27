/*
 * Receives the browser's mouse, touch and key events and feeds them to one pointer queue. Attach
 * registers static callbacks with this object as their user data, so it must stay at its address
 * while they are registered. Positions pass through FromCanvas before they are queued. A
 * callback's return value tells the browser whether the event was consumed, which suppresses its
 * default action.
 */
#include "web/WebInput.h"

#include <cstring>

namespace {
constexpr const char* kCanvas = "#canvas";
}  // namespace

host::Vec2 WebInput::FromCanvas(double x, double y) const {
    double cssWidth = 1, cssHeight = 1;
    int width = 1, height = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    // The canvas may have more pixels than its CSS size, and y is flipped. On a 1080 by 1920
    // canvas shown at 540 by 960, the point (100, 200) becomes (200, 1520).
    const double sx = width / cssWidth, sy = height / cssHeight;
    return {static_cast<float>(x * sx), static_cast<float>(height - y * sy)};
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    const host::Vec2 p = in.FromCanvas(e->targetX, e->targetY);
    // Moves go on whether or not a button is held, so they are handled before the button test.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        in.pointer.Pointer(PointerQueue::Kind::Move, p);
        return EM_FALSE;
    }
    if (e->button != 0) return EM_FALSE;
    in.pointer.Pointer(
        type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerQueue::Kind::Down : PointerQueue::Kind::Up, p);
    return EM_TRUE;
}

// Only the first finger down is the pointer, until it lifts. Handling the touch keeps the
// browser from also sending the mouse events it would make of it.
EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that merely rest on the screen during this event.
        if (!t.isChanged) continue;
        const host::Vec2 p = in.FromCanvas(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (in.fingerDown) continue;
            in.fingerDown = true;
            in.finger = t.identifier;
            in.pointer.Pointer(PointerQueue::Kind::Down, p);
        } else if (in.fingerDown && t.identifier == in.finger) {
            // A cancelled touch counts as a lift too, so the pointer does not stay down when the
            // browser takes the touch away.
            const bool lifted = type != EMSCRIPTEN_EVENT_TOUCHMOVE;
            if (lifted) in.fingerDown = false;
            in.pointer.Pointer(lifted ? PointerQueue::Kind::Up : PointerQueue::Kind::Move, p);
        }
    }
    return EM_TRUE;
}

EM_BOOL WebInput::OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    // Holding the key sends repeats, which must not go back several times.
    if (std::strcmp(e->key, "Escape") != 0 || e->repeat) return EM_FALSE;
    static_cast<WebInput*>(self)->Back();
    return EM_TRUE;
}

void WebInput::Attach() {
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    // Keys are taken from the window because a canvas gets them only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}
