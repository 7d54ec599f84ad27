/*
 * Runs the locks that want their parts pressed in a fixed order. Each lock keeps its progress as a
 * state number, and a press looks up the next state in a table by current state and pressed part.
 * In most of the tables a finishing press yields kSolveStep, which leads to the solve; Order2
 * instead rests in a final state and decides after its dial has spun. Start shows a lock already
 * solved from its saved flag, except in OrderPanel, which polls the flag in Update. Order6Rotation
 * stands apart and only jolts a picture.
 */
#include "puzzles/OrderLocks.h"

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Layers.h"
#include "host/Tween.h"

namespace {

// A short name to keep the tables readable. It is negative so that it can never be mistaken for a
// row number.
constexpr int S = locks::kSolveStep;

// Advances the step counter; true when this press completes the sequence (the counter is then 0).
template <size_t Presses, size_t States>
bool Advance(const int (&table)[States][Presses], int& count, int press) {
    // NextStep hands back a state outside the table unchanged. That is why S must not be stored in
    // count: the next press, whatever it was, would return S again and count as a finished
    // sequence.
    const int next = locks::NextStep(table, count, press);
    count = next == S ? 0 : next;
    return next == S;
}

// ---------------------------------------------------------------- step tables

enum ThreeButtons { kLeft, kCentre, kRight };
// Left, centre, right, right, centre; the last press solves only once the first door is open.
constexpr int kBoxFormOSteps[][3] = {
    //  left centre right
    /* 0 */ {1, 0, 0},
    /* 1 */ {1, 2, 0},
    /* 2 */ {1, 0, 3},
    /* 3 */ {1, 0, 4},
    /* 4 */ {1, S, 0},
};

// Buttons 0, 1, 2, 3, 4 in this order; button 4 always resets.
constexpr int kBoxFormO5Steps[][5] = {
    //      0  1  2  3  4
    /* 0 */ {1, 0, 0, 0, 0},
    /* 1 */ {1, 2, 0, 0, 0},
    /* 2 */ {1, 0, 3, 0, 0},
    /* 3 */ {1, 0, 0, 4, 0},
    /* 4 */ {1, 0, 0, 0, S},
};

// The values are column numbers of the table below, so their order must match its columns. A left
// press in state 5 goes to 2, not 0, because the last two presses were then left, left, which is
// already a valid beginning.
enum Arrows { kLeftArrow, kRightArrow };
// Left, left, right, right, left, right reaches 6, which stays 6; a right press that leaves 6
// solves once the lamp is fitted.
constexpr int kOrder2Steps[][2] = {
    //    left right
    /* 0 */ {1, 0},
    /* 1 */ {2, 0},
    /* 2 */ {1, 3},
    /* 3 */ {1, 4},
    /* 4 */ {5, 0},
    /* 5 */ {2, 6},
    /* 6 */ {6, 6},
};
// State 6 leads only to itself, so the finished order is not lost while the lamp is missing; a
// later right press can still solve.
constexpr int kOrder2Open = 6;

// Column numbers again. The right order runs through states 0, 1, 2, 3, 4, 5 and then S. A wrong
// press falls back to 0, except upper-left, which goes to 1 because it may begin a new attempt.
enum Pictures { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight };
// Upper-left, lower-left, lower-right, upper-right, lower-left, upper-left.
constexpr int kOrder6Steps[][4] = {
    //     UL UR LL LR
    /* 0 */ {1, 0, 0, 0},
    /* 1 */ {1, 0, 2, 0},
    /* 2 */ {1, 0, 0, 3},
    /* 3 */ {1, 4, 0, 0},
    /* 4 */ {1, 0, 5, 0},
    /* 5 */ {S, 0, 0, 0},
};

// The polling form; state k > 0 is entry k - 1 of its booleans set, 0 none.
// Left, centre, right, left, centre.
constexpr int kOrderPanelSteps[][3] = {
    //  left centre right
    /* 0 */ {1, 0, 0},
    /* 1 */ {1, 2, 0},
    /* 2 */ {1, 0, 3},
    /* 3 */ {4, 0, 0},
    /* 4 */ {1, S, 0},
};

// The first true entry decides: with only entry 2 set the state is 3. An empty list, or one with
// no entry set, gives 0.
int StateOf(const std::vector<bool>& entries) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]) return static_cast<int>(i) + 1;
    return 0;
}

