/*
 * Runs two independent steps from OnDisable: an absent raft node or Raft component skips
 * BackToSlip alone, and a null pointLight skips the hiding alone.
 */
#include "exploration/RaftCameraDisable.h"

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"
#include "mechanisms/Raft.h"

HOST_REGISTER_COMPONENT(RaftCameraDisable);

void RaftCameraDisable::Describe(host::Fields& f) {
    f("raft", raft);
    f("pointLight", pointLight);
}

void RaftCameraDisable::OnDisable() {
    if (Raft* r = raft ? raft->Get<Raft>() : nullptr) r->BackToSlip();
    if (pointLight) pointLight->SetActive(false);
}
