/*
 * Moves the bolt in three steps and hands the door to SwingMetalDoorOpen, or sets the finished
 * poses at start when the saved flag is set.
 */
#include "mechanisms/Latch.h"

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Tween.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(Latch);

using host::Wait;

namespace {
const host::Vec3 kBoltOpen{-0.02297f, -0.8588f, 0.5555f};
}  // namespace

void Latch::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("block", block);
    f("transforms", transforms);
    f("cameraCollider", cameraCollider);
}

void Latch::Start() {
    if (!SaveData::Instance().C_R5DL) return;
    if (host::Node* bolt = Part(0)) bolt->SetLocalPosition(kBoltOpen);
    if (host::Node* door = Part(1)) door->SetLocalEulerAngles(kMetalDoorOpen);
    PutOutOfPlay(cameraCollider);
}

host::Sequence Latch::Open() {
    host::Node* bolt = Part(0);
    host::Node* door = Part(1);
    Sound("SE/Clicking metal latch");
    co_await Wait(0.2);
    if (bolt) host::Tweens::LocalRotate(bolt, {0, 0, -80}, 0.15);
    co_await Wait(0.15);
    // Slides along z alone, once the 0.15 s turn is over.
    if (bolt) host::Tweens::LocalMoveAxis(bolt, 2, kBoltOpen.z, 0.3).SetEase(host::Ease::Linear);
    co_await Wait(0.3);
    if (bolt) host::Tweens::LocalRotate(bolt, {0, 0, 0}, 0.15);
    co_await Wait(1);
    // Waits for the whole shared swing, 1 s plus 1.5 s, which also turns block on and off again;
    // the back button therefore returns after the door has stopped.
    co_await SwingMetalDoorOpen(subCamera, block, door);
    UnlockBack(this);
    PutOutOfPlay(cameraCollider);
}
