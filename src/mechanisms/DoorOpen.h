#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Physics.h"

// The opening of the first door (Door1, after the worn key) and of the third door (Door3, after
// the bar pried its board off). Sits on the AwakeScript node; the tap rules start its sequences
// after they have set and saved the flags and locked the back button.
class DoorOpen : public host::Component {
    HOST_COMPONENT(DoorOpen)
  public:
    std::vector<host::Node*> door;           // [0] the first door, [1] the third door
    host::Vec3 rot{-90, 20, 0};              // an open door's local Euler angles (both doors)
    std::vector<host::Node*> subCamera;      // [0], [1] for Door1; [2], [3] for Door3
    std::vector<host::Collider*> colliders;  // [0] blocks taps while the first door swings

    void Describe(host::Fields& f) override;
    // Puts an opened door back in its open pose.
    void Start() override;

    host::Sequence Door1();
    host::Sequence Door3();
};
