/*
 * Runs three locks whose dials step through positions, angles or letters. A press updates the dial
 * first and then calls the panel's Clear, which compares the dials with the answer. The position
 * and letter panels go through TrySolve and restore their solved look in Start. The rotation panel
 * instead plays GC, which ends by calling GameClear.
 */
#include "puzzles/DialLocks.h"

#include <algorithm>
#include <array>

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Layers.h"
#include "host/Tween.h"
#include "host/UI.h"
#include "shell/AwakeScript.h"
#include "shell/GameClear.h"

// ---------------------------------------------------------------- position

void PositionDial::Describe(host::Fields& f) {
    f("positionPanel", positionPanel);
    f("number", number);
    f("button", button);
    f("vector3", vector3);
    f("num", num);
    f.Method("Move", [this] { Move(); });
}

void PositionDial::Start() {
    if (!positionPanel || !locks::IsSolved(positionPanel->Flags())) return;
    locks::DisableColliders({locks::BoxColliderOf(GetNode())});
    // number keeps its old value here, which is enough because Move returns early on a solved
    // panel.
    if (auto answer = locks::AnswerEntry(positionPanel->correctAnswer, num)) ShowStop(*answer);
}

void PositionDial::Move() {
    if (positionPanel && locks::IsSolved(positionPanel->Flags())) return;
    Sound("SE/Wood switch", 1, 1.2f);
    // If NextOfFour hands back the same number there is nothing to redraw, but the panel is still
    // asked to check.
    if (locks::NextOfFour(number) != number) {
        number = locks::NextOfFour(number);
        ShowStop(number);
    }
    if (positionPanel) positionPanel->Clear();
}

void PositionDial::ShowStop(int stop) {
    // A stop needs an entry in vector3: with three entries, stop 3 leaves the button where it was
    // although number is 3.
    if (button && stop >= 0 && stop <= 3 && static_cast<size_t>(stop) < vector3.size())
        button->SetLocalPosition(vector3[stop]);
}

void PositionPanel::Describe(host::Fields& f) {
    lock.Describe(f);
    f("correctAnswer", correctAnswer);
    f("positionDials", positionDials);
    f("drawer", drawer);
    f("openPosition", openPosition);
}

void PositionPanel::Start() {
    if (locks::IsSolved(Flags())) locks::PutDrawerOpen(drawer, openPosition);
}

bool PositionPanel::CheckClearN() const {
    return locks::AnswerMet(positionDials, correctAnswer,
                            [](const PositionDial& d) { return d.number; });
}

void PositionPanel::Clear() {
    locks::TrySolve(Flags(), CheckClearN(), locks::NodeCollidersOf(positionDials),
                    [this] { Open(); });
}

void PositionPanel::Open() {
    StartSequence("Open", locks::SlideDrawerOpen(drawer, openPosition.z));
}

// ---------------------------------------------------------------- rotation

void RotationDial::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("boxCollider", boxCollider);
    f("rot", rot);
    f("panel", panel);
    f("rotObject", rotObject);
    f("num", num);
    f("angle", angle);
    f.Method("Rot", [this] { Rot(); });
}

void RotationDial::Rot() {
    if (!locks::IsShown(subCamera)) return;
    if (locks::NextOfFour(rot) != rot) {
        rot = locks::NextOfFour(rot);
        // A missing entry in angle skips the turn, yet rot has advanced and counts in the check.
        if (rotObject && static_cast<size_t>(rot) < angle.size())
            rotObject->SetLocalEulerAngles(angle[rot]);
        Sound("SE/Metal On Switch", 1, 1.5f);
    }
    if (panel) panel->Clear();
}

void RotationPanel::Describe(host::Fields& f) {
    f("correctAnswer", correctAnswer);
    f("rotationDials", rotationDials);
    f("subCamera", subCamera);
}

bool RotationPanel::CheckClearR() const {
    return locks::AnswerMet(rotationDials, correctAnswer,
                            [](const RotationDial& d) { return d.rot; });
}

void RotationPanel::Clear() {
    if (!CheckClearR()) return;
    // The answer is tested above because SolveLock receives neither a flag, just null, nor the
    // result of a check.
    locks::SolveLock(nullptr, locks::CollidersOf(rotationDials, &RotationDial::boxCollider),
                     [this] { StartSequence("GC", GC()); });
}

