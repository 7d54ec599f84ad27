/*
 * Takes the pickaxe in timed steps: its PALock child goes first, then the view changes, and
 * finally the pickaxe itself leaves and the items are refreshed.
 */
#include "mechanisms/PAxe.h"

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Node.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(PAxe);

using host::Wait;

void PAxe::Describe(host::Fields& f) {
    f("subCamera", subCamera);
}

host::Sequence PAxe::Open() {
    ItemListCameraController* items = ItemListCameraController::instance;
    host::Node* pickaxe = items ? items->PAxe : nullptr;
    co_await Wait(1);
    Sound("SE/Wallet");
    if (pickaxe) PutOutOfPlay(pickaxe->Child("PALock"));
    co_await Wait(1);
    SwitchView(subCamera, 0, 1);
    // The close-up's parent goes only after the switch to the other view.
    if (!subCamera.empty() && subCamera[0]) PutOutOfPlay(subCamera[0]->Parent());
    Sound(kButtonClick);
    co_await Wait(1);
    PutOutOfPlay(pickaxe);
    Sound(kGetItem);
    RefreshItems();
    UnlockBack(this);
}
