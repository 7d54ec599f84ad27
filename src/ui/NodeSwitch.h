#pragma once
#include <vector>

#include "host/Component.h"

// What a scene button does that needs no game logic: shows some nodes and hides others
// (closing a viewer and bringing the menu back, hiding a dialog's question while an ad loads).
class NodeSwitch : public host::Component {
    HOST_COMPONENT(NodeSwitch)
  public:
    std::vector<host::Node*> show;
    std::vector<host::Node*> hide;

    void Describe(host::Fields& f) override;
    // Hides the nodes of `hide`, then shows those of `show`.
    void Switch();
};