host::Sequence RotationPanel::GC() {
    // A null rise skips its own steps while the waits still run, so the sequence reaches its end
    // regardless.
    host::Node* rise = subCamera.size() > 1 ? subCamera[1] : nullptr;
    co_await host::Wait(1);
    if (!subCamera.empty() && subCamera[0]) subCamera[0]->SetActive(false);
    if (rise) {
        rise->SetActive(true);
        if (host::Node* block = rise->Child("block")) block->SetActive(true);
    }
    Sound(kButtonClick);
    co_await host::Wait(1);
    Sound("SE/Replace Glass Lid from Casserole Dish", 1, 0.5f);
    co_await host::Wait(0.2);
    // This node sits below the parent being removed, so PutOutOfPlay must leave the sequence
    // running: another 4.5 s of steps follow.
    if (N().Parent()) PutOutOfPlay(N().Parent());
    co_await host::Wait(0.5);
    if (rise) {
        host::Tweens::LocalRotate(rise, {-90, 0, 0}, 1);
        host::Tweens::LocalMove(rise, {0, 3, -0.57f}, 1);
    }
    co_await host::Wait(1);
    if (rise) host::Tweens::LocalMoveAxis(rise, 1, 20, 4).SetEase(host::Ease::InSine);
    // The climb from y 3 to 20 lasts 4 s, so GameClear is called 1 s before it ends, about 6.7 s
    // after GC started.
    co_await host::Wait(3);
    if (AwakeScript::instance)
        if (auto* clear = AwakeScript::instance->N().Get<GameClear>()) clear->GC();
}

// ---------------------------------------------------------------- character

namespace {
constexpr std::array<const char*, 8> kLetterCycle = {"A", "D", "E", "I", "O", "T", "X", "Z"};
}  // namespace

// Looks the letter up by content and wraps at the end: X gives Z, Z gives A. A text outside the
// cycle, such as B, comes back unchanged.
std::string NextLetter(const std::string& letter) {
    auto it = std::find(kLetterCycle.begin(), kLetterCycle.end(), letter);
    if (it == kLetterCycle.end()) return letter;
    return ++it == kLetterCycle.end() ? kLetterCycle.front() : *it;
}

void CharacterInputDial::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("text", text);
    f("panel", panel);
    f("num", num);
    f.Method("ChangeCharacter", [this] { ChangeCharacter(); });
}

void CharacterInputDial::Start() {
    if (!panel || !locks::IsSolved(panel->Flags())) return;
    locks::DisableColliders({locks::BoxColliderOf(GetNode())});
    if (auto letter = locks::AnswerEntry(panel->answer, num); letter && text)
        text->SetText(*letter);
}

void CharacterInputDial::ChangeCharacter() {
    if (!locks::IsShown(subCamera)) return;
    Sound(kLockKey);
    // No index is kept: the shown text is the dial's state, and the panel's check reads the same
    // string.
    if (text) text->SetText(NextLetter(text->text));
    if (panel) panel->Clear();
}

void CharacterInputPanel::Describe(host::Fields& f) {
    lock.Describe(f);
    openPose.Describe(f);
    f("answer", answer);
    f("dial", dial);
    f("lidTransform", lidTransform);
}

void CharacterInputPanel::Start() {
    if (locks::IsSolved(Flags())) locks::PutInPose(lidTransform, openPose);
}

bool CharacterInputPanel::CheckClearCI() const {
    // A dial without text compares as an empty string instead of reading through null.
    return locks::AnswerMet(dial, answer, [](const CharacterInputDial& d) {
        return d.text ? d.text->text : std::string();
    });
}

void CharacterInputPanel::Clear() {
    locks::TrySolve(Flags(), CheckClearCI(), locks::NodeCollidersOf(dial), locks::OpenLater(*this));
}

void CharacterInputPanel::Open() {
    locks::PutLidOpen(lidTransform, openPose);
}

HOST_REGISTER_COMPONENT(PositionDial);
HOST_REGISTER_COMPONENT(PositionPanel);
HOST_REGISTER_COMPONENT(RotationDial);
HOST_REGISTER_COMPONENT(RotationPanel);
HOST_REGISTER_COMPONENT(CharacterInputDial);
HOST_REGISTER_COMPONENT(CharacterInputPanel);
