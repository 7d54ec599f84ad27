/*
 * Toggles buttons and opens a lock once their states match its answer list. A press flips the
 * button's own state and then calls Clear on its panel, which reads the linked buttons again and
 * hands the result to locks::TrySolve together with their colliders and the opening step. The
 * order matters: state first, Clear second. On load, the Start methods rebuild a solved lock from
 * its save flag and the answer list, without sounds or movement.
 */
#include "puzzles/PushLocks.h"

#include "host/ComponentRegistry.h"
#include "host/Renderables.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"

namespace {

constexpr size_t kOut = 0;
constexpr size_t kPushedIn = 1;

// A button with too few stored positions stays where it is, although its push state still flips
// and counts towards the answer.
void MoveButton(host::Node* button, const std::vector<host::Vec3>& pos, size_t which) {
    if (button && which < pos.size()) button->SetLocalPosition(pos[which]);
}

template <class B>
bool ButtonsMatch(const std::vector<B*>& buttons, const std::vector<bool>& answer) {
    return locks::AnswerMet(buttons, answer, [](const B& b) { return b.push; });
}

}  // namespace

// ---------------------------------------------------------------- two-position buttons

template <class P>
void TwoPositionButtonOf<P>::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("button", button);
    f("Collider", Collider);
    f("pos", pos);
    f("push", push);
    f("Panel", Panel);
    f("num", num);
    f.Method("Up", [this] { Up(); });
}

template <class P>
void TwoPositionButtonOf<P>::Start() {
    // While the lock is unsolved, the button keeps the position and state it has in the scene.
    if (!Panel || !locks::IsSolved(P::kLock)) return;
    locks::DisableColliders({Collider});
    // The state is derived from the answer: with true, false, true and num 2 the button ends
    // pushed in, at pos[1]. Without an entry for num it counts as out.
    push = locks::AnswerEntry(Panel->correctAnswer, num).value_or(false);
    MoveButton(button, pos, push ? kPushedIn : kOut);
}

template <class P>
void TwoPositionButtonOf<P>::Up() {
    Sound("SE/Wood switch");
    // The target is chosen from the old state: a button that is out (push false) goes to pos[1],
    // and only then becomes true.
    MoveButton(button, pos, push ? kOut : kPushedIn);
    // Must come before Clear, which reads push; the other way round, the lock would be judged by
    // the state before this press.
    push = !push;
    if (Panel) Panel->Clear();
}

// The template members are defined here and not in the header, so a further panel type needs its
// own instantiation in this place.
template class TwoPositionButtonOf<BoxFormPPanel>;
template class TwoPositionButtonOf<BoxFormPPanel4>;

// ---------------------------------------------------------------- latch buttons

void BoxFormPButton9::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("button", button);
    f("Collider", Collider);
    f("x", x);
    f("y", y);
    f("z", z);
    f("Ly", Ly);
    f("push", push);
    f("Panel", Panel);
    f("num", num);
    f("myTransform", myTransform);
    f("pos", pos);
    f("upos", upos);
    f("uposL", uposL);
    f.Method("Down", [this] { Down(); });
    f.Method("Up", [this] { Up(); });
}

void BoxFormPButton9::Start() {
    myTransform = button;
    pos = {x, y, z};
    // Rest has to be read before the first MoveTo, or a moved position would be taken for it.
    if (myTransform) upos = myTransform->LocalPosition();
    // Differs from the held position only in height: with y at 1 and Ly at 2, the button is held
    // at 1 and latches at 2.
    uposL = {x, Ly, z};
    if (!Panel || !locks::IsSolved(BoxFormPPanel9::kLock)) return;
    locks::DisableColliders({Collider});
    push = locks::AnswerEntry(Panel->correctAnswer, num).value_or(false);
    MoveTo(push ? uposL : upos);
}

// Only moves the node. The state and the answer check wait for Up, so holding a button down cannot
// solve the lock.
void BoxFormPButton9::Down() {
    MoveTo(pos);
}

