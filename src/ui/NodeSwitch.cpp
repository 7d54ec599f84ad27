/*
 * Flips two lists of nodes in one call, which is also exposed by name among the fields.
 */
#include "ui/NodeSwitch.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"

void NodeSwitch::Describe(host::Fields& f) {
    f("show", show);
    f("hide", hide);
    f.Method("Switch", [this] { Switch(); });
}

void NodeSwitch::Switch() {
    for (host::Node* n : hide)
        if (n) n->SetActive(false);
    // Showing comes last, so a node in both lists ends up active.
    for (host::Node* n : show)
        if (n) n->SetActive(true);
}

HOST_REGISTER_COMPONENT(NodeSwitch);
