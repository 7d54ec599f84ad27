#pragma once
#include <span>

#include "exploration/CloseUpController.h"
#include "exploration/TapRule.h"
#include "host/UI.h"

// Controller of a first-tier close-up (one opened straight from the main view). Its tap rules are
// the first-tier table (SubCameraControllerRules.cpp); Back returns to the main view.
class SubCameraController : public CloseUpController {
    HOST_COMPONENT(SubCameraController)
  public:
    host::Node* maincamera = nullptr;
    host::Node* subcamera = nullptr;
    host::Camera* subcameraRay = nullptr;
    host::Button* leftButton = nullptr;
    host::Button* rightButton = nullptr;
    host::Button* backButton = nullptr;

    void Describe(host::Fields& f) override;
    void Start() override;
    void SearchRoom() override;
    // "SE/PButton" (1, 1.3); hides this close-up, shows the main view, turn buttons on, back off.
    void Back() override;

    // The first-tier rule table.
    static std::span<const TapRule<SubCameraController>> Rules();

  protected:
    host::Node* View() const override { return subcamera; }
    host::Camera* RayCamera() const override { return subcameraRay; }
};
