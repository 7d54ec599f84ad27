#pragma once
#include "host/Component.h"
#include "host/Math.h"
#include "host/UI.h"

// Closes the item close-up that the item list opens.
class ItemZoomCamera : public host::Component {
    HOST_COMPONENT(ItemZoomCamera)
  public:
    host::Node* itemZoomCamera = nullptr;
    host::Node* backButton = nullptr;
    host::Node* leftButton = nullptr;
    host::Node* rightButton = nullptr;
    host::Image* underButtonPanelB = nullptr;
    host::Color underButtonPanelBColor{1, 1, 1, 0.3137f};
    host::Text* itemText = nullptr;

    void Describe(host::Fields& f) override;
    // Takes the nodes of AwakeScript's three buttons.
    void Start() override;
    // The close-up's back button: "SE/PButton" (1, 1.3), no slot selected, close-up hidden, the
    // three buttons shown, the panel's colour back, the item text empty.
    void Back2();
};
