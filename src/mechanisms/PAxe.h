#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Sequence.h"

// The padlock that chains the pickaxe to the tool wall. Its result is put back by the item list
// on a restart (C_PAxe).
class PAxe : public host::Component {
    HOST_COMPONENT(PAxe)
  public:
    std::vector<host::Node*> subCamera;  // [0] the padlock close-up, [1] the wide view

    void Describe(host::Fields& f) override;
    host::Sequence Open();
};
