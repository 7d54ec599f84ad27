#pragma once
#include "host/Math.h"

namespace host {
class Input;
}
class UiRenderer;

// A short ring that grows and fades where the pointer went down, so that every tap is seen,
// also one on nothing that answers it.
class TapRipple {
  public:
    static constexpr double kSeconds = 0.35;

    // Called after each engine step: remembers a press of this step and when it happened.
    void Note(const host::Input& input, double time);
    // Draws the ring while it lasts; `scale` is screen pixels per reference-layout pixel.
    void Draw(UiRenderer& ui, double time, float scale) const;

  private:
    host::Vec2 at{0};
    double since = -1;
};
