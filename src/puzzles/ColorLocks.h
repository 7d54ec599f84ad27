#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Physics.h"
#include "puzzles/LockPattern.h"

namespace host {
class Material;
}

// The colour locks: lidded boxes whose dials each show one colour of the dial colour table; a
// press moves a dial to the next colour.

// The dial colours: 0 white, 1 red, 2 yellow, 3 green, 4 blue.
constexpr int kDialColorCount = 5;
// Sets the material's main colour to dial colour `index` (an index outside the table changes
// nothing).
void ShowDialColor(host::Material* material, int index);

// A colour dial of the panel type P.
template <class P>
class ColorDialOf : public host::Component {
  public:
    host::Node* subCamera = nullptr;     // presses count only while it is shown
    host::Material* material = nullptr;  // its main colour shows the dial's value
    host::BoxCollider* Collider = nullptr;
    int color = 0;
    P* Panel = nullptr;
    int num = 0;  // position in the panel's answer

    void Describe(host::Fields& f) override;
    // Solved: collider off and the answer colour shown; otherwise white.
    void Start() override;
    // The press: "SE/PButton", the next colour, the panel's Clear.
    void ChangeColor();
};

// The answer side shared by the colour panels with dials D.
template <class D>
class ColorPanelOf : public locks::LockPanel {
  public:
    std::vector<int> correctAnswer;
    std::vector<D*> colorDials;  // in answer order
    host::Node* lidTransform = nullptr;

    void Describe(host::Fields& f) override;
    bool CheckClearC() const;
};

class BoxFormCPanel;
class BoxFormCPanel2;
class Color3;

class BoxFormCDial : public ColorDialOf<BoxFormCPanel> {
    HOST_COMPONENT(BoxFormCDial)
};
class BoxFormCDial2 : public ColorDialOf<BoxFormCPanel2> {
    HOST_COMPONENT(BoxFormCDial2)
};
class ColorDial3 : public ColorDialOf<Color3> {
    HOST_COMPONENT(ColorDial3)
};

// Opens its lid in one step 1 s after the solve.
class BoxFormCPanel : public ColorPanelOf<BoxFormCDial> {
    HOST_COMPONENT(BoxFormCPanel)
  public:
    locks::Pose openPose;
    void Describe(host::Fields& f) override;
    void Start() override;
    void Clear();
    void Open();
};

// Swings its wooden lid open in a timed sequence.
class BoxFormCPanel2 : public ColorPanelOf<BoxFormCDial2> {
    HOST_COMPONENT(BoxFormCPanel2)
  public:
    void Start() override;
    void Clear();
    void Open();
};

// Solved after the second ladder, it uses up the pickaxe.
class Color3 : public ColorPanelOf<ColorDial3> {
    HOST_COMPONENT(Color3)
  public:
    locks::Pose openPose;
    void Describe(host::Fields& f) override;
    void Start() override;
    void Clear();
    void Open();
};

// The older, polling form of the first colour lock (four colours: white, red, blue, green).
class ColorDial : public host::Component {
    HOST_COMPONENT(ColorDial)
  public:
    host::Node* subCamera = nullptr;
    host::Material* material = nullptr;
    host::CapsuleCollider* Collider = nullptr;
    int color = 0;

    void Describe(host::Fields& f) override;
    void Start() override;
    // The collider is on exactly while the close-up is shown and C_Color is false.
    void Update() override;
    void ChangeColor();
};

class ColorPanel : public host::Component {
    HOST_COMPONENT(ColorPanel)
  public:
    std::vector<int> correctAnswer;
    std::vector<ColorDial*> colorDials;

    void Describe(host::Fields& f) override;
    // Solves itself as soon as the dials match: its node glides away.
    void Update() override;
};

extern template class ColorDialOf<BoxFormCPanel>;
extern template class ColorDialOf<BoxFormCPanel2>;
extern template class ColorDialOf<Color3>;
extern template class ColorPanelOf<BoxFormCDial>;
extern template class ColorPanelOf<BoxFormCDial2>;
extern template class ColorPanelOf<ColorDial3>;
