#pragma once
#include <functional>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Physics.h"
#include "puzzles/LockPattern.h"

// The order locks: a few buttons (arrows, pictures) pressed in one fixed order. A step counter,
// kept in memory only, follows the lock's step table: a right press advances it, a wrong one
// sets it back, and the last press of the sequence solves the lock.

// Three buttons: left, centre, right, right, centre, once the first door is open.
class BoxFormOPanel : public locks::LockPanel {
    HOST_COMPONENT(BoxFormOPanel)
  public:
    locks::Pose openPose;
    host::Node* subCamera = nullptr;  // not consulted
    host::BoxCollider* L = nullptr;
    host::BoxCollider* C = nullptr;
    host::BoxCollider* R = nullptr;
    host::Node* lidTransform = nullptr;
    int count = 0;

    void Describe(host::Fields& f) override;
    void Start() override;
    void LeftButton();
    void CenterButton();
    void RightButton();
    void Open();

  private:
    void Press(int button);
};

// Five buttons in the order 0, 1, 2, 3, 4; the drawer slides out.
class BoxFormOPanel5 : public locks::LockPanel {
    HOST_COMPONENT(BoxFormOPanel5)
  public:
    host::Node* subCamera = nullptr;  // not consulted
    host::BoxCollider* B0 = nullptr;
    host::BoxCollider* B1 = nullptr;
    host::BoxCollider* B2 = nullptr;
    host::BoxCollider* B3 = nullptr;
    host::BoxCollider* B4 = nullptr;
    host::Node* drawer = nullptr;  // carries a box collider
    host::Vec3 openPosition{0};    // the drawer's local position once open
    int count = 0;

    void Describe(host::Fields& f) override;
    void Start() override;
    void Button0();
    void Button1();
    void Button2();
    void Button3();
    void Button4();
    void Open();

  private:
    void Press(int button);
    std::vector<host::Collider*> Buttons() const;
};

// The wall safe: two arrows, left, left, right, right, left, right, once the lamp is fitted.
// Every press spins the dial once; the safe's own node swings open.
class Order2 : public locks::LockPanel {
    HOST_COMPONENT(Order2)
  public:
    host::Node* subCamera = nullptr;  // presses count only while it is shown
    host::Node* rotObj = nullptr;     // spins on every press
    int num = 0;
    host::Node* rightArrow = nullptr;
    host::Node* leftArrow = nullptr;

    void Describe(host::Fields& f) override;
    void Start() override;
    void Right();
    void Left();
    void Open();

  private:
    static constexpr double kSpinSeconds = 0.8;
    void Press(int arrow);
    void SpinThird(host::Quat rest, float sign, int third, std::function<void()> done);
    void Spun(int arrow);
    void SetArrowsLayer(int layer);
};

// Four hanging pictures: upper-left, lower-left, lower-right, upper-right, lower-left,
// upper-left. Solving makes picture1 tappable.
class Order6 : public locks::LockPanel {
    HOST_COMPONENT(Order6)
  public:
    host::BoxCollider* UL = nullptr;
    host::BoxCollider* UR = nullptr;
    host::BoxCollider* LL = nullptr;
    host::BoxCollider* LR = nullptr;
    host::Node* picture1 = nullptr;
    int count = 0;

    void Describe(host::Fields& f) override;
    void Start() override;
    void UL0();
    void UR1();
    void LL2();
    void LR3();
    void Open();

  private:
    void Press(int picture);
    // The pictures untappable, picture1 tappable.
    void RevealPicture1();
};

// The tilt of a hanging picture when it is pressed.
class Order6Rotation : public host::Component {
    HOST_COMPONENT(Order6Rotation)
  public:
    host::Node* paint = nullptr;
    float z = 0;  // the tilt about z
    host::Node* paintTransform = nullptr;
    host::Vec3 pos{0};   // tilted local Euler angles
    host::Vec3 upos{0};  // resting local Euler angles

    void Describe(host::Fields& f) override;
    void Start() override;
    // "SE/putting1" (pitch 3), tilted for 0.05 s.
    void Shake();
    void ShakeUp();
};

// The older, polling form of the three-button lock: left, centre, right, left, centre.
class OrderPanel : public host::Component {
    HOST_COMPONENT(OrderPanel)
  public:
    host::Node* subCamera = nullptr;
    host::CapsuleCollider* L = nullptr;
    host::CapsuleCollider* C = nullptr;
    host::CapsuleCollider* R = nullptr;
    // Entry k set: the first k + 1 presses are done (at most one entry is set).
    std::vector<bool> count = std::vector<bool>(4, false);

    void Describe(host::Fields& f) override;
    // The buttons' colliders are on exactly while the close-up is shown and C_Order is false.
    void Update() override;
    void LeftButton();
    void CenterButton();
    void RightButton();

  private:
    void Press(int button);
};
