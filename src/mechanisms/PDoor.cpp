/*
 * Plays the opening of the iron door as a timed sequence, or sets its end pose at once on a
 * restart; both ways finish in Opened.
 */
#include "mechanisms/PDoor.h"

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Node.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(PDoor);

using host::Wait;

void PDoor::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("block", block);
    f("door", door);
    f("r6camera", r6camera);
    f("cameraCollider", cameraCollider);
}

void PDoor::Start() {
    if (!SaveData::Instance().C_PDoor) return;
    if (door) door->SetLocalEulerAngles(kMetalDoorOpen);
    Opened();
}

host::Sequence PDoor::Open() {
    co_await Wait(1);
    // Opened has to wait for the swing, or room 6 could be tapped while the door is still moving.
    co_await SwingMetalDoorOpen(subCamera, block, door);
    UnlockBack(this);
    Opened();
}

void PDoor::Opened() {
    SetComponentEnabled(r6camera, true);
    PutOutOfPlay(cameraCollider);
}
