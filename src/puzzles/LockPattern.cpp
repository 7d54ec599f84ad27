/*
 * Carries out the steps the locks share, from a met answer to the return of the back button.
 * TrySolve gates on the flags and hands over to SolveLock, which freezes the dials, records the
 * solve, takes the back button and starts the opening. The drawer slide, the wooden lid and
 * PutLidOpen each give the button back themselves. The state behind all this is SaveData, reached
 * through member pointers, and the single hold on the back button.
 */
#include "puzzles/LockPattern.h"

#include <algorithm>

#include "core/Game.h"
#include "host/Engine.h"
#include "host/Physics.h"
#include "host/SoundManager.h"
#include "host/Tween.h"
#include "host/UI.h"

namespace locks {

bool IsSet(Flag flag) {
    // A null member pointer counts as not set, so a lock without a flag never reads as solved and
    // a null prerequisite keeps its lock shut.
    return flag && SaveData::Instance().*flag;
}

bool IsSolved(const LockFlags& lock) {
    return IsSet(lock.flag);
}

bool MaySolve(const LockFlags& lock) {
    // An empty prerequisite list passes all_of, which leaves the decision to the lock's own flag.
    return !IsSolved(lock) && std::all_of(lock.prerequisites.begin(), lock.prerequisites.end(),
                                          [](Flag f) { return IsSet(f); });
}

bool IsShown(const host::Node* subCamera) {
    return subCamera && subCamera->ActiveSelf();
}

void HoldBack(bool held) {
    // Only the address matters, as the identity of the owner; taking and releasing must pass the
    // same one.
    static const char kLockOpening = 0;
    if (held) {
        LockBack(&kLockOpening);
    } else {
        UnlockBack(&kLockOpening);
    }
}

int Cycle(int value, int count) {
    return value + 1 > count - 1 ? 0 : value + 1;
}

int NextOfFour(int value) {
    return value >= 0 && value <= 3 ? (value + 1) % 4 : value;
}

void RecordSolve(Flag flag, const std::function<void(SaveData&)>& extra) {
    Sound("SE/clear");
    if (!flag) return;
    SaveData& save = SaveData::Instance();
    save.*flag = true;
    // The extra effect runs before Save so that it is written together with the flag.
    if (extra) extra(save);
    save.Save();
}

void SolveLock(Flag flag, const std::vector<host::Collider*>& colliders,
               const std::function<void()>& opening, const std::function<void(SaveData&)>& extra) {
    DisableColliders(colliders);
    RecordSolve(flag, extra);
    // The hold comes before the opening because the opening is what releases it.
    HoldBack(true);
    opening();
}

bool TrySolve(const LockFlags& lock, bool answerMet, const std::vector<host::Collider*>& colliders,
              const std::function<void()>& opening, const std::function<void(SaveData&)>& extra) {
    if (!answerMet || !MaySolve(lock)) return false;
    SolveLock(lock.flag, colliders, opening, extra);
    return true;
}

void DisableColliders(const std::vector<host::Collider*>& colliders) {
    for (host::Collider* c : colliders)
        if (c) c->SetEnabled(false);
}

host::Collider* BoxColliderOf(const host::Node* node) {
    return node ? node->Get<host::BoxCollider>() : nullptr;
}

void PutInPose(host::Node* node, const Pose& pose) {
    if (!node) return;
    node->SetLocalPosition(pose.position);
    node->SetLocalEulerAngles(pose.euler);
}

void ScheduleOpen(host::Component& panel, std::function<void()> open) {
    panel.Invoke("Open", kOpenDelay, std::move(open));
}

void PutLidOpen(host::Node* lid, const Pose& open, float pitch) {
    Sound("SE/putting1", 1, pitch);
    PutInPose(lid, open);
    HoldBack(false);
}

host::Sequence SwingLid(host::Node* lid, std::string sound, host::Vec3 euler, double duration) {
    Sound(sound);
    co_await host::Wait(0.15);
    if (lid) host::Tweens::LocalRotate(lid, euler, duration);
    // The tween runs on its own, so this wait keeps the awaiting sequence suspended until the turn
    // is over. Without a lid the timing stays the same.
    co_await host::Wait(duration);
}

host::Sequence SwingWoodenLidOpen(host::Node* lid) {
    co_await host::Wait(0.85);
    co_await SwingLid(lid, "SE/openwood", {0, 0, -120}, 1);
    HoldBack(false);
}

host::Sequence SlideDrawerOpen(host::Node* drawer, float openZ) {
    co_await host::Wait(0.9);
    Sound("SE/Dresser-drawer-opening-03");
    co_await host::Wait(0.1);
    if (drawer) host::Tweens::LocalMoveAxis(drawer, 2, openZ, 0.7);
    co_await host::Wait(0.7);
    HoldBack(false);
    DisableColliders({BoxColliderOf(drawer)});
}

void PutDrawerOpen(host::Node* drawer, host::Vec3 position) {
    if (!drawer) return;
    drawer->SetLocalPosition(position);
    DisableColliders({BoxColliderOf(drawer)});
}

void GlideAway(host::Component& panel, Flag flag, host::Vec3 world, double duration) {
    // The flag is not tested here: a polling caller must first find the lock unsolved, or the
    // sound and the save would repeat on every poll.
    RecordSolve(flag);
    host::Tweens::Move(panel.GetNode(), world, duration);
}

void FollowCloseUp(host::Collider* collider, const host::Node* subCamera, Flag flag) {
    if (collider) collider->SetEnabled(IsShown(subCamera) && !IsSet(flag));
}

void Jolt(host::Component& owner, float pitch, const std::function<void()>& press,
          std::function<void()> release) {
    Sound("SE/putting1", 1, pitch);
    press();
    owner.Invoke("ShakeUp", 0.05, std::move(release));
}

}  // namespace locks
