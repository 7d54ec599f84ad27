#pragma once
#include <optional>
#include <string>

#include "host/Platform.h"

class ItemListCameraController;

// The name of what slot `slot` holds, from the item name table (its texts live in the game's
// text table), in Japanese for SystemLanguage::Japanese and in English for every other
// language. The rows of the slot are read top to bottom and the last one that holds decides;
// nullopt when none holds (or the slot is not 0 to 4). Rows that test item models read their active
// flags, so the item list must have been refreshed after the last change of the record.
std::optional<std::string> ItemDescription(const ItemListCameraController& list, int slot,
                                           host::SystemLanguage language);
