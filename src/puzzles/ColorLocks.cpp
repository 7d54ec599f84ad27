/*
 * Runs three colour locks that react to presses and an older one that compares its dials every
 * frame. In the first kind, a press changes the dial's number and material, then calls the panel's
 * Clear, which compares the dials with correctAnswer and hands the result, colliders and opening
 * action to TrySolve. On a restart with the lock solved, the dials show their answer entries and
 * the panel sets its lid open directly.
 */
#include "puzzles/ColorLocks.h"

#include "host/ComponentRegistry.h"
#include "host/Renderables.h"
#include "inventory/ItemListCameraController.h"

namespace {

constexpr host::Color kDialColors[kDialColorCount] = {
    {1, 1, 1, 1},                       // white
    {1, 0, 0, 1},                       // red
    {1, 0.92156863f, 0.015686275f, 1},  // yellow
    {0, 1, 0, 1},                       // green
    {0, 0, 1, 1},                       // blue
};
constexpr int kWhite = 0;

// The polling dial's four colours, as entries of the dial colour table: white, red, blue, green.
constexpr int kPollingColors[] = {0, 1, 4, 3};
constexpr int kPollingColorCount = 4;

// The pickaxe's slot in the item list.
constexpr size_t kPickaxeSlot = 1;

}  // namespace

void ShowDialColor(host::Material* material, int index) {
    if (material && index >= 0 && index < kDialColorCount) material->color = kDialColors[index];
}

// ---------------------------------------------------------------- the dials of the three locks

template <class P>
void ColorDialOf<P>::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("material", material);
    f("Collider", Collider);
    f("color", color);
    f("Panel", Panel);
    f("num", num);
    f.Method("ChangeColor", [this] { ChangeColor(); });
}

template <class P>
void ColorDialOf<P>::Start() {
    // A dial without a panel counts as unsolved and starts white.
    if (!Panel || !locks::IsSolved(Panel->Flags())) {
        ShowDialColor(material, kWhite);
        return;
    }
    locks::DisableColliders({Collider});
    // Only the look is restored; color keeps its value. num picks the entry, so with the answer 3,
    // 0, 2 a dial whose num is 2 shows colour 2, yellow.
    if (auto answer = locks::AnswerEntry(Panel->correctAnswer, num))
        ShowDialColor(material, *answer);
}

template <class P>
void ColorDialOf<P>::ChangeColor() {
    if (!locks::IsShown(subCamera)) return;
    Sound(kLockKey);
    color = locks::Cycle(color, kDialColorCount);
    ShowDialColor(material, color);
    // Clear comes last because the panel reads color from the dials; called earlier, it would
    // judge the previous colour.
    if (Panel) Panel->Clear();
}

template <class D>
void ColorPanelOf<D>::Describe(host::Fields& f) {
    lock.Describe(f);
    f("correctAnswer", correctAnswer);
    f("colorDials", colorDials);
    f("lidTransform", lidTransform);
}

template <class D>
bool ColorPanelOf<D>::CheckClearC() const {
    return locks::AnswerMet(colorDials, correctAnswer, [](const D& d) { return d.color; });
}

// The header declares these instantiations extern, so a new dial or panel type needs a line both
// there and here, below the member definitions.
template class ColorDialOf<BoxFormCPanel>;
template class ColorDialOf<BoxFormCPanel2>;
template class ColorDialOf<Color3>;
template class ColorPanelOf<BoxFormCDial>;
template class ColorPanelOf<BoxFormCDial2>;
template class ColorPanelOf<ColorDial3>;

// ---------------------------------------------------------------- BoxFormCPanel

void BoxFormCPanel::Describe(host::Fields& f) {
    ColorPanelOf::Describe(f);
    openPose.Describe(f);
}

void BoxFormCPanel::Start() {
    if (locks::IsSolved(Flags())) locks::PutInPose(lidTransform, openPose);
}

void BoxFormCPanel::Clear() {
    locks::TrySolve(Flags(), CheckClearC(), locks::CollidersOf(colorDials, &BoxFormCDial::Collider),
                    locks::OpenLater(*this));
}

