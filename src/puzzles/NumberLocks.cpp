/*
 * Runs the digit locks: a press advances one dial, redraws it and calls its panel's Clear, which
 * compares the dials with the answer and leaves the decision to TrySolve. Start rebuilds the
 * solved look from the saved flag and the answer, so a dial and its panel may start in either
 * order. NumberDial and NumberPanel poll in Update instead of calling each other. They share
 * C_Number with BoxFormNPanel, so a solve by one form also counts for the other.
 */
#include "puzzles/NumberLocks.h"

#include <string>

#include "host/ComponentRegistry.h"
#include "host/Tween.h"
#include "host/UI.h"

namespace {

void ShowDigit(host::Text* text, int digit) {
    if (text) text->SetText(std::to_string(digit));
}

// The digit press shared by the text dials: the click only while the close-up is shown, the next
// digit in any case.
void AdvanceDigit(const host::Node* subCamera, int& number, host::Text* numberText) {
    if (locks::IsShown(subCamera)) Sound(kLockKey);
    number = locks::Cycle(number, kDigitCount);
    ShowDigit(numberText, number);
}

// Works for every dial type with an int field named number. An empty dial list matches, and a dial
// beyond the end of the answer makes the match fail.
template <class D>
bool DigitsMatch(const std::vector<D*>& dials, const std::vector<int>& answer) {
    return locks::AnswerMet(dials, answer, [](const D& d) { return d.number; });
}

}  // namespace

// Ten digits share a full turn, 36 degrees each: 0 gives 90, 3 gives -18 and 9 gives -234. One
// more step from 9 would be -270, the same direction as 90, so the wrap to 0 lands where the wheel
// expects it.
host::Vec3 WheelAngles(int digit) {
    return {static_cast<float>(90 - 36 * digit), 0, 0};
}

// ---------------------------------------------------------------- text dials

template <class P>
void DigitDialOf<P>::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("numberText", numberText);
    f("Collider", Collider);
    f("number", number);
    f("Panel", Panel);
    f("num", num);
    f.Method("ChangeNumber", [this] { ChangeNumber(); });
}

template <class P>
void DigitDialOf<P>::Start() {
    if (!Panel || !locks::IsSolved(P::kLock)) return;
    locks::DisableColliders({Collider});
    // Only the text changes; number keeps its old value. The check no longer depends on it,
    // because TrySolve refuses a lock whose flag is set. A num outside the answer leaves the text
    // as it was.
    if (auto answer = locks::AnswerEntry(Panel->correctAnswer, num)) ShowDigit(numberText, *answer);
}

template <class P>
void DigitDialOf<P>::ChangeNumber() {
    // The digit must advance before Clear, which reads number from each dial.
    AdvanceDigit(subCamera, number, numberText);
    if (Panel) Panel->Clear();
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so a further panel type needs a line in both places.
template class DigitDialOf<BoxFormNPanel>;
template class DigitDialOf<BoxFormNPanel1>;

// ---------------------------------------------------------------- wheels

void BoxFormNDial2::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("dial", dial);
    f("Collider", Collider);
    f("number", number);
    f("Panel", Panel);
    f("num", num);
    f.Method("ChangeNumber", [this] { ChangeNumber(); });
}

void BoxFormNDial2::Start() {
    if (!Panel || !locks::IsSolved(BoxFormNPanel2::kLock)) return;
    locks::DisableColliders({Collider});
    // The wheel is turned to the answer without touching number, and only if num has an answer
    // entry and a wheel is set.
    if (auto answer = locks::AnswerEntry(Panel->correctAnswer, num); answer && dial)
        dial->SetLocalEulerAngles(WheelAngles(*answer));
}

void BoxFormNDial2::ChangeNumber() {
    if (locks::IsShown(subCamera)) Sound("SE/click_1", 1, 2);
    number = locks::Cycle(number, kDigitCount);
    // The angle is set outright rather than added to, so rounding cannot build up over many
    // presses.
    if (dial) dial->SetLocalEulerAngles(WheelAngles(number));
    if (Panel) Panel->Clear();
}

// ---------------------------------------------------------------- BoxFormNPanel

const locks::LockFlags BoxFormNPanel::kLock{&SaveData::C_Number, {}};

void BoxFormNPanel::Describe(host::Fields& f) {
    f("correctAnswer", correctAnswer);
    f("numberDials", numberDials);
    f("drawer", drawer);
}

void BoxFormNPanel::Start() {
    // The slide in Open changes only z, while this restore writes all three coordinates. Both use
    // kChestDrawerOpenZ for z, and x and y must agree with the drawer's place in the scene or it
    // would shift after loading.
    if (locks::IsSolved(kLock))
        locks::PutDrawerOpen(drawer, {0.02829475f, 0.6005293f, locks::kChestDrawerOpenZ});
}

bool BoxFormNPanel::CheckClearN() const {
    return DigitsMatch(numberDials, correctAnswer);
}

void BoxFormNPanel::Clear() {
    // The collider list is built on every press, even if the answer is wrong, and each dial is
    // dereferenced for it, so numberDials must hold no null entries.
    locks::TrySolve(kLock, CheckClearN(), locks::CollidersOf(numberDials, &BoxFormNDial::Collider),
                    [this] { Open(); });
}

