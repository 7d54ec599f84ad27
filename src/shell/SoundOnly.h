#pragma once
#include "host/Component.h"
#include "host/Fields.h"

// The click sound for buttons that have no other work, and the swipe sound.
class SoundOnly : public host::Component {
    HOST_COMPONENT(SoundOnly)
  public:
    void Describe(host::Fields& f) override;
    // "SE/PButton" (volume rate 1, pitch 1.3).
    void UIClick();
    // "SE/Swipe" (volume rate 0.2, pitch 5).
    void Swipe();
};
