/*
 * Runs the pickup in one sequence: two shakes, then the item list's Ladder0 node gives way to
 * ladder0a for one second before the items are refreshed.
 */
#include "mechanisms/Ladder0.h"

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Node.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(Ladder0);

using host::Wait;

void Ladder0::Describe(host::Fields& f) {
    f("ladder0a", ladder0a);
}

host::Sequence Ladder0::Get() {
    Sound("SE/Metal door cant open");
    Shake();
    // A shake lasts 0.3 s, two loops of 0.15 s, so the first ends before the second starts.
    co_await Wait(0.4);
    Shake();
    co_await Wait(0.9);
    Sound("SE/Doka");
    if (ItemListCameraController* items = ItemListCameraController::instance)
        PutOutOfPlay(items->Ladder0);
    if (ladder0a) ladder0a->SetActive(true);
    co_await Wait(1);
    if (ladder0a) ladder0a->SetActive(false);
    Sound(kGetItem);
    RefreshItems();
    UnlockBack(this);
}

void Ladder0::Shake() const {
    if (host::Node* grate = N().Parent())
        host::Tweens::LocalRotate(grate, {0, -0.5f, 0}, 0.15).SetLoops(2, host::LoopType::Yoyo);
}
