/*
 * Exchanges two nodes, hiding one and showing the other, but only while the close-up is active in
 * the hierarchy. Start looks up both colliders once. Update then ties them to that same close-up
 * every frame if colliderOff is set.
 */
#include "mechanisms/SwitchObject.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"
#include "host/Physics.h"

HOST_REGISTER_COMPONENT(SwitchObject);

namespace {
// Hides `from`, then shows `to`, while the close-up `view` is open.
void Switch(const host::Node* view, host::Node* from, host::Node* to) {
    if (!view || !view->ActiveInHierarchy()) return;
    if (from) from->SetActive(false);
    if (to) to->SetActive(true);
}
}  // namespace

void SwitchObject::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("A", A);
    f("B", B);
    f("colliderOff", colliderOff);
    f.Method("AtoB", [this] { AtoB(); });
    f.Method("BtoA", [this] { BtoA(); });
}

void SwitchObject::Start() {
    colliderA = A ? A->Get<host::Collider>() : nullptr;
    colliderB = B ? B->Get<host::Collider>() : nullptr;
}

void SwitchObject::Update() {
    // Without colliderOff the colliders are left as they are, and the test in Switch alone holds
    // back a swap.
    if (!colliderOff) return;
    const bool open = subCamera && subCamera->ActiveInHierarchy();
    if (colliderA) colliderA->SetEnabled(open);
    if (colliderB) colliderB->SetEnabled(open);
}

void SwitchObject::AtoB() {
    Switch(subCamera, A, B);
}
void SwitchObject::BtoA() {
    Switch(subCamera, B, A);
}
