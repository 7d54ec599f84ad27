#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/Math.h"
#include "host/Sequence.h"

namespace host {
class Collider;
class Component;
class Node;
}  // namespace host

// What every lock of the game shares. A dial (button, knob, letter ...) takes a press only
// through its enabled collider, changes its value, shows it and asks its panel to check. The
// panel solves once every dial shows its answer, the lock's flag is still false and its
// prerequisites are met: the dials' colliders go off, "SE/clear" plays, the flag is set and saved,
// the back button goes off and the opening starts. The opening ends by giving the back button
// back. Once before the first frame a solved lock shows itself open and its dials frozen at the
// answer. Each lock supplies only what differs: its values, sounds, poses and sequences.
namespace locks {

using Flag = bool SaveData::*;

// The flags that decide whether a lock may solve.
struct LockFlags {
    Flag flag = nullptr;              // the lock's own flag, set by its solve
    std::vector<Flag> prerequisites;  // every one must be set before the lock solves
};

bool IsSet(Flag flag);
bool IsSolved(const LockFlags& lock);
// The lock's flag is false and every prerequisite is set.
bool MaySolve(const LockFlags& lock);

// A press counts only while the close-up camera node's own active flag is set.
bool IsShown(const host::Node* subCamera);

// Takes (true) or releases (false) the back button's hold of a lock's opening: one owner for
// every lock, as one opens at a time.
void HoldBack(bool held);

// The next value of a dial with `count` values: value + 1, and 0 past the last one.
int Cycle(int value, int count);
// The next of four stops (0, 1, 2, 3, 0, ...); a value outside 0 to 3 stays as it is.
int NextOfFour(int value);

// "SE/clear", the flag set (with the lock's extra effect on the record) and saved.
void RecordSolve(Flag flag, const std::function<void(SaveData&)>& extra = {});
// The solve: the colliders off, RecordSolve (only "SE/clear" for a lock without a flag), the
// back button off, then the opening.
void SolveLock(Flag flag, const std::vector<host::Collider*>& colliders,
               const std::function<void()>& opening,
               const std::function<void(SaveData&)>& extra = {});
// SolveLock if the answer is met and the lock may solve; true when it solved.
bool TrySolve(const LockFlags& lock, bool answerMet, const std::vector<host::Collider*>& colliders,
              const std::function<void()>& opening,
              const std::function<void(SaveData&)>& extra = {});

void DisableColliders(const std::vector<host::Collider*>& colliders);
// The box collider carried by a node (null when there is none).
host::Collider* BoxColliderOf(const host::Node* node);

// The open (or closed) pose of a lid, drawer or camera: local position and local Euler angles.
struct Pose {
    host::Vec3 position;
    host::Vec3 euler;
};
void PutInPose(host::Node* node, const Pose& pose);

// --- openings
// The opening in one step, scheduled by name 1 s after the solve.
constexpr double kOpenDelay = 1;
void ScheduleOpen(host::Component& panel, std::function<void()> open);
// The opening handed to TrySolve by a lock that opens in one step: the panel's Open, scheduled.
template <class Panel>
std::function<void()> OpenLater(Panel& panel) {
    return [&panel] { ScheduleOpen(panel, [&panel] { panel.Open(); }); };
}
// "SE/putting1", the lid put into its open pose, the back button given back.
void PutLidOpen(host::Node* lid, const Pose& open, float pitch = 1);
// Plays `sound`, waits 0.15 s, then turns the lid to `euler` over `duration` and waits for it.
host::Sequence SwingLid(host::Node* lid, std::string sound, host::Vec3 euler, double duration);
// The wooden lid: after 0.85 s, "SE/openwood" and the swing to (0, 0, -120) over 1 s; then the
// back button is given back.
host::Sequence SwingWoodenLidOpen(host::Node* lid);
// The drawer: after 0.9 s, "SE/Dresser-drawer-opening-03", 0.1 s, the slide to local z `openZ`
// over 0.7 s; then the back button is given back and the drawer's box collider goes off.
host::Sequence SlideDrawerOpen(host::Node* drawer, float openZ = 0.14f);
// The cellar chest's drawers slide out towards the player, far enough to show what lies in them.
constexpr float kChestDrawerOpenZ = -0.3f;
// The restore of an open drawer: its final position, its box collider off.
void PutDrawerOpen(host::Node* drawer, host::Vec3 position);
// A polling lock's solve: RecordSolve and its own node glides to `world` over `duration`.
void GlideAway(host::Component& panel, Flag flag, host::Vec3 world, double duration);
// A polling dial's collider is enabled exactly while its close-up is shown and the lock unsolved.
void FollowCloseUp(host::Collider* collider, const host::Node* subCamera, Flag flag);

// The jolt of a pressed part: "SE/putting1" at `pitch`, `press` now and `release` (the ShakeUp)
// 0.05 s later.
void Jolt(host::Component& owner, float pitch, const std::function<void()>& press,
          std::function<void()> release);

// The answer check: every dial's value equals its answer entry (an empty dial array passes; a
// dial without an answer entry never matches).
template <class Dial, class Value, class Get>
bool AnswerMet(const std::vector<Dial*>& dials, const std::vector<Value>& answer, Get value) {
    for (size_t i = 0; i < dials.size(); ++i)
        if (i >= answer.size() || value(*dials[i]) != answer[i]) return false;
    return true;
}

// The answer entry of dial `num`, or nothing when the answer has none.
template <class Value>
std::optional<Value> AnswerEntry(const std::vector<Value>& answer, int num) {
    if (num < 0 || static_cast<size_t>(num) >= answer.size()) return std::nullopt;
    return answer[num];
}

// The colliders of a lock's dials, taken from one collider field of each dial.
template <class Dial, class Owner, class C>
std::vector<host::Collider*> CollidersOf(const std::vector<Dial*>& dials, C* Owner::*field) {
    std::vector<host::Collider*> out;
    for (Dial* d : dials) out.push_back(d->*field);
    return out;
}
// The box colliders on the nodes of a lock's dials.
template <class Dial>
std::vector<host::Collider*> NodeCollidersOf(const std::vector<Dial*>& dials) {
    std::vector<host::Collider*> out;
    for (Dial* d : dials) out.push_back(BoxColliderOf(d->GetNode()));
    return out;
}

// --- order locks: one row per state, the state each press leads to.
constexpr int kSolveStep = -1;  // this press completes the sequence
template <size_t Presses, size_t States>
int NextStep(const int (&table)[States][Presses], int state, int press) {
    if (state < 0 || static_cast<size_t>(state) >= States) return state;
    return table[state][press];
}

}  // namespace locks
