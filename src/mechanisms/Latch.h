#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Physics.h"
#include "host/Sequence.h"

// The latch inside room 5, reached through the passage window: slid back, it lets the room's
// door swing open.
class Latch : public host::Component {
    HOST_COMPONENT(Latch)
  public:
    std::vector<host::Node*> subCamera;  // [0] the latch close-up, [1] the wide view
    host::MeshCollider* block = nullptr;
    std::vector<host::Node*> transforms;  // [0] the latch bolt, [1] the door
    host::Node* cameraCollider = nullptr;

    void Describe(host::Fields& f) override;
    // Restores the open latch and door when C_R5DL is set.
    void Start() override;
    host::Sequence Open();

  private:
    host::Node* Part(size_t i) const { return i < transforms.size() ? transforms[i] : nullptr; }
};