void BoxFormNPanel::Open() {
    StartSequence("Open", locks::SlideDrawerOpen(drawer, locks::kChestDrawerOpenZ));
}

// ---------------------------------------------------------------- BoxFormNPanel2

const locks::LockFlags BoxFormNPanel2::kLock{&SaveData::C_Number2, {&SaveData::C_SetPlasticPanel}};

namespace {
// Used by both the restore and the animated opening, so the lid ends at the same angle either way.
constexpr host::Vec3 kCaseOpenAngles{150, 0, 0};

// A missing or null view is skipped, so the opening still runs with fewer than two cameras.
void SetShown(const std::vector<host::Node*>& nodes, size_t i, bool shown) {
    if (i < nodes.size() && nodes[i]) nodes[i]->SetActive(shown);
}
}  // namespace

void BoxFormNPanel2::Describe(host::Fields& f) {
    f("subcamera", subcamera);
    f("correctAnswer", correctAnswer);
    f("numberDials", numberDials);
    f("lidTransform", lidTransform);
    f("block", block);
}

void BoxFormNPanel2::Start() {
    if (locks::IsSolved(kLock) && lidTransform) lidTransform->SetLocalEulerAngles(kCaseOpenAngles);
}

bool BoxFormNPanel2::CheckClearN() const {
    return DigitsMatch(numberDials, correctAnswer);
}

void BoxFormNPanel2::Clear() {
    locks::TrySolve(kLock, CheckClearN(), locks::CollidersOf(numberDials, &BoxFormNDial2::Collider),
                    [this] { Open(); });
}

void BoxFormNPanel2::Open() {
    StartSequence("Open", OpenCase());
}

// Runs with the back button already held by SolveLock. After 1 s the view changes, 0.5 s later the
// lid starts, and SwingLid takes 0.15 + 0.7 s, so the button returns after about 2.35 s. The
// second view stays shown at the end.
host::Sequence BoxFormNPanel2::OpenCase() {
    co_await host::Wait(1);
    SetShown(subcamera, 0, false);
    SetShown(subcamera, 1, true);
    // The shield covers the case from the change of view until the lid has finished turning.
    if (block) block->SetEnabled(true);
    co_await host::Wait(0.5);
    co_await locks::SwingLid(lidTransform, "SE/OpenBox", kCaseOpenAngles, 0.7);
    locks::HoldBack(false);
    if (block) block->SetEnabled(false);
}

// ---------------------------------------------------------------- BoxFormNPanel1

const locks::LockFlags BoxFormNPanel1::kLock{
    &SaveData::C_NumberF, {&SaveData::C_NFBucket, &SaveData::C_NFLid, &SaveData::C_NFHint}};
const locks::Pose BoxFormNPanel1::kOpenPose{{0.17f, -0.31f, 0.747f}, {0, 15, 0}};

void BoxFormNPanel1::Describe(host::Fields& f) {
    f("correctAnswer", correctAnswer);
    f("numberDials", numberDials);
    f("lidTransform", lidTransform);
}

void BoxFormNPanel1::Start() {
    if (locks::IsSolved(kLock)) locks::PutInPose(lidTransform, kOpenPose);
}

bool BoxFormNPanel1::CheckClearN() const {
    return DigitsMatch(numberDials, correctAnswer);
}

void BoxFormNPanel1::Clear() {
    // Open runs kOpenDelay after the solve, and the back button stays held until PutLidOpen
    // releases it.
    locks::TrySolve(kLock, CheckClearN(), locks::CollidersOf(numberDials, &BoxFormNDial1::Collider),
                    locks::OpenLater(*this));
}

void BoxFormNPanel1::Open() {
    locks::PutLidOpen(lidTransform, kOpenPose, 1.2f);
}

// ---------------------------------------------------------------- polling form

void NumberDial::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("numberText", numberText);
    f("Collider", Collider);
    f("number", number);
    f.Method("ChangeNumber", [this] { ChangeNumber(); });
}

void NumberDial::Update() {
    locks::FollowCloseUp(Collider, subCamera, &SaveData::C_Number);
}

void NumberDial::ChangeNumber() {
    // No panel is called here; NumberPanel finds the new digit in its own Update.
    AdvanceDigit(subCamera, number, numberText);
}

void NumberPanel::Describe(host::Fields& f) {
    f("correctAnswer", correctAnswer);
    f("numberDials", numberDials);
}

void NumberPanel::Update() {
    // The flag is tested first, and GlideAway sets it, so the solve happens on one frame only.
    if (locks::IsSet(&SaveData::C_Number) || !DigitsMatch(numberDials, correctAnswer)) return;
    locks::GlideAway(*this, &SaveData::C_Number, {0, 1, 3}, 3);
}

HOST_REGISTER_COMPONENT(BoxFormNDial);
HOST_REGISTER_COMPONENT(BoxFormNDial1);
HOST_REGISTER_COMPONENT(BoxFormNDial2);
HOST_REGISTER_COMPONENT(BoxFormNPanel);
HOST_REGISTER_COMPONENT(BoxFormNPanel2);
HOST_REGISTER_COMPONENT(BoxFormNPanel1);
HOST_REGISTER_COMPONENT(NumberDial);
HOST_REGISTER_COMPONENT(NumberPanel);
