#pragma once
#include <vector>

#include "host/Component.h"

// While its node is active, the nodes of OnOn are shown and those of OnOff hidden; the other way
// round while it is inactive.
class OnEnableObject : public host::Component {
    HOST_COMPONENT(OnEnableObject)
  public:
    std::vector<host::Node*> OnOn;
    std::vector<host::Node*> OnOff;

    void Describe(host::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply(bool active);
};
