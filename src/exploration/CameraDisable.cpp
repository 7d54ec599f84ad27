#include "exploration/CameraDisable.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"

HOST_REGISTER_COMPONENT(CameraDisable);

void CameraDisable::Describe(host::Fields& f) {
    f("enable", enable);
    f("disable", disable);
}

void CameraDisable::OnDisable() {
    for (host::Node* n : disable)
        if (n) n->SetActive(false);
    for (host::Node* n : enable)
        if (n) n->SetActive(true);
}
