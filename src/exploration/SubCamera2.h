#pragma once
#include <span>

#include "exploration/CloseUpController.h"
#include "exploration/TapRule.h"

// Controller of a second-tier close-up: a camera node opened over another close-up by a tap.
// Every second-tier camera shares one rule table (SubCamera2Rules.cpp).
class SubCamera2 : public CloseUpController {
    HOST_COMPONENT(SubCamera2)
  public:
    host::Node* subcamera = nullptr;  // the close-up this one opens from and returns to
    host::Camera* subcamera2Ray = nullptr;

    void Describe(host::Fields& f) override;
    // Hides its own node (unless a Zoom already opened it) and takes the shared references.
    void Start() override;
    void SearchRoom() override;
    // "SE/PButton" (1, 1.3); hides this close-up and shows subcamera.
    void Back() override;
    // Opens this close-up when it is hidden and subcamera is shown: "SE/PButton" (0.5, 0.5),
    // hides subcamera, shows this node. Otherwise nothing.
    void Zoom();
    // The take-item step on the tapped node.
    void Item();
    // The barrel strike, n = 4 or 5.
    void Barrels(int n);

    // The timed sequences of the second tier, each started by one rule (SubCamera2Rules.cpp).
    host::Sequence WoodenWall();
    host::Sequence NFBucket();
    host::Sequence Snake();
    host::Sequence Bridge();
    host::Sequence FuseBox();

    // The second-tier rule table (SubCamera2Rules.cpp).
    static std::span<const TapRule<SubCamera2>> Rules();

  protected:
    host::Node* View() const override { return GetNode(); }
    host::Camera* RayCamera() const override { return subcamera2Ray; }
};
