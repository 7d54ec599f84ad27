#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Sequence.h"

// The placement puzzles: the coin box takes the three coins one per press from the item list;
// the gear train, once both gears are fitted, turns and lights the hall.

// The coin box with the swinging lid.
class MetalBoxSetCoins : public host::Component {
    HOST_COMPONENT(MetalBoxSetCoins)
  public:
    host::Node* subcamera = nullptr;  // presses count only while it is shown
    host::Node* coin0 = nullptr;      // the placed coins, hidden until placed
    host::Node* coin1 = nullptr;
    host::Node* coin2 = nullptr;
    host::Node* lidTransform = nullptr;
    int iLBNumber = 0;  // the item-list slot in which the coins are selected

    void Describe(host::Fields& f) override;
    void Start() override;
    // Places the first held coin while the slot is selected; solves with the third.
    void SetCoin();

  private:
    host::Sequence Open();
    // The box opened: its node with all its children cannot be tapped any more.
    void PutOutOfReach();
};

// The simpler form of the coin box: the solve only sets the flag; a later press opens the lid.
class SetCoins : public host::Component {
    HOST_COMPONENT(SetCoins)
  public:
    host::Node* subcamera = nullptr;
    host::Node* coin0 = nullptr;
    host::Node* coin1 = nullptr;
    host::Node* coin2 = nullptr;
    host::Node* lidTransform = nullptr;
    bool Opened = false;  // in memory only

    void Describe(host::Fields& f) override;
    void Start() override;
    // As MetalBoxSetCoins::SetCoin with slot 2; a press that places nothing jolts the box.
    void SetCoin();
    // Once per scene load, on the solved box: "SE/putting1" and the lid open.
    void Open();
};

// The gear train behind the fuse box door.
class SetGears : public host::Component {
    HOST_COMPONENT(SetGears)
  public:
    std::vector<host::Node*> subCamera;  // 0 the gear view, 1 the view shown after the start

    void Describe(host::Fields& f) override;
    // The gears start turning and the hall is lit; started by the tap rule that fits the gears,
    // which has already switched the back button off.
    host::Sequence Lighting();
};

// Press feedback: the button node moves to the pressed position and back.
class ButtonDown : public host::Component {
    HOST_COMPONENT(ButtonDown)
  public:
    host::Node* button = nullptr;
    float x = 0, y = 0, z = 0;  // the pressed local position
    host::Node* myTransform = nullptr;
    host::Vec3 pos{0};   // pressed
    host::Vec3 upos{0};  // rest, taken when a press starts

    void Describe(host::Fields& f) override;
    void Down();
    void Up();
    // "SE/putting1" (pitch 3), down, and up again after 0.05 s.
    void Shake();
    // The same at pitch 2.
    void Shake2();
    void ShakeUp();

  private:
    void ShakeAt(float pitch);
};
