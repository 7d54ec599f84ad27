#pragma once
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Sequence.h"

// The metal part stuck in the drain grate: it rattles twice, then comes loose into the item
// list. Its result is put back by the item list on a restart (C_Ladder0).
class Ladder0 : public host::Component {
    HOST_COMPONENT(Ladder0)
  public:
    host::Node* ladder0a = nullptr;  // the falling copy shown while it comes loose

    void Describe(host::Fields& f) override;
    host::Sequence Get();

  private:
    // Shakes the grate (the parent of this node) out and back.
    void Shake() const;
};
