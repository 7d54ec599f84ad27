#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Physics.h"

// While its node is active, the colliders of OnOn are enabled and those of OnOff disabled; the
// other way round while it is inactive.
class OnEnableCollider : public host::Component {
    HOST_COMPONENT(OnEnableCollider)
  public:
    std::vector<host::Collider*> OnOn;
    std::vector<host::Collider*> OnOff;

    void Describe(host::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(bool active);
};
