// The game-wide item list shorthands of core/Game.h.
#include "core/Game.h"
#include "core/SaveData.h"
#include "inventory/ItemListCameraController.h"

ItemListCameraController* List() {
    return ItemListCameraController::instance;
}

void RefreshItems() {
    if (List()) List()->RefreshItemList();
}

// The index is not range-checked, so n must be 0 to 4. Without a list, no slot counts as selected.
bool SlotSelected(int n) {
    return List() && List()->itemListBtn[n];
}

void DeselectSlot(int n) {
    if (List()) List()->itemListBtn[n] = false;
}

// Selecting slot 1 gives 0,1,0,0,0; without a list the result is empty.
std::string SelectionFlags() {
    std::string flags;
    if (!List()) return flags;
    for (bool selected : List()->itemListBtn) {
        if (!flags.empty()) flags += ',';
        flags += selected ? '1' : '0';
    }
    return flags;
}

// Change the item flags before this call, since the refresh reads them as they stand.
void ReleaseSlot(int n) {
    DeselectSlot(n);
    RefreshItems();
    Save();
}
