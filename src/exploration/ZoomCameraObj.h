#pragma once
#include "host/Component.h"
#include "host/UI.h"

// Opens a first-tier close-up from the main view. The main view's objects call Zoom or Zoom2
// from the scene; the main view's own tap calls Zoom on "Door1" or its child "Quad".
class ZoomCameraObj : public host::Component {
    HOST_COMPONENT(ZoomCameraObj)
  public:
    host::Node* subcamera = nullptr;
    host::Node* maincamera = nullptr;
    host::Button* leftButton = nullptr;
    host::Button* rightButton = nullptr;
    host::Button* backButton = nullptr;

    void Describe(host::Fields& f) override;
    // Takes the main camera and the buttons from AwakeScript; hides subcamera.
    void Start() override;
    // Opens subcamera unless it is shown already or the main view is hidden.
    void Zoom();
    // Opens subcamera unless it is shown already (also over another close-up).
    void Zoom2();

  private:
    void Open();
};
