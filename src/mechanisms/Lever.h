#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Physics.h"
#include "host/Sequence.h"

// The rusty lever beside the hidden door: oiled, it goes down and lifts the slab of the wall;
// dry, it only rattles.
class Lever : public host::Component {
    HOST_COMPONENT(Lever)
  public:
    std::vector<host::Node*> subCamera;  // [0] the lever close-up, [1] the wide view
    std::vector<host::Node*> obj;        // [0] the lever, [1] the slab it lifts
    host::MeshCollider* block = nullptr;
    host::BoxCollider* box = nullptr;  // the lever's own collider

    void Describe(host::Fields& f) override;
    // Restores the lever down and the slab up when C_Lever is set.
    void Start() override;
    host::Sequence Open();
    // The lever is stuck: a short rattle, after which it can be tried again.
    host::Sequence No();

  private:
    host::Node* Part(size_t i) const { return i < obj.size() ? obj[i] : nullptr; }
};