// Leaves at most one entry true, and none for state 0. The list needs at least four entries for
// OrderPanel, since a state beyond its size would be stored as nothing and read back as 0.
void SetState(std::vector<bool>& entries, int state) {
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<int>(i) + 1 == state;
}

}  // namespace

// ---------------------------------------------------------------- BoxFormOPanel

const locks::LockFlags BoxFormOPanel::kLock{&SaveData::C_Order, {&SaveData::C_Door1}};
// Shared by the restore in Start and by Open, so a loaded lock looks like one just opened.
const locks::Pose BoxFormOPanel::kOpenPose{{0, 0.247f, 0.27f}, {95, 0, 0}};

void BoxFormOPanel::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("L", L);
    f("C", C);
    f("R", R);
    f("lidTransform", lidTransform);
    f("count", count);
    f.Method("LeftButton", [this] { LeftButton(); });
    f.Method("CenterButton", [this] { CenterButton(); });
    f.Method("RightButton", [this] { RightButton(); });
}

void BoxFormOPanel::Start() {
    if (!locks::IsSolved(kLock)) return;
    locks::DisableColliders({L, C, R});
    locks::PutInPose(lidTransform, kOpenPose);
}

void BoxFormOPanel::LeftButton() {
    Press(kLeft);
}
void BoxFormOPanel::CenterButton() {
    Press(kCentre);
}
void BoxFormOPanel::RightButton() {
    Press(kRight);
}

void BoxFormOPanel::Press(int button) {
    Sound(kLockKey);
    // Left, centre, right, right, centre takes count through 1, 2, 3, 4 and back to 0. The reset
    // happens even if TrySolve then refuses because C_Door1 is not set, so the whole order has to
    // be entered again later.
    if (!Advance(kBoxFormOSteps, count, button)) return;
    locks::TrySolve(kLock, true, {L, C, R}, locks::OpenLater(*this));
}

void BoxFormOPanel::Open() {
    locks::PutLidOpen(lidTransform, kOpenPose);
}

// ---------------------------------------------------------------- BoxFormOPanel5

const locks::LockFlags BoxFormOPanel5::kLock{&SaveData::C_Order5, {}};

void BoxFormOPanel5::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("B0", B0);
    f("B1", B1);
    f("B2", B2);
    f("B3", B3);
    f("B4", B4);
    f("drawer", drawer);
    f("count", count);
    f.Method("Button0", [this] { Button0(); });
    f.Method("Button1", [this] { Button1(); });
    f.Method("Button2", [this] { Button2(); });
    f.Method("Button3", [this] { Button3(); });
    f.Method("Button4", [this] { Button4(); });
}

// One list for both the restore and the solve, so the two freeze the same buttons.
std::vector<host::Collider*> BoxFormOPanel5::Buttons() const {
    return {B0, B1, B2, B3, B4};
}

void BoxFormOPanel5::Start() {
    if (!locks::IsSolved(kLock)) return;
    locks::DisableColliders(Buttons());
    locks::PutDrawerOpen(drawer, {-0.4706192f, 0.5884488f, locks::kChestDrawerOpenZ});
}

void BoxFormOPanel5::Button0() {
    Press(0);
}
void BoxFormOPanel5::Button1() {
    Press(1);
}
void BoxFormOPanel5::Button2() {
    Press(2);
}
void BoxFormOPanel5::Button3() {
    Press(3);
}
void BoxFormOPanel5::Button4() {
    Press(4);
}

void BoxFormOPanel5::Press(int button) {
    Sound(kLockKey);
    // The button number is used directly as a table column and NextStep checks only the state, so
    // it must lie between 0 and 4. Pressing 0, 1, 0 gives states 1, 2, 1: button 0 restarts the
    // order instead of clearing it.
    if (!Advance(kBoxFormO5Steps, count, button)) return;
    locks::TrySolve(kLock, true, Buttons(), [this] { Open(); });
}

void BoxFormOPanel5::Open() {
    StartSequence("Open", locks::SlideDrawerOpen(drawer, locks::kChestDrawerOpenZ));
}

// ---------------------------------------------------------------- Order2

