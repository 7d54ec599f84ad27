/*
 * Plays the unlocking as one sequence: the lock goes in close-up, then the view widens and the
 * door turns, with block enabled until the end.
 */
#include "mechanisms/Room0Door.h"

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(Room0Door);

using host::Wait;

void Room0Door::Describe(host::Fields& f) {
    f("subcamera", subcamera);
    f("block", block);
}

host::Sequence Room0Door::Open() {
    ItemListCameraController* items = ItemListCameraController::instance;
    SetComponentEnabled(block, true);
    co_await Wait(1);
    if (items) PutOutOfPlay(items->R0DLock1);
    Sound("SE/jara");
    co_await Wait(1);
    Sound(kButtonClick);
    SwitchView(subcamera, 0, 1);
    co_await Wait(1);
    // The turn takes 1 s, like the wait below, so block is lifted once the door stands open.
    // Without an item list the sequence still runs on to UnlockBack.
    if (items && items->Room0Door) host::Tweens::LocalRotate(items->Room0Door, {0, -90, 0}, 1);
    Sound("SE/se_kinzoku04", 0.3f, 1);
    co_await Wait(1);
    SetComponentEnabled(block, false);
    UnlockBack(this);
}
