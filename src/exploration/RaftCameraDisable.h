#pragma once
#include "host/Component.h"

// On the raft's close-up camera node: when the node becomes inactive, the raft is put back at the
// slip and its point light hidden.
class RaftCameraDisable : public host::Component {
    HOST_COMPONENT(RaftCameraDisable)
  public:
    host::Node* raft = nullptr;
    host::Node* pointLight = nullptr;

    void Describe(host::Fields& f) override;
    void OnDisable() override;
};
