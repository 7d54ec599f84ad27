#include "mechanisms/PAxe.h"

#include "exploration/TapRule.h"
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
    Sound("SE/Wallet", 1, 1);
    if (pickaxe) NoTap(pickaxe->Child("PALock"));
    co_await Wait(1);
    SwitchView(subCamera, 0, 1);
    if (!subCamera.empty() && subCamera[0]) NoTap(subCamera[0]->Parent());
    Sound("SE/PButton", 1, 1.3f);
    co_await Wait(1);
    NoTap(pickaxe);
    Sound("SE/GetItem", 1, 1);
    RefreshItems();
    UnlockBack(this);
}
