#pragma once
#include "host/Camera.h"
#include "host/Component.h"
#include "host/UI.h"

// Keeps a camera's viewport on a rectangle of the UI, so that what the camera draws and the
// buttons laid out over it share one layout on every screen shape (the item strip's models sit
// on their slot buttons, the item close-up fills its panel). Set when created and every frame.
class RectViewport : public host::Component {
    HOST_COMPONENT(RectViewport)
  public:
    host::Camera* camera = nullptr;
    host::RectTransform* area = nullptr;

    void Describe(host::Fields& f) override;
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};
