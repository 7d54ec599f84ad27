#pragma once
#include <vector>

#include "host/Component.h"

// On a close-up camera node: when the node becomes inactive, hides every node of `disable`, then
// shows every node of `enable`.
class CameraDisable : public host::Component {
    HOST_COMPONENT(CameraDisable)
  public:
    std::vector<host::Node*> enable;
    std::vector<host::Node*> disable;

    void Describe(host::Fields& f) override;
    void OnDisable() override;
};
