/*
 * Plays the burning of the candle as one timed sequence, or jumps to its result at start when the
 * saved flag is set. Both paths put this node out of play and leave the door at kDoorOpen, so a
 * change to the end state belongs in both.
 */
#include "mechanisms/Candle.h"

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Node.h"
#include "host/Tween.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(Candle);

using host::Wait;

namespace {
const host::Vec3 kDoorOpen{0, 120, 0};
}  // namespace

void Candle::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("fire", fire);
    f("light0", light0);
    f("door", door);
}

void Candle::Start() {
    if (!SaveData::Instance().C_LanternDoor) return;
    PutOutOfPlay(GetNode());
    if (door) door->SetLocalEulerAngles(kDoorOpen);
}

host::Sequence Candle::Fire() {
    Sound("SE/Fire");
    co_await Wait(0.2);
    if (fire) fire->Play();
    co_await Wait(0.1);
    if (light0) host::Tweens::Intensity(light0, 1, 1);
    co_await Wait(1.4);
    FadeOutScreen();
    co_await Wait(0.5);
    // The flame, light and candle go between the fade out and the fade in, so the change happens
    // behind the covered screen.
    if (fire) fire->Stop();
    SetComponentEnabled(light0, false);
    PutOutOfPlay(GetNode());
    FadeInScreen();
    co_await Wait(1);
    SwitchView(subCamera, 0, 1);
    Sound(kButtonClick);
    co_await Wait(1);
    Sound("SE/Hinge squeak 1", 1, 0.8f);
    co_await Wait(0.1);
    if (door) host::Tweens::LocalRotate(door, kDoorOpen, 1);
    co_await Wait(1);
    UnlockBack(this);
}
