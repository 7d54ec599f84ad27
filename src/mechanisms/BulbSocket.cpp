/*
 * Shows the new bulb in one timed run: block stays enabled for 2.5 s, the view changes after 1.5
 * s, and the back button returns last.
 */
#include "mechanisms/BulbSocket.h"

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(BulbSocket);

using host::Wait;

void BulbSocket::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("block", block);
}

host::Sequence BulbSocket::SetLightBulb() {
    SetComponentEnabled(block, true);
    co_await Wait(1.5);
    SwitchView(subCamera, 0, 1);
    Sound(kButtonClick);
    co_await Wait(1);
    SetComponentEnabled(block, false);
    UnlockBack(this);
}
