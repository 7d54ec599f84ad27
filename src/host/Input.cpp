/*
 * Queue calls overwrite one pending state, which Latch publishes and then clears, except for the
 * position, which carries over.
 */
#include "host/Input.h"

namespace host {

void Input::QueuePointerDown(Vec2 p) {
    qDown = true;
    qPos = p;
}
void Input::QueuePointerUp(Vec2 p) {
    qUp = true;
    qPos = p;
}
void Input::QueuePointerMove(Vec2 p) {
    qPos = p;
}
void Input::QueueBackKey() {
    qBack = true;
}

void Input::Latch() {
    down = qDown;
    up = qUp;
    back = qBack;
    position = qPos;
    if (down) held = true;
    // Release is applied last, so a tap within one frame ends not held.
    if (up) held = false;
    qDown = qUp = qBack = false;
}

}  // namespace host
