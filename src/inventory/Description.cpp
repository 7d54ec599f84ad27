/*
 * Turns the contents of one slot into a display name by walking a constant table of slot,
 * condition and text key. A row of the slot replaces the name found so far when its text exists in
 * the language and its condition holds, so general names stand above the exact ones that should
 * win. Most conditions read the saved record directly, while some coin and key rows look at the
 * item models and therefore depend on an earlier RefreshItemList.
 */
#include "inventory/Description.h"

#include "core/SaveData.h"
#include "host/TextTable.h"
#include "inventory/ItemConditions.h"
#include "inventory/ItemListCameraController.h"

namespace {

using C = ItemListCameraController;
using S = SaveData;
using namespace item_rules;

// A row of the name table: its name is an entry of the game's text table, and an entry that
// lacks a language marks a row that the other language alone has.
struct NameRow {
    int slot;
    Condition condition;
    const char* key;
};

// The node is a template argument, not a parameter, so that each instance has the plain Condition
// signature and fits a table row. A null node counts as not shown.
template <host::Node* C::*N>
bool Shown(const SaveData&, const C& list) {
    return IsShown(list.*N);
}

// Two and three coins share one plural name. With two coins held, the refresh shows Item_Coinx2
// and this holds; with one, both models are hidden and the singular row above keeps its name.
bool AnyCoinPairShown(const SaveData& s, const C& list) {
    return Shown<&C::Item_Coinx2>(s, list) || Shown<&C::Item_Coinx3>(s, list);
}

// With item_WornKey2a alone its own model is active and this holds. Once item_WornKey2b joins it,
// the refresh shows Item_WornKey2 instead and the piece name gives way to the key.
bool KeyPieceShown(const SaveData& s, const C& list) {
    return !Shown<&C::Item_WornKey2>(s, list) &&
           (Shown<&C::Item_WornKey2a>(s, list) || Shown<&C::Item_WornKey2b>(s, list));
}

// C_LanternDoor alone separates this from MatchesAfterLantern, so with matches and box both held
// exactly one of the two is true.
bool MatchesBeforeLantern(const SaveData& s, const C& list) {
    return Both<&S::item_Match, &S::item_MatchBox>(s, list) && !s.C_LanternDoor;
}

bool MatchesAfterLantern(const SaveData& s, const C& list) {
    return Both<&S::item_Match, &S::item_MatchBox>(s, list) && s.C_LanternDoor;
}

// Rows of each slot, top to bottom: the last row that holds decides.
const NameRow kNameTable[] = {
    {0, Has<&S::item_Tongs>, "item.tongs"},
    {0, Has<&S::item_WornKey>, "item.key"},
    {0, Without<&S::item_HammerHead, &S::item_HammerWood>, "item.stoneWithHole"},
    {0, Without<&S::item_HammerWood, &S::item_HammerHead>, "item.woodPieces"},
    {0, Both<&S::item_HammerHead, &S::item_HammerWood>, "item.hammer"},
    {0, Has<&S::item_Knife>, "item.knife"},
    {0, Has<&S::item_Flour>, "item.flour"},
    {0, Has<&S::item_Pliers>, "item.pliers"},
    {0, Any<&S::item_Gear0, &S::item_Gear1>, "item.anyGear"},
    {0, Both<&S::item_Gear0, &S::item_Gear1>, "item.gears"},
    {0, Without<&S::item_Gear0, &S::item_Gear1>, "item.gear"},
    {0, Without<&S::item_Gear1, &S::item_Gear0>, "item.gear"},
    {0, Has<&S::item_PlasticPanel>, "item.plasticSheet"},
    {0, Has<&S::item_Driver>, "item.screwdriver"},
    {1, Without<&S::item_SmallRock, &S::item_Slingshot>, "item.smallStone"},
    {1, Without<&S::item_Slingshot, &S::item_SmallRock>, "item.slingshot"},
    {1, Both<&S::item_Slingshot, &S::item_SmallRock>, "item.slingshotAndStone"},
    {1, Has<&S::item_Bar>, "item.crowbar"},
    {1, Has<&S::item_Axe>, "item.axe"},
    {1, Has<&S::item_Raft>, "item.raft"},
    {1, Has<&S::item_WornKey3>, "item.key"},
    {1, Has<&S::item_PAxe>, "item.pickaxe"},
    {2, Without<&S::item_Towel, &S::item_Towel_Water>, "item.towel"},
    {2, Both<&S::item_Towel, &S::item_Towel_Water>, "item.wetTowel"},
    {2, Has<&S::item_BB0>, "item.concretePiece"},
    {2, Has<&S::item_LightBulb>, "item.lightBulb"},
    {2, Has<&S::item_Spray>, "item.spray"},
    {3, Without<&S::item_Bucket, &S::item_Bucket_Water>, "item.bucket"},
    {3, Both<&S::item_Bucket, &S::item_Bucket_Water>, "item.bucketOfWater"},
    {3, Without<&S::item_Match, &S::item_MatchBox>, "item.matchsticks"},
    {3, Without<&S::item_MatchBox, &S::item_Match>, "item.matchbox"},
    {3, MatchesBeforeLantern, "item.matchesBeforeLantern"},
    {3, MatchesAfterLantern, "item.matchesAfterLantern"},
    {3, Has<&S::item_Lantern>, "item.lantern"},
    {3, Any<&S::item_Ladder0, &S::item_Ladder1, &S::item_Ladder2>, "item.anyScrap"},
    {3, AtLeast<2, &S::item_Ladder0, &S::item_Ladder1, &S::item_Ladder2>, "item.scrapParts"},
    {3, Exactly<1, &S::item_Ladder0, &S::item_Ladder1, &S::item_Ladder2>, "item.scrapPart"},
    {4, Any<&S::item_Coin0, &S::item_Coin1, &S::item_Coin2>, "item.anyCoin"},
    {4, Shown<&C::Item_Coinx1>, "item.coin"},
    {4, AnyCoinPairShown, "item.coins"},
    {4, Has<&S::item_WornKey1>, "item.key"},
    {4, Shown<&C::Item_WornKey2>, "item.key"},
    {4, KeyPieceShown, "item.keyPiece"},
    {4, Any<&S::item_Handle0, &S::item_Handle1>, "item.anyMetal"},
    {4, Both<&S::item_Handle0, &S::item_Handle1>, "item.metalParts"},
    {4, Exactly<1, &S::item_Handle0, &S::item_Handle1>, "item.metalPart"},
};

}  // namespace

std::optional<std::string> ItemDescription(const ItemListCameraController& list, int slot,
                                           host::SystemLanguage language) {
    const host::TextTable& texts = host::TextTable::Game();
    const SaveData& s = SaveData::Instance();
    std::optional<std::string> name;
    // There is no early exit, because a later row may be more exact. With item_Gear0 alone,
    // item.anyGear matches first, item.gears fails, and item.gear then replaces the name if the
    // language has it.
    for (const NameRow& row : kNameTable) {
        if (row.slot != slot) continue;
        // A missing text skips the row before its condition is tested, so the name from an earlier
        // row stays instead of being cleared.
        auto text = texts.Find(row.key, language);
        if (text && row.condition(s, list)) name = std::move(text);
    }
    return name;
}
