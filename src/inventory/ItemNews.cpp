/*
 * Compares two sets of held items and turns the difference into lines of text. A flag new in `now`
 * goes through Taken, which looks for a finished pair in kCombinations before it falls back to the
 * name of the item's slot. A flag that has gone from `now` is matched against the rows of kUsedUp.
 * Nothing is kept between calls, so the result depends on the two sets, the list and the language
 * passed in.
 */
#include "inventory/ItemNews.h"

#include <algorithm>
#include <array>

#include "core/SaveData.h"
#include "host/TextTable.h"
#include "inventory/Description.h"
#include "inventory/ItemListCameraController.h"

namespace {

using S = SaveData;

// Two parts that make one thing once both are held.
struct Combination {
    ItemFlag a, b;
    const char* key;
};

const Combination kCombinations[] = {
    {&S::item_HammerHead, &S::item_HammerWood, "item.madeHammer"},
    {&S::item_SmallRock, &S::item_Slingshot, "item.madeSlingshot"},
    {&S::item_WornKey2a, &S::item_WornKey2b, "item.madeKey"},
    {&S::item_Match, &S::item_MatchBox, "item.madeMatches"},
};

// The line of items that go together: said once when any of them is used up.
struct UsedUp {
    // A row with fewer than three items leaves the remaining places as null member pointers, and
    // In rejects those.
    std::array<ItemFlag, 3> items;
    const char* key;
};

const UsedUp kUsedUp[] = {
    {{&S::item_Tongs}, "item.usedTongs"},
    {{&S::item_WornKey, &S::item_WornKey1, &S::item_WornKey3}, "item.usedKey"},
    {{&S::item_WornKey2a, &S::item_WornKey2b}, "item.usedKey"},
    {{&S::item_HammerHead, &S::item_HammerWood}, "item.usedHammer"},
    {{&S::item_Knife}, "item.usedKnife"},
    {{&S::item_Flour}, "item.usedFlour"},
    {{&S::item_Pliers}, "item.usedPliers"},
    {{&S::item_Gear0, &S::item_Gear1}, "item.usedGears"},
    {{&S::item_PlasticPanel}, "item.usedPlasticSheet"},
    {{&S::item_Driver}, "item.usedScrewdriver"},
    {{&S::item_SmallRock, &S::item_Slingshot}, "item.usedSlingshot"},
    {{&S::item_Bar}, "item.usedCrowbar"},
    {{&S::item_Axe}, "item.usedAxe"},
    {{&S::item_Raft}, "item.usedRaft"},
    {{&S::item_PAxe}, "item.usedPickaxe"},
    {{&S::item_Towel}, "item.usedTowel"},
    {{&S::item_BB0}, "item.usedConcretePiece"},
    {{&S::item_LightBulb}, "item.usedLightBulb"},
    {{&S::item_Spray}, "item.usedSpray"},
    {{&S::item_Bucket}, "item.usedBucket"},
    {{&S::item_Match, &S::item_MatchBox}, "item.usedMatches"},
    {{&S::item_Lantern}, "item.usedLantern"},
    {{&S::item_Ladder0, &S::item_Ladder1, &S::item_Ladder2}, "item.usedScrap"},
    {{&S::item_Coin0, &S::item_Coin1, &S::item_Coin2}, "item.usedCoin"},
    {{&S::item_Handle0, &S::item_Handle1}, "item.usedMetalParts"},
};

bool In(const std::vector<ItemFlag>& flags, ItemFlag flag) {
    // The null test keeps the unused places of a UsedUp row from counting as held.
    return flag && std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::string Text(const char* key, host::SystemLanguage language) {
    // A key without a text in the table is shown as the key itself, so the line is not blank.
    return host::TextTable::Game().Find(key, language).value_or(key);
}

// The line of an item taken: what it made with a part already held, or its slot's name.
ItemNewsLine Taken(ItemFlag item, const std::vector<ItemFlag>& now,
                   const ItemListCameraController& list, host::SystemLanguage language) {
    const int slot = ItemListCameraController::SlotOf(item);
    // Either part may be the new one. Taking item_SmallRock while item_Slingshot is held gives
    // item.madeSlingshot, and the return skips the plain "taken" line.
    for (const Combination& c : kCombinations)
        if ((item == c.a || item == c.b) && In(now, c.a) && In(now, c.b))
            return {Text(c.key, language), slot};
    const std::string name = ItemDescription(list, slot, language).value_or("");
    std::string line = Text("item.taken", language);
    const auto at = line.find("{item}");
    // The 6 is the length of "{item}" and must change with it. A text without the placeholder is
    // used as it stands.
    if (at != std::string::npos) line.replace(at, 6, name);
    return {line, slot};
}

}  // namespace

std::vector<ItemNewsLine> ItemNews(const std::vector<ItemFlag>& before,
                                   const std::vector<ItemFlag>& now,
                                   const ItemListCameraController& list,
                                   host::SystemLanguage language) {
    std::vector<ItemNewsLine> lines;
    for (ItemFlag item : now)
        if (!In(before, item)) lines.push_back(Taken(item, now, list, language));
    // A row gives one line however many of its items went: losing item_Gear0 and item_Gear1
    // together says item.usedGears once.
    for (const UsedUp& row : kUsedUp)
        if (std::any_of(row.items.begin(), row.items.end(),
                        [&](ItemFlag item) { return In(before, item) && !In(now, item); }))
            lines.push_back({Text(row.key, language), std::nullopt});
    return lines;
}