const locks::LockFlags Order2::kLock{&SaveData::C_Order2, {&SaveData::C_SetLightBulb}};

void Order2::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("rotObj", rotObj);
    f("num", num);
    f("rightArrow", rightArrow);
    f("leftArrow", leftArrow);
    f.Method("Right", [this] { Right(); });
    f.Method("Left", [this] { Left(); });
}

void Order2::Start() {
    if (!locks::IsSolved(kLock)) return;
    // This lock freezes its arrows by layer, not by collider. The -120 degrees about z is where
    // SwingWoodenLidOpen ends.
    SetArrowsLayer(host::kNoTapLayer);
    N().SetLocalEulerAngles({0, 0, -120});
}

void Order2::Right() {
    Press(kRightArrow);
}
void Order2::Left() {
    Press(kLeftArrow);
}

void Order2::Press(int arrow) {
    // A press with the close-up hidden is dropped before it can change num, unlike the digit
    // dials, which still advance.
    if (!locks::IsShown(subCamera)) return;
    num = locks::NextStep(kOrder2Steps, num, arrow);
    // The arrows leave the tap layer and the back button is held until the spin ends, so presses
    // cannot overlap. Spun undoes both, or passes the hold on to the opening.
    SetArrowsLayer(host::kNoTapLayer);
    Sound("SE/se_kinko_kagi01");
    locks::HoldBack(true);
    // Without a dial to turn there is no tween to wait for; going straight to Spun keeps the
    // arrows and the back button from staying locked.
    if (!rotObj) return Spun(arrow);
    SpinThird(rotObj->LocalRotation(), arrow == kRightArrow ? -1.f : 1.f, 1,
              [this, arrow] { Spun(arrow); });
}

// The dial turns once around its own axis from the pose it rests in (a dial tilted to face the
// player keeps facing the player): three thirds of a turn, each taken the short way.
void Order2::SpinThird(host::Quat rest, float sign, int third, std::function<void()> done) {
    // The thirds count from 1, so the call with 4 marks a finished turn and reports back to Press.
    if (third > 3) return done();
    // Each target is measured from the resting pose, not from the current one: for a right press
    // -120, -240 and -360 degrees, the last being the rest pose again. A single tween of 360
    // degrees would have equal start and end and show no movement. Multiplying on the right turns
    // about the dial's own y axis.
    const host::Quat to =
        rest * glm::angleAxis(glm::radians(sign * 120.f * third), host::Vec3(0, 1, 0));
    // Linear easing keeps the speed even across the joins; each finished third starts the next.
    host::Tweens::LocalRotateQuat(rotObj, to, kSpinSeconds / 3)
        .SetEase(host::Ease::Linear)
        .OnComplete([this, rest, sign, third, done] { SpinThird(rest, sign, third + 1, done); });
}

void Order2::Spun(int arrow) {
    // The flags are tested after the spin, and a left press never solves, even in state 6.
    if (arrow == kRightArrow && num == kOrder2Open && locks::MaySolve(kLock)) {
        // RecordSolve is called directly because Press has already disabled the arrows and taken
        // the back button. Returning early leaves both that way until SwingWoodenLidOpen releases
        // the button.
        locks::RecordSolve(kLock.flag);
        Open();
        return;
    }
    SetArrowsLayer(host::kDefaultLayer);
    locks::HoldBack(false);
}

void Order2::Open() {
    StartSequence("Open", locks::SwingWoodenLidOpen(GetNode()));
}

void Order2::SetArrowsLayer(int layer) {
    for (host::Node* arrow : {rightArrow, leftArrow})
        if (arrow) ToLayer(arrow, layer);
}

// ---------------------------------------------------------------- Order6

const locks::LockFlags Order6::kLock{&SaveData::C_Order6, {}};

void Order6::Describe(host::Fields& f) {
    f("UL", UL);
    f("UR", UR);
    f("LL", LL);
    f("LR", LR);
    f("picture1", picture1);
    f("count", count);
    f.Method("UL0", [this] { UL0(); });
    f.Method("UR1", [this] { UR1(); });
    f.Method("LL2", [this] { LL2(); });
    f.Method("LR3", [this] { LR3(); });
}

void Order6::Start() {
    if (!locks::IsSolved(kLock)) return;
    locks::DisableColliders({UL, UR, LL, LR});
    RevealPicture1();
}

