#pragma once
#include "host/Component.h"

// Starts the mobile ads SDK when its scene starts.
class AdsStartup : public host::Component {
    HOST_COMPONENT(AdsStartup)
  public:
    void Start() override;
};
