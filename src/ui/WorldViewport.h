#pragma once
#include "host/Component.h"
#include "host/UI.h"

// Keeps the world's cameras (those that draw `layer`) inside a rectangle of the UI: the screen
// above the item strip, so that nothing the player should see lies under the strip. Set when
// created and every frame, for every camera of the loaded scenes.
class WorldViewport : public host::Component {
    HOST_COMPONENT(WorldViewport)
  public:
    host::RectTransform* area = nullptr;
    int layer = 0;

    void Describe(host::Fields& f) override;
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};
