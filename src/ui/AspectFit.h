#pragma once
#include "host/Component.h"
#include "host/UI.h"

// Sizes its node's rectangle (anchored at a point) to a fixed aspect (width : height), as wide as
// its parent allows less a margin at each side, and no wider than maxWidth: the item strip stays a
// row of five squares inside the safe area of any screen. Set when created and every frame.
class AspectFit : public host::Component {
    HOST_COMPONENT(AspectFit)
  public:
    float aspect = 1;
    float margin = 0;
    float maxWidth = 1080;

    void Describe(host::Fields& f) override;
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};
