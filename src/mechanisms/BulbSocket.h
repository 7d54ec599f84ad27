#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Physics.h"
#include "host/Sequence.h"

// The empty lamp socket above the wall safe: with the bulb screwed in, the view widens to the
// lit lamp.
class BulbSocket : public host::Component {
    HOST_COMPONENT(BulbSocket)
  public:
    std::vector<host::Node*> subCamera;  // [0] the socket close-up, [1] the lit lamp
    host::MeshCollider* block = nullptr;

    void Describe(host::Fields& f) override;
    host::Sequence SetLightBulb();
};
