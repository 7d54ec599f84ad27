#pragma once
#include <vector>

#include "host/Component.h"
#include "host/UI.h"

// Takes canvases off the screen while its node is shown (the world's menu while the item
// close-up is open) and gives them back when it is hidden. Only the canvases' drawing and taps
// stop; their nodes, and whatever the game does with them, stay as they are.
class HiddenWhileShown : public host::Component {
    HOST_COMPONENT(HiddenWhileShown)
  public:
    std::vector<host::Canvas*> canvases;

    void Describe(host::Fields& f) override;
    void OnEnable() override { SetShown(false); }
    void OnDisable() override { SetShown(true); }

  private:
    void SetShown(bool shown);
};
