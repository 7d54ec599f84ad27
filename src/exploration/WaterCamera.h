#pragma once
#include "host/Component.h"

// On a close-up camera node that looks at water: the rippling loop plays while the node is
// active.
class WaterCamera : public host::Component {
    HOST_COMPONENT(WaterCamera)
  public:
    static constexpr const char* kRipple = "SE/Water-rippling-02_Cut";
    void OnEnable() override;
    void OnDisable() override;
};
