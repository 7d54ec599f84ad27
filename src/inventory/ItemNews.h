#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/Platform.h"

class ItemListCameraController;
class SaveData;

// What the player is told when the held items change: an item taken (the name of what its slot
// now shows), two parts that became one thing, an item used up. Texts come from the game's text
// table.
struct ItemNewsLine {
    std::string text;
    std::optional<int> slot;  // the slot where the item now shows (none: it is gone)
};

using ItemFlag = bool SaveData::*;

// The lines for a change of the held items from `before` to `now` (the item flags that are set,
// as ItemListCameraController::HeldItems gives them): first each item taken, or what it became
// with a part already held, then each item used up. Reads the item list's models for the names,
// so the list must have been refreshed.
std::vector<ItemNewsLine> ItemNews(const std::vector<ItemFlag>& before,
                                   const std::vector<ItemFlag>& now,
                                   const ItemListCameraController& list,
                                   host::SystemLanguage language);
