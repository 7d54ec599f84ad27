#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Physics.h"
#include "host/Sequence.h"

// The padlocked iron door of the yard. Once open, the way into room 6 (r6camera) can be tapped
// and the padlock's close-up can no longer be opened.
class PDoor : public host::Component {
    HOST_COMPONENT(PDoor)
  public:
    std::vector<host::Node*> subCamera;  // [0] the padlock close-up, [1] the wide view
    host::MeshCollider* block = nullptr;
    host::Node* door = nullptr;
    host::MeshCollider* r6camera = nullptr;
    host::Node* cameraCollider = nullptr;

    void Describe(host::Fields& f) override;
    // Restores the open door when C_PDoor is set.
    void Start() override;
    host::Sequence Open();

  private:
    // What the open door leaves behind: room 6 reachable, the padlock out of reach.
    void Opened();
};
