#include "mechanisms/PDoor.h"

#include "core/SaveData.h"
#include "exploration/TapRule.h"
#include "host/ComponentRegistry.h"
#include "host/Tween.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(PDoor);

using host::Wait;

namespace {
const host::Vec3 kDoorOpen{0, -120, 0};
}  // namespace

void PDoor::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("block", block);
    f("door", door);
    f("r6camera", r6camera);
    f("cameraCollider", cameraCollider);
}

void PDoor::Start() {
    if (!SaveData::Instance().C_PDoor) return;
    if (door) door->SetLocalEulerAngles(kDoorOpen);
    Opened();
}

host::Sequence PDoor::Open() {
    co_await Wait(1);
    SwitchView(subCamera, 0, 1);
    Sound("SE/PButton", 1, 1.3f);
    SetComponentEnabled(block, true);
    co_await Wait(1);
    if (door) host::Tweens::LocalRotate(door, kDoorOpen, 1.5);
    Sound("SE/Metal door open 2", 1, 1);
    co_await Wait(1.5);
    UnlockBack();
    SetComponentEnabled(block, false);
    Opened();
}

void PDoor::Opened() {
    SetComponentEnabled(r6camera, true);
    NoTap(cameraCollider);
}
