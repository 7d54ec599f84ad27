#pragma once
#include "host/Component.h"
#include "host/Physics.h"

// An object with two looks, A and B, that taps switch between while its close-up is open. With
// colliderOff, the two looks are tappable only while that close-up is open.
class SwitchObject : public host::Component {
    HOST_COMPONENT(SwitchObject)
  public:
    host::Node* subCamera = nullptr;
    host::Node* A = nullptr;
    host::Node* B = nullptr;
    bool colliderOff = false;
    host::Collider* colliderA = nullptr;  // filled once before the first frame
    host::Collider* colliderB = nullptr;

    void Describe(host::Fields& f) override;
    void Start() override;
    void Update() override;
    void AtoB();
    void BtoA();
};
