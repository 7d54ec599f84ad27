#pragma once
#include "host/Math.h"

namespace host {

// Pointer and key input, latched once per frame. Positions are screen pixels with the origin at
// the lower-left corner (y up), as the cameras and the UI use them.
class Input {
  public:
    // --- fed by a frontend or the driver between frames
    void QueuePointerDown(Vec2 screenPos);
    void QueuePointerUp(Vec2 screenPos);
    void QueuePointerMove(Vec2 screenPos);
    void QueueBackKey();

    // --- read by the game during a frame
    bool PointerDown() const { return down; }  // went down this frame
    bool PointerUp() const { return up; }      // was released this frame
    bool PointerHeld() const { return held; }
    Vec2 PointerPosition() const { return position; }
    bool BackKeyDown() const { return back; }

    // Engine: makes the queued input this frame's input.
    void Latch();

  private:
    bool qDown = false, qUp = false, qBack = false;
    Vec2 qPos{0};
    bool down = false, up = false, held = false, back = false;
    Vec2 position{0};
};

}  // namespace host