void BoxFormPButton9::Up() {
    Sound(kLockKey);
    // Chosen from the state before the flip: a latched button returns to rest, one that was out
    // latches.
    MoveTo(push ? upos : uposL);
    push = !push;
    if (Panel) Panel->Clear();
}

void BoxFormPButton9::MoveTo(const host::Vec3& p) {
    if (myTransform) myTransform->SetLocalPosition(p);
}

// ---------------------------------------------------------------- lit buttons

void Push25Button::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("button", button);
    f("bc", bc);
    f("panel", panel);
    f("on", on);
    f.Method("P25Button", [this] { P25Button(); });
}

void Push25Button::Start() {
    if (locks::IsSolved(Push25Panel::kLock)) locks::DisableColliders({bc});
}

void Push25Button::P25Button() {
    if (!locks::IsShown(subCamera)) return;
    Sound("SE/button01a");
    // Flipped before the material is picked, so the button shows its new state. Without a panel
    // the state still changes, but neither the look nor the lock follows.
    on = !on;
    if (button && panel) button->SetMaterial(on ? panel->on : panel->off);
    if (panel) panel->Clear();
}

// ---------------------------------------------------------------- BoxFormPPanel

const locks::LockFlags BoxFormPPanel::kLock{&SaveData::C_Push, {}};

namespace {
// Both the end of the opening tween and the pose set on load, so the close-up is the same either
// way.
const locks::Pose kMovedCamera{{0.1f, 0.85f, -0.25f}, {50, 0, 0}};

// The item in the box may not be tapped while the lid slides away.
void SetSlingshotTappable(bool tappable) {
    if (auto* list = ItemListCameraController::instance)
        if (host::Collider* c = locks::BoxColliderOf(list->Slingshot)) c->SetEnabled(tappable);
}
}  // namespace

void BoxFormPPanel::Describe(host::Fields& f) {
    f("subcamera", subcamera);
    f("correctAnswer", correctAnswer);
    f("pushButtons", pushButtons);
    f("lidTransform", lidTransform);
}

void BoxFormPPanel::Start() {
    if (!locks::IsSolved(kLock)) return;
    // The z of 2.3 is also where the tween in SlideLidOpen ends; the two must change together.
    if (lidTransform) lidTransform->SetLocalPosition({1.32f, 0.545f, 2.3f});
    locks::PutInPose(subcamera, kMovedCamera);
}

bool BoxFormPPanel::CheckClearP() const {
    return ButtonsMatch(pushButtons, correctAnswer);
}

// Called by the buttons after each release, whether or not the answer is met yet.
void BoxFormPPanel::Clear() {
    locks::TrySolve(kLock, CheckClearP(),
                    locks::CollidersOf(pushButtons, &BoxFormPButton::Collider), [this] { Open(); });
}

void BoxFormPPanel::Open() {
    StartSequence("Open", SlideLidOpen());
}

// The sound plays at 0.9 s, the lid slides from 1.0 to 1.8 s, and the camera moves until 2.8 s.
// The sequence does not await the tweens, so each wait must equal the duration of the tween before
// it.
host::Sequence BoxFormPPanel::SlideLidOpen() {
    SetSlingshotTappable(false);
    co_await host::Wait(0.9);
    Sound("SE/Wood drawer open");
    co_await host::Wait(0.1);
    if (lidTransform)
        host::Tweens::LocalMoveAxis(lidTransform, 2, 2.3f, 0.8).SetEase(host::Ease::Linear);
    co_await host::Wait(0.8);
    if (subcamera) {
        host::Tweens::LocalMove(subcamera, kMovedCamera.position, 1);
        host::Tweens::LocalRotate(subcamera, kMovedCamera.euler, 1);
    }
    co_await host::Wait(1);
    // Comes after the last wait, so the hold ends and the slingshot becomes tappable only when lid
    // and camera have had time to arrive.
    locks::HoldBack(false);
    SetSlingshotTappable(true);
}

// ---------------------------------------------------------------- lid button panels

