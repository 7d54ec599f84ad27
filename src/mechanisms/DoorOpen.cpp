/*
 * Opens two doors in timed sequences and puts them back open at start. Start, Door1 and Door3
 * share the indexes into `door` and the single pose `rot`, so the restored pose equals the end of
 * the swing. Door1 changes the view before its door moves, Door3 only afterwards.
 */
#include "mechanisms/DoorOpen.h"

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Physics.h"
#include "host/Tween.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/MechanismSteps.h"
#include "shell/AwakeScript.h"

HOST_REGISTER_COMPONENT(DoorOpen);

namespace {
host::Node* At(const std::vector<host::Node*>& nodes, size_t i) {
    // An index past the end gives null, the same as an empty entry, so callers need just one test.
    return i < nodes.size() ? nodes[i] : nullptr;
}

void SetInteractable(host::Button* button, bool on) {
    if (button) button->interactable = on;
}

// Turns a door to `to` over 1.3 s with the old door's creak.
void Swing(host::Node* door, host::Vec3 to) {
    if (door) host::Tweens::LocalRotate(door, to, 1.3);
    Sound("SE/OldDoor", 1, 1.3f);
}
}  // namespace

void DoorOpen::Describe(host::Fields& f) {
    f("door", door);
    f("rot", rot);
    f("subCamera", subCamera);
    f("colliders", colliders);
}

void DoorOpen::Start() {
    const SaveData& s = SaveData::Instance();
    const struct {
        bool done;
        size_t door;
    } restore[] = {{s.C_Door1, 0}, {s.C_Door3, 1}};
    // A door whose flag is not set keeps the pose it has in the scene.
    for (const auto& row : restore)
        if (row.done && At(door, row.door)) At(door, row.door)->SetLocalEulerAngles(rot);
}

host::Sequence DoorOpen::Door1() {
    host::Collider* block = colliders.empty() ? nullptr : colliders[0];
    co_await host::Wait(1);
    SwitchView(subCamera, 0, 1);
    Sound(kButtonClick);
    SetComponentEnabled(block, true);
    co_await host::Wait(1);
    Swing(At(door, 0), rot);
    // Matches the 1.3 s turn in Swing, so the block goes off as the door comes to rest; change
    // both together.
    co_await host::Wait(1.3);
    SetComponentEnabled(block, false);
    UnlockBack(this);
    if (AwakeScript::instance) {
        SetInteractable(AwakeScript::instance->rightButton, true);
        SetInteractable(AwakeScript::instance->leftButton, true);
    }
}

host::Sequence DoorOpen::Door3() {
    co_await host::Wait(1);
    if (ItemListCameraController::instance)
        PutOutOfPlay(ItemListCameraController::instance->Door3Wood);
    Sound("SE/wood");
    co_await host::Wait(1);
    Swing(At(door, 1), rot);
    // Leaves 0.2 s after the 1.3 s turn before the view changes.
    co_await host::Wait(1.5);
    SwitchView(subCamera, 2, 3);
    Sound(kCloseUpOpens);
    UnlockBack(this);
}
