#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Physics.h"
#include "puzzles/LockPattern.h"

namespace host {
class Text;
}

// The number locks: a box, drawer or case whose dials each show one digit, 0 to 9. A press
// advances one dial by one digit. Unlike the colour dials, a digit turns even while its close-up
// is hidden; only the click is left out.

constexpr int kDigitCount = 10;
// The wheel of a case dial shows digit n at the local Euler angles (90 - 36 n, 0, 0).
host::Vec3 WheelAngles(int digit);

// A digit dial with a text of the panel type P.
template <class P>
class DigitDialOf : public host::Component {
  public:
    host::Node* subCamera = nullptr;
    host::Text* numberText = nullptr;
    host::BoxCollider* Collider = nullptr;
    int number = 0;
    P* Panel = nullptr;
    int num = 0;  // position in the panel's answer

    void Describe(host::Fields& f) override;
    // Solved: collider off and the answer digit shown.
    void Start() override;
    // The press: "SE/PButton" while shown, the next digit, the panel's Clear.
    void ChangeNumber();
};

class BoxFormNPanel;
class BoxFormNPanel1;
class BoxFormNPanel2;

class BoxFormNDial : public DigitDialOf<BoxFormNPanel> {
    HOST_COMPONENT(BoxFormNDial)
};
class BoxFormNDial1 : public DigitDialOf<BoxFormNPanel1> {
    HOST_COMPONENT(BoxFormNDial1)
};

// A digit wheel of the case.
class BoxFormNDial2 : public host::Component {
    HOST_COMPONENT(BoxFormNDial2)
  public:
    host::Node* subCamera = nullptr;
    host::Node* dial = nullptr;        // the wheel
    host::Text* numberText = nullptr;  // the digit read on the wheel's face
    host::BoxCollider* Collider = nullptr;
    int number = 0;
    BoxFormNPanel2* Panel = nullptr;
    int num = 0;

    void Describe(host::Fields& f) override;
    void Start() override;
    // The press: "SE/click_1" (pitch 2) while shown, the next digit, the wheel turned at once and
    // its digit shown.
    void ChangeNumber();
};

// The drawer lock: the drawer slides out in a timed sequence.
class BoxFormNPanel : public locks::LockPanel {
    HOST_COMPONENT(BoxFormNPanel)
  public:
    std::vector<int> correctAnswer;
    std::vector<BoxFormNDial*> numberDials;
    host::Node* drawer = nullptr;  // carries a box collider
    host::Vec3 openPosition{0};    // the drawer's local position once open

    void Describe(host::Fields& f) override;
    void Start() override;
    bool CheckClearN() const;
    void Clear();
    void Open();
};

// The case lock: it opens in a second close-up from which the opening is watched.
class BoxFormNPanel2 : public locks::LockPanel {
    HOST_COMPONENT(BoxFormNPanel2)
  public:
    std::vector<host::Node*> subcamera;  // 0 the dial view, 1 the view of the opening
    std::vector<int> correctAnswer;
    std::vector<BoxFormNDial2*> numberDials;
    host::Node* lidTransform = nullptr;
    host::MeshCollider* block = nullptr;  // shields the case while it opens

    void Describe(host::Fields& f) override;
    void Start() override;
    bool CheckClearN() const;
    void Clear();
    void Open();

  private:
    host::Sequence OpenCase();
};

// The lid lock by the hearth: it needs the three clues uncovered first.
class BoxFormNPanel1 : public locks::LockPanel {
    HOST_COMPONENT(BoxFormNPanel1)
  public:
    locks::Pose openPose;
    std::vector<int> correctAnswer;
    std::vector<BoxFormNDial1*> numberDials;
    host::Node* lidTransform = nullptr;

    void Describe(host::Fields& f) override;
    void Start() override;
    bool CheckClearN() const;
    void Clear();
    void Open();
};

// The older, polling form of the drawer lock.
class NumberDial : public host::Component {
    HOST_COMPONENT(NumberDial)
  public:
    host::Node* subCamera = nullptr;
    host::Text* numberText = nullptr;
    host::BoxCollider* Collider = nullptr;
    int number = 0;

    void Describe(host::Fields& f) override;
    // The collider is on exactly while the close-up is shown and C_Number is false.
    void Update() override;
    void ChangeNumber();
};

class NumberPanel : public host::Component {
    HOST_COMPONENT(NumberPanel)
  public:
    std::vector<int> correctAnswer;
    std::vector<NumberDial*> numberDials;

    void Describe(host::Fields& f) override;
    // Solves itself as soon as the dials match: its node glides away.
    void Update() override;
};

extern template class DigitDialOf<BoxFormNPanel>;
extern template class DigitDialOf<BoxFormNPanel1>;
