/*
 * Shows one list of nodes and hides another as this node is switched on, and reverses that when it
 * is switched off.
 */
#include "mechanisms/OnEnableObject.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"

HOST_REGISTER_COMPONENT(OnEnableObject);

void OnEnableObject::Describe(host::Fields& f) {
    f("OnOn", OnOn);
    f("OnOff", OnOff);
}

void OnEnableObject::OnEnable() {
    Apply(true);
}
void OnEnableObject::OnDisable() {
    Apply(false);
}

void OnEnableObject::Apply(bool active) {
    for (host::Node* n : OnOn)
        if (n) n->SetActive(active);
    // A node in both lists follows this loop.
    for (host::Node* n : OnOff)
        if (n) n->SetActive(!active);
}
