/*
 * Drives the lever in two ways: Open lowers it and raises the slab, No rattles it and leaves
 * everything as it was. Both switch off the lever's collider first, but only No switches it on
 * again. Start sets the poses that Open ends in, using the same constants.
 */
#include "mechanisms/Lever.h"

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Tween.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(Lever);

using host::Wait;

namespace {
const host::Vec3 kLeverDown{-45, 0, 0};
const host::Vec3 kSlabUp{0, 4.3f, 4.1f};
}  // namespace

void Lever::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("obj", obj);
    f("block", block);
    f("box", box);
}

void Lever::Start() {
    if (!SaveData::Instance().C_Lever) return;
    if (host::Node* lever = Part(0)) lever->SetLocalEulerAngles(kLeverDown);
    if (host::Node* slab = Part(1)) slab->SetLocalPosition(kSlabUp);
}

host::Sequence Lever::Open() {
    host::Node* lever = Part(0);
    host::Node* slab = Part(1);
    SetComponentEnabled(box, false);
    co_await Wait(1);
    Sound("SE/Lever", 0.6f, 1.2f);
    co_await Wait(0.1);
    if (lever) host::Tweens::LocalRotate(lever, kLeverDown, 0.3).SetEase(host::Ease::Linear);
    co_await Wait(1);
    SwitchView(subCamera, 0, 1);
    SetComponentEnabled(block, true);
    Sound(kButtonClick);
    co_await Wait(0.5);
    Sound("SE/Wall", 0.6f, 0.5f);
    co_await Wait(0.2);
    // Axis 1 is y, so the slab rises straight up; the wait below matches its 3 s before the block
    // is lifted.
    if (slab) host::Tweens::LocalMoveAxis(slab, 1, kSlabUp.y, 3).SetEase(host::Ease::Linear);
    co_await Wait(3);
    SetComponentEnabled(block, false);
    UnlockBack(this);
}

host::Sequence Lever::No() {
    SetComponentEnabled(box, false);
    Sound("SE/Rust1", 0.3f, 1.5f);
    if (host::Node* lever = Part(0))
        host::Tweens::LocalRotate(lever, {40, 0, 0}, 0.1)
            .SetEase(host::Ease::Linear)
            .SetLoops(2, host::LoopType::Yoyo);
    // Two loops of 0.1 s take the lever out and back, so it is at rest again when its collider
    // returns.
    co_await Wait(0.2);
    UnlockBack(this);
    SetComponentEnabled(box, true);
}
