/*
 * Ties two lists of colliders to this node's own state, with both events going through Apply.
 */
#include "mechanisms/OnEnableCollider.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Physics.h"

HOST_REGISTER_COMPONENT(OnEnableCollider);

void OnEnableCollider::Describe(host::Fields& f) {
    f("OnOn", OnOn);
    f("OnOff", OnOff);
}

void OnEnableCollider::OnEnable() {
    Apply(true);
}
void OnEnableCollider::OnDisable() {
    Apply(false);
}

void OnEnableCollider::Apply(bool active) {
    for (host::Collider* c : OnOn)
        if (c) c->SetEnabled(active);
    // Runs second, so a collider found in both lists ends up in the OnOff state.
    for (host::Collider* c : OnOff)
        if (c) c->SetEnabled(!active);
}