void BoxFormCPanel::Open() {
    locks::PutLidOpen(lidTransform, openPose);
}

// ---------------------------------------------------------------- BoxFormCPanel2

void BoxFormCPanel2::Start() {
    // There is no openPose for this lid: its restored angle is the shared wooden lid constant.
    if (locks::IsSolved(Flags()) && lidTransform)
        lidTransform->SetLocalEulerAngles(locks::kWoodenLidOpen);
}

void BoxFormCPanel2::Clear() {
    locks::TrySolve(Flags(), CheckClearC(),
                    locks::CollidersOf(colorDials, &BoxFormCDial2::Collider), [this] { Open(); });
}

void BoxFormCPanel2::Open() {
    StartSequence("Open", locks::SwingWoodenLidOpen(lidTransform));
}

// ---------------------------------------------------------------- Color3

void Color3::Describe(host::Fields& f) {
    ColorPanelOf::Describe(f);
    openPose.Describe(f);
}

void Color3::Start() {
    if (locks::IsSolved(Flags())) locks::PutInPose(lidTransform, openPose);
}

void Color3::Clear() {
    // Whichever of this lock and the second ladder comes second uses up the pickaxe.
    auto usePickaxe = [](SaveData& save) {
        // With C_Ladder2 still false the pickaxe stays, because the ladder has yet to use it.
        if (!save.C_Ladder2) return;
        save.item_PAxe = false;
        // The list's slot is cleared along with the save flag so that the two agree; if the list
        // is absent or too short, just the save changes.
        if (auto* list = ItemListCameraController::instance;
            list && kPickaxeSlot < list->itemListBtn.size())
            list->itemListBtn[kPickaxeSlot] = false;
    };
    locks::TrySolve(Flags(), CheckClearC(), locks::CollidersOf(colorDials, &ColorDial3::Collider),
                    locks::OpenLater(*this), usePickaxe);
}

void Color3::Open() {
    locks::PutLidOpen(lidTransform, openPose);
}

// ---------------------------------------------------------------- polling form

void ColorDial::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("material", material);
    f("Collider", Collider);
    f("color", color);
    f.Method("ChangeColor", [this] { ChangeColor(); });
}

void ColorDial::Start() {
    ShowDialColor(material, kWhite);
}

void ColorDial::Update() {
    locks::FollowCloseUp(Collider, subCamera, &SaveData::C_Color);
}

void ColorDial::ChangeColor() {
    if (locks::IsShown(subCamera)) Sound(kLockKey);
    // color counts places in the four-entry order, not in the dial table: 2 means
    // kPollingColors[2] = 4, blue, while the other locks read 2 as yellow. This panel's
    // correctAnswer uses the same places.
    color = locks::Cycle(color, kPollingColorCount);
    ShowDialColor(material, kPollingColors[color]);
}

void ColorPanel::Describe(host::Fields& f) {
    f("correctAnswer", correctAnswer);
    f("colorDials", colorDials);
}

void ColorPanel::Update() {
    // Once C_Color is set the dials are no longer compared, so dials left on the answer do not
    // start the glide again.
    if (locks::IsSet(&SaveData::C_Color) ||
        !locks::AnswerMet(colorDials, correctAnswer, [](const ColorDial& d) { return d.color; }))
        return;
    locks::GlideAway(*this, &SaveData::C_Color, {3, 1.25f, 3}, 3);
}

HOST_REGISTER_COMPONENT(BoxFormCDial);
HOST_REGISTER_COMPONENT(BoxFormCDial2);
HOST_REGISTER_COMPONENT(ColorDial3);
HOST_REGISTER_COMPONENT(BoxFormCPanel);
HOST_REGISTER_COMPONENT(BoxFormCPanel2);
HOST_REGISTER_COMPONENT(Color3);
HOST_REGISTER_COMPONENT(ColorDial);
HOST_REGISTER_COMPONENT(ColorPanel);
