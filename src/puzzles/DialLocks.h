#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Physics.h"
#include "puzzles/LockPattern.h"

namespace host {
class Text;
}

// Three more dial locks: sliding knobs with four stops, turning handles with four orientations
// (the game's last lock) and letter dials.

class PositionPanel;
class RotationPanel;
class CharacterInputPanel;

// A sliding knob with four stops; its node carries a box collider. No close-up check.
class PositionDial : public host::Component {
    HOST_COMPONENT(PositionDial)
  public:
    PositionPanel* positionPanel = nullptr;
    int number = 0;                // the stop, 0 to 3
    host::Node* button = nullptr;  // the knob
    std::vector<host::Vec3> vector3 = std::vector<host::Vec3>(4, host::Vec3(0));  // per stop
    int num = 0;  // position in the panel's answer

    void Describe(host::Fields& f) override;
    void Start() override;
    // Unless solved: "SE/Wood switch" (pitch 1.2), the next stop, the panel's Clear.
    void Move();

  private:
    void ShowStop(int stop);
};

class PositionPanel : public locks::LockPanel {
    HOST_COMPONENT(PositionPanel)
  public:
    std::vector<int> correctAnswer;
    std::vector<PositionDial*> positionDials;
    host::Node* drawer = nullptr;  // carries a box collider
    host::Vec3 openPosition{0};    // the drawer's local position once open

    void Describe(host::Fields& f) override;
    void Start() override;
    bool CheckClearN() const;
    void Clear();
    void Open();
};

// A turning handle with four orientations.
class RotationDial : public host::Component {
    HOST_COMPONENT(RotationDial)
  public:
    host::Node* subCamera = nullptr;  // presses count only while it is shown
    host::BoxCollider* boxCollider = nullptr;
    int rot = 0;  // the orientation, 0 to 3
    RotationPanel* panel = nullptr;
    host::Node* rotObject = nullptr;  // what turns
    int num = 0;                      // not read
    std::vector<host::Vec3> angle;    // local Euler angles per orientation

    void Describe(host::Fields& f) override;
    // The next orientation at once, "SE/Metal On Switch" (pitch 1.5), the panel's Clear.
    void Rot();
};

// The hatch: the last lock. It records nothing; solving it rises through the hatch into the
// game clear.
class RotationPanel : public host::Component {
    HOST_COMPONENT(RotationPanel)
  public:
    std::vector<int> correctAnswer;
    std::vector<RotationDial*> rotationDials;
    std::vector<host::Node*> subCamera;  // 0 the dial view, 1 the rise (with a child "block")

    void Describe(host::Fields& f) override;
    bool CheckClearR() const;
    void Clear();

  private:
    host::Sequence GC();
};

// A letter dial: A, D, E, I, O, T, X, Z and round again. Its node carries a box collider.
class CharacterInputDial : public host::Component {
    HOST_COMPONENT(CharacterInputDial)
  public:
    host::Node* subCamera = nullptr;  // presses count only while it is shown
    host::Text* text = nullptr;
    CharacterInputPanel* panel = nullptr;
    int num = 0;  // position in the panel's answer

    void Describe(host::Fields& f) override;
    void Start() override;
    // "SE/PButton", the next letter of the cycle (any other text stays), the panel's Clear.
    void ChangeCharacter();
};

// The letter box in the yard: it needs the EXIT sign mended first.
class CharacterInputPanel : public locks::LockPanel {
    HOST_COMPONENT(CharacterInputPanel)
  public:
    locks::Pose openPose;
    std::vector<std::string> answer;
    std::vector<CharacterInputDial*> dial;
    host::Node* lidTransform = nullptr;

    void Describe(host::Fields& f) override;
    void Start() override;
    bool CheckClearCI() const;
    void Clear();
    void Open();
};

// The letter that follows `letter` on a dial; a text outside the cycle stays as it is.
std::string NextLetter(const std::string& letter);
