#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Physics.h"
#include "host/Sequence.h"

// The red button of the hall console: pressed, it drains the water of the stair pit and of the
// canal, which uncovers the basement, the canal bed and the handle lying in it.
class RedButton : public host::Component {
    HOST_COMPONENT(RedButton)
  public:
    std::vector<host::Node*> subCamera;  // [0] the button, [1] the pit, [2] the canal bed
    host::Node* water = nullptr;         // the water surface of the pit
    host::MeshCollider* block = nullptr;
    std::vector<host::Node*> room0Object;  // the five objects of the drained canal

    void Describe(host::Fields& f) override;
    // Restores the drained state when C_Dewater is set.
    void Start() override;
    host::Sequence Dewater();

  private:
    host::Node* Object(size_t i) const;
    // The canal's water gone: its edge and spring out of play, its surface hidden, the bed open.
    void DrainCanal() const;
    // The last object of the drained canal becomes tappable.
    void OpenLastObject() const;
};