template <class Self, class B>
void LidButtonPanelOf<Self, B>::Describe(host::Fields& f) {
    f("correctAnswer", correctAnswer);
    f("pushButtons", pushButtons);
    f("lidTransform", lidTransform);
}

template <class Self, class B>
void LidButtonPanelOf<Self, B>::Start() {
    // Applies the same pose as Open, so a reloaded lock matches one opened in play.
    if (locks::IsSolved(Self::kLock)) locks::PutInPose(lidTransform, Self::kOpenPose);
}

template <class Self, class B>
bool LidButtonPanelOf<Self, B>::CheckClearP() const {
    return ButtonsMatch(pushButtons, correctAnswer);
}

template <class Self, class B>
void LidButtonPanelOf<Self, B>::Clear() {
    locks::TrySolve(Self::kLock, CheckClearP(), locks::CollidersOf(pushButtons, &B::Collider),
                    locks::OpenLater(*this));
}

template <class Self, class B>
void LidButtonPanelOf<Self, B>::Open() {
    locks::PutLidOpen(lidTransform, Self::kOpenPose);
}

// The first flag records the solve; the inner list holds the flags that must be set beforehand.
const locks::LockFlags BoxFormPPanel4::kLock{&SaveData::C_Push4,
                                             {&SaveData::C_Lighting, &SaveData::C_ABCD}};
const locks::Pose BoxFormPPanel4::kOpenPose{{0.52f, 0.25f, 0}, {0, 25, -100}};

const locks::LockFlags BoxFormPPanel9::kLock{&SaveData::C_Push9, {&SaveData::C_Dewater}};
const locks::Pose BoxFormPPanel9::kOpenPose{{0, 0.17f, 0.746f}, {-70, 0, 0}};

template class LidButtonPanelOf<BoxFormPPanel4, BoxFormPButton4>;
template class LidButtonPanelOf<BoxFormPPanel9, BoxFormPButton9>;

// ---------------------------------------------------------------- Push25Panel

const locks::LockFlags Push25Panel::kLock{&SaveData::C_Push25, {}};
const locks::Pose Push25Panel::kOpenPose{{0, 0.17f, 0.746f}, {-70, 0, 0}};

void Push25Panel::Describe(host::Fields& f) {
    f("correctAnswer", correctAnswer);
    f("push25Buttons", push25Buttons);
    f("on", on);
    f("off", off);
    f("lidTransform", lidTransform);
}

void Push25Panel::Start() {
    if (!locks::IsSolved(kLock)) return;
    locks::PutInPose(lidTransform, kOpenPose);
    // Bounded by both lists, so a length mismatch cannot run past either. An answer of true,
    // false, true lights buttons 0 and 2; only the material changes, not the button's own on
    // state.
    for (size_t i = 0; i < push25Buttons.size() && i < correctAnswer.size(); ++i)
        if (correctAnswer[i] && push25Buttons[i]->button) push25Buttons[i]->button->SetMaterial(on);
}

bool Push25Panel::CheckClear() const {
    // Judges the on state that P25Button flips, not the material shown.
    return locks::AnswerMet(push25Buttons, correctAnswer,
                            [](const Push25Button& b) { return b.on; });
}

void Push25Panel::Clear() {
    locks::TrySolve(kLock, CheckClear(), locks::CollidersOf(push25Buttons, &Push25Button::bc),
                    locks::OpenLater(*this));
}

void Push25Panel::Open() {
    locks::PutLidOpen(lidTransform, kOpenPose);
}

HOST_REGISTER_COMPONENT(BoxFormPButton);
HOST_REGISTER_COMPONENT(BoxFormPButton4);
HOST_REGISTER_COMPONENT(BoxFormPButton9);
HOST_REGISTER_COMPONENT(Push25Button);
HOST_REGISTER_COMPONENT(BoxFormPPanel);
HOST_REGISTER_COMPONENT(BoxFormPPanel4);
HOST_REGISTER_COMPONENT(BoxFormPPanel9);
HOST_REGISTER_COMPONENT(Push25Panel);
