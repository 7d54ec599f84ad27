#pragma once
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Physics.h"
#include "host/Sequence.h"
#include "host/UI.h"

// The raft put on the canal: the first ride carries the player through the dark tunnel; every
// later visit starts at the far end, dark or lit by the lantern.
class Raft : public host::Component {
    HOST_COMPONENT(Raft)
  public:
    host::Node* subCamera = nullptr;  // the raft's close-up
    host::Image* panel = nullptr;     // dark overlay of the tunnel
    host::Node* pointLight = nullptr;
    host::BoxCollider* p4Hint = nullptr;

    void Describe(host::Fields& f) override;
    // Keeps where the scene moors the raft: the slip it returns to after a ride.
    void Awake() override;
    void Go();
    host::Sequence GO1();
    // The lantern hangs in the tunnel: the passage is lit.
    void Lighting();
    // Back at the slip, as the scene placed it.
    void BackToSlip();

  private:
    void SetPanelAlpha(float alpha) const;
    host::Vec3 slip{0};
};
