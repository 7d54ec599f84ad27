#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Renderables.h"
#include "host/Sequence.h"

// The candle in the mill's niche: lit with the matches, its flame burns through the cord that
// holds the lantern cabinet's door, which then swings open.
class Candle : public host::Component {
    HOST_COMPONENT(Candle)
  public:
    std::vector<host::Node*> subCamera;  // [0] the candle close-up, [1] the cabinet
    host::ParticleEffect* fire = nullptr;
    host::Light* light0 = nullptr;
    host::Node* door = nullptr;  // the cabinet's door

    void Describe(host::Fields& f) override;
    // Restores the burnt candle and the open door when C_LanternDoor is set.
    void Start() override;
    host::Sequence Fire();
};
