#pragma once
#include <span>

#include "exploration/CloseUpController.h"
#include "exploration/TapRule.h"

// Controller of a third-tier close-up, opened from a second-tier one (or, the hall, from another
// third-tier one). Every third-tier camera shares one rule table (SubCamera3Rules.cpp).
class SubCamera3 : public CloseUpController {
    HOST_COMPONENT(SubCamera3)
  public:
    host::Node* subcamera2 = nullptr;  // the close-up this one opens from and returns to
    host::Camera* subcamera3Ray = nullptr;
    host::Node* sGO = nullptr;  // a node remembered by a rule for its delayed step

    void Describe(host::Fields& f) override;
    // Hides its own node (unless a Zoom already opened it) and takes the shared references.
    void Start() override;
    void SearchRoom() override;
    // The hall camera ("HallCamera") first switches the item list's directionalLight off; then
    // "SE/PButton" (1, 1.3), hides this close-up and shows subcamera2.
    void Back() override;
    // As SubCamera2::Zoom, opening from subcamera2.
    void Zoom();
    // Shows this close-up when it is hidden ("SE/PButton" (0.5, 0.5)); subcamera2 stays shown.
    void Zoom2();
    // The take-item step on the tapped node.
    void Item();
    // The barrel strike, n = 0 to 3.
    void Barrels(int n);

    // Delayed steps and timed sequences of the third tier (SubCamera3Rules.cpp).
    void Flour();
    void Ladder2();
    void ButtonLid();
    host::Sequence Lantern();
    host::Sequence Mesh();

    // The third-tier rule table (SubCamera3Rules.cpp).
    static std::span<const TapRule<SubCamera3>> Rules();

  protected:
    host::Node* View() const override { return GetNode(); }
    host::Camera* RayCamera() const override { return subcamera3Ray; }
};
