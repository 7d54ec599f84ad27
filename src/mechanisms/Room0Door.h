#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Physics.h"
#include "host/Sequence.h"

// The door of room 0 behind the snake's chain lock. Its result (lock gone, door open) is put
// back by the item list on a restart.
class Room0Door : public host::Component {
    HOST_COMPONENT(Room0Door)
  public:
    std::vector<host::Node*> subcamera;  // [0] the lock's close-up, [1] the wide view
    host::MeshCollider* block = nullptr;

    void Describe(host::Fields& f) override;
    host::Sequence Open();
};
