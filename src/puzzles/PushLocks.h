#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Physics.h"
#include "puzzles/LockPattern.h"

namespace host {
class Material;
class MeshRenderer;
}  // namespace host

// The push-button locks: each button is out or pushed in (or lit or dark); a press toggles one
// button. The lock solves when every button's state equals its answer entry.

// A button with two stored positions (0 out, 1 pushed in), of the panel type P. The press is
// taken at its end (Up), with no close-up check.
template <class P>
class TwoPositionButtonOf : public host::Component {
  public:
    host::Node* subCamera = nullptr;  // not consulted
    host::Node* button = nullptr;
    host::BoxCollider* Collider = nullptr;
    std::vector<host::Vec3> pos;  // 0 out, 1 pushed in
    bool push = false;
    P* Panel = nullptr;
    int num = 0;  // position in the panel's answer

    void Describe(host::Fields& f) override;
    // Solved: collider off; pushed in where the answer says so, else out.
    void Start() override;
    // "SE/Wood switch", the button moves to its other position, the panel's Clear.
    void Up();
};

class BoxFormPPanel;
class BoxFormPPanel4;
class BoxFormPPanel9;
class Push25Panel;

class BoxFormPButton : public TwoPositionButtonOf<BoxFormPPanel> {
    HOST_COMPONENT(BoxFormPButton)
};
class BoxFormPButton4 : public TwoPositionButtonOf<BoxFormPPanel4> {
    HOST_COMPONENT(BoxFormPButton4)
};

// A press-and-latch button: held down at (x, y, z) while pressed, latched at (x, Ly, z) or out at
// its rest position after each release.
class BoxFormPButton9 : public host::Component {
    HOST_COMPONENT(BoxFormPButton9)
  public:
    host::Node* subCamera = nullptr;  // not consulted
    host::Node* button = nullptr;
    host::BoxCollider* Collider = nullptr;
    float x = 0, y = 0, z = 0, Ly = 0;
    bool push = false;
    BoxFormPPanel9* Panel = nullptr;
    int num = 0;
    // Derived once before the first frame.
    host::Node* myTransform = nullptr;
    host::Vec3 pos{0};    // held down
    host::Vec3 upos{0};   // out
    host::Vec3 uposL{0};  // latched

    void Describe(host::Fields& f) override;
    void Start() override;
    void Down();
    void Up();

  private:
    void MoveTo(const host::Vec3& p);
};

// A button that is lit or dark.
class Push25Button : public host::Component {
    HOST_COMPONENT(Push25Button)
  public:
    host::Node* subCamera = nullptr;
    host::MeshRenderer* button = nullptr;
    host::BoxCollider* bc = nullptr;
    Push25Panel* panel = nullptr;
    bool on = false;

    void Describe(host::Fields& f) override;
    // Solved: collider off (the panel lights the answer).
    void Start() override;
    // While shown: "SE/button01a", lit becomes dark or dark lit, the panel's Clear.
    void P25Button();
};

// The slingshot box on the desk: its lid slides away and the close-up camera moves in.
class BoxFormPPanel : public locks::LockPanel {
    HOST_COMPONENT(BoxFormPPanel)
  public:
    host::Node* subcamera = nullptr;  // the close-up camera node, moved by the opening
    std::vector<bool> correctAnswer;  // true: pushed in
    std::vector<BoxFormPButton*> pushButtons;
    host::Node* lidTransform = nullptr;

    void Describe(host::Fields& f) override;
    void Start() override;
    bool CheckClearP() const;
    void Clear();
    void Open();

  private:
    host::Sequence SlideLidOpen();
};

// A button lock whose lid opens in one step 1 s after the solve.
template <class B>
class LidButtonPanelOf : public locks::LockPanel {
  public:
    locks::Pose openPose;
    std::vector<bool> correctAnswer;  // true: pushed in
    std::vector<B*> pushButtons;
    host::Node* lidTransform = nullptr;

    void Describe(host::Fields& f) override;
    void Start() override;
    bool CheckClearP() const;
    void Clear();
    void Open();
};

// Needs the painting lit and the letter flap turned.
class BoxFormPPanel4 : public LidButtonPanelOf<BoxFormPButton4> {
    HOST_COMPONENT(BoxFormPPanel4)
};

// Needs the basement drained.
class BoxFormPPanel9 : public LidButtonPanelOf<BoxFormPButton9> {
    HOST_COMPONENT(BoxFormPPanel9)
};

class Push25Panel : public locks::LockPanel {
    HOST_COMPONENT(Push25Panel)
  public:
    locks::Pose openPose;
    std::vector<bool> correctAnswer;  // true: lit
    std::vector<Push25Button*> push25Buttons;
    host::Material* on = nullptr;
    host::Material* off = nullptr;
    host::Node* lidTransform = nullptr;

    void Describe(host::Fields& f) override;
    // Solved: the lid open and the answer's buttons lit.
    void Start() override;
    bool CheckClear() const;
    void Clear();
    void Open();
};

extern template class TwoPositionButtonOf<BoxFormPPanel>;
extern template class TwoPositionButtonOf<BoxFormPPanel4>;
extern template class LidButtonPanelOf<BoxFormPButton4>;
extern template class LidButtonPanelOf<BoxFormPButton9>;
