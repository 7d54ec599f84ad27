#pragma once
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"

// A lock's key that gives under the finger: each counted press (wired after the lock's method in
// the key's press handler "up") jumps it by `travel` (local to its parent) and springs it back to
// where it rests. It moves only after the release, so the press and release meet the same key.
class PressDip : public host::Component {
    HOST_COMPONENT(PressDip)
  public:
    host::Vec3 travel{0, 0, 0.04f};

    void Describe(host::Fields& f) override;
    void Start() override;
    void Dip();

  private:
    host::Vec3 rest{};
};
