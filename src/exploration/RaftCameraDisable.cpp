#include "exploration/RaftCameraDisable.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"

HOST_REGISTER_COMPONENT(RaftCameraDisable);

void RaftCameraDisable::Describe(host::Fields& f) {
    f("raft", raft);
    f("pointLight", pointLight);
}

void RaftCameraDisable::OnDisable() {
    if (raft) raft->SetLocalPosition({0, -0.28f, -4});
    if (pointLight) pointLight->SetActive(false);
}