void Order6::UL0() {
    Press(kUpperLeft);
}
void Order6::UR1() {
    Press(kUpperRight);
}
void Order6::LL2() {
    Press(kLowerLeft);
}
void Order6::LR3() {
    Press(kLowerRight);
}

void Order6::Press(int picture) {
    // Without prerequisites, a completed order solves at once unless the flag is already set. Open
    // follows after kOpenDelay.
    if (!Advance(kOrder6Steps, count, picture)) return;
    locks::TrySolve(kLock, true, {UL, UR, LL, LR}, locks::OpenLater(*this));
}

void Order6::Open() {
    Sound("SE/putting_a_frying_pan", 1, 0.7f);
    RevealPicture1();
    locks::HoldBack(false);
}

// Called both from Start and from Open, so a lock restored from the save ends up like one solved
// in play.
void Order6::RevealPicture1() {
    if (N().Parent()) PutOutOfPlay(N().Parent());
    if (picture1) ToLayer(picture1, host::kDefaultLayer);
}

// ---------------------------------------------------------------- Order6Rotation

void Order6Rotation::Describe(host::Fields& f) {
    f("paint", paint);
    f("z", z);
    f("paintTransform", paintTransform);
    f("pos", pos);
    f("upos", upos);
    f.Method("Shake", [this] { Shake(); });
}

void Order6Rotation::Start() {
    // The two poses are worked out once from the resting angles, so this has to run before the
    // first Shake. With a rest of (0, 90, 0) and z of 5, pos becomes (0, 90, 5) and upos stays (0,
    // 90, 0).
    paintTransform = paint;
    if (paintTransform) upos = paintTransform->LocalEulerAngles();
    pos = {upos.x, upos.y, z};
}

void Order6Rotation::Shake() {
    // Both poses are absolute, so a second press before the release cannot tilt the picture
    // further, and ShakeUp still returns it to rest.
    locks::Jolt(
        *this, 3,
        [this] {
            if (paintTransform) paintTransform->SetLocalEulerAngles(pos);
        },
        [this] { ShakeUp(); });
}

void Order6Rotation::ShakeUp() {
    if (paintTransform) paintTransform->SetLocalEulerAngles(upos);
}

// ---------------------------------------------------------------- OrderPanel (polling form)

void OrderPanel::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("L", L);
    f("C", C);
    f("R", R);
    f("count", count);
    f.Method("LeftButton", [this] { LeftButton(); });
    f.Method("CenterButton", [this] { CenterButton(); });
    f.Method("RightButton", [this] { RightButton(); });
}

void OrderPanel::Update() {
    // The colliders are set again on every update; after a solve they go off here, once the flag
    // is seen, and not in Press.
    for (host::Collider* c : std::initializer_list<host::Collider*>{L, C, R})
        locks::FollowCloseUp(c, subCamera, &SaveData::C_Order);
}

void OrderPanel::LeftButton() {
    Press(kLeft);
}
void OrderPanel::CenterButton() {
    Press(kCentre);
}
void OrderPanel::RightButton() {
    Press(kRight);
}

void OrderPanel::Press(int button) {
    Sound(kLockKey);
    // The state is unpacked from the booleans, advanced and packed again. Left, centre, right,
    // left, centre gives 1, 2, 3, 4 and then S, which is stored as 0, leaving every entry false.
    int state = StateOf(count);
    const bool solved = Advance(kOrderPanelSteps, state, button);
    SetState(count, state);
    if (!solved) return;
    // Neither MaySolve nor the back button is involved here, so C_Door1 plays no part in this
    // form.
    locks::RecordSolve(&SaveData::C_Order);
    // The arguments follow the order used for the drawer slide: axis 2, which is z, then the
    // target value 2, then 2 seconds.
    host::Tweens::MoveAxis(GetNode(), 2, 2, 2);
}

HOST_REGISTER_COMPONENT(BoxFormOPanel);
HOST_REGISTER_COMPONENT(BoxFormOPanel5);
HOST_REGISTER_COMPONENT(Order2);
HOST_REGISTER_COMPONENT(Order6);
HOST_REGISTER_COMPONENT(Order6Rotation);
HOST_REGISTER_COMPONENT(OrderPanel);
