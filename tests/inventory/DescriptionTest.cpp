/*
 * Checks the name the item list writes for a slot, given the held flags and the platform language.
 * The helper resets the record, sets the flags, refreshes the list and asks for the description,
 * in that order, so each case starts from a known state. A table covers combinations in Japanese
 * and English, and the remaining tests cover other languages, slots without a name and calls made
 * without a refresh.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "inventory/ItemListCameraController.h"
#include "inventory/ItemListFixture.h"

namespace {

using host::SystemLanguage;

class ItemListNames : public ItemListFixture {
  protected:
    void SetUp() override {
        // The base builds the scene and the list, so it has to run before the first frame.
        ItemListFixture::SetUp();
        h.engine.Frame();
    }

    // The name that slot n gets in the language while holding the flags (separated by spaces),
    // after the item list has been refreshed, as every caller does.
    std::string NameOf(int slot, const char* flags, SystemLanguage language) {
        // One test calls this many times; without the reset, flags of the previous case would
        // still be held.
        SaveData::Instance().Delete();
        std::istringstream in(flags);
        // Flags are set by field name, and the check exposes a misspelt name that would otherwise
        // look like an item not held.
        for (std::string flag; in >> flag;) EXPECT_TRUE(Record().SetField(flag, "true")) << flag;
        list->RefreshItemList();
        h.platform.language = language;
        // A marker no item uses, so a call that writes nothing can be told from one that writes a
        // name.
        text->SetText("<before>");
        list->Description(slot);
        return text->text;
    }
};

struct NameCase {
    int slot;
    // Flags separated by spaces, not only items: adding C_LanternDoor to the match and its box
    // turns "Matchsticks" into "Matchstick".
    const char* held;
    const char* japanese;
    const char* english;
};

// The rows whose text depends on the language, on a count or on a combination.
const NameCase kNameCases[] = {
    {2, "item_Towel", "タオル", "Towel"},
    {2, "item_Towel item_Towel_Water", "濡れたタオル", "Wet towel"},
    {3, "item_Bucket", "バケツ", "Bucket"},
    {3, "item_Bucket item_Bucket_Water", "水の入ったバケツ", "Bucket of water"},
    {0, "item_Gear0 item_Gear1", "歯車", "Gears"},
    {0, "item_Gear0", "歯車", "Gear"},
    {0, "item_Gear1", "歯車", "Gear"},
    {0, "item_HammerHead", "穴のあいた石", "Stone with hole"},
    {0, "item_HammerWood", "木の棒が組み合わせてある", "Combined pieces of wood"},
    {0, "item_HammerHead item_HammerWood", "ハンマー", "Hammer"},
    {0, "item_Tongs item_WornKey", "鍵", "Key"},
    {1, "item_SmallRock", "小石", "Small stone"},
    {1, "item_Slingshot", "パチンコ", "Slingshot"},
    {1, "item_Slingshot item_SmallRock", "パチンコと小石", "Slingshot and small stone"},
    {3, "item_Match", "マッチ棒", "Matchsticks"},
    {3, "item_MatchBox", "空のマッチ箱", "Matchbox"},
    {3, "item_Match item_MatchBox", "マッチ", "Matchsticks and matchbox"},
    {3, "item_Match item_MatchBox C_LanternDoor", "マッチ", "Matchstick and matchbox"},
    {3, "item_Ladder0 item_Ladder2", "金属の廃材", "Scrap Metal Parts"},
    {3, "item_Ladder0 item_Ladder1 item_Ladder2", "金属の廃材", "Scrap Metal Parts"},
    {3, "item_Ladder1", "金属の廃材", "Scrap Metal Part"},
    {4, "item_Coin2", "コイン", "Coin"},
    {4, "item_Coin0 item_Coin1", "コイン", "Coins"},
    {4, "item_Coin0 item_Coin1 item_Coin2", "コイン", "Coins"},
    {4, "item_Coin0 item_Coin2 item_WornKey1", "鍵", "Key"},
    {4, "item_WornKey2a item_WornKey2b", "鍵", "Key"},
    {4, "item_WornKey2a", "鍵のパーツ", "Key piece"},
    {4, "item_WornKey2b", "鍵のパーツ", "Key piece"},
    {4, "item_Handle0 item_Handle1", "金属の部品", "Metal Parts"},
    {4, "item_Handle0", "金属の部品", "Metal Part"},
    {4, "item_Coin1 item_Handle1", "金属の部品", "Metal Part"},
};

// Some rows fix which item wins when a slot holds several: two coins with item_WornKey1 read
// "Key", and a coin with a handle reads "Metal Part".
TEST_F(ItemListNames, NameFollowsHeldCombinationInBothLanguages) {
    for (const NameCase& c : kNameCases) {
        EXPECT_EQ(NameOf(c.slot, c.held, SystemLanguage::Japanese), c.japanese) << c.held;
        EXPECT_EQ(NameOf(c.slot, c.held, SystemLanguage::English), c.english) << c.held;
    }
}

TEST_F(ItemListNames, AnyOtherLanguageGetsTheEnglishNames) {
    for (const NameCase& c : kNameCases)
        EXPECT_EQ(NameOf(c.slot, c.held, SystemLanguage::Other), c.english) << c.held;
}

TEST_F(ItemListNames, LanguageIsAskedOnEveryCall) {
    EXPECT_EQ(NameOf(0, "item_Knife", SystemLanguage::English), "Knife");
    // Only the language changes, with no refresh in between, so a name or language cached by the
    // first call would show up as "Knife".
    h.platform.language = SystemLanguage::Japanese;
    list->Description(0);
    EXPECT_EQ(text->text, "ナイフ");
}

TEST_F(ItemListNames, SlotOutsideTheStripOrHoldingNothingLeavesTheText) {
    // The strip has slots 0 to 4, so 5 and -1 fall just outside it.
    EXPECT_EQ(NameOf(5, "item_Tongs item_Coin0", SystemLanguage::English), "<before>");
    EXPECT_EQ(NameOf(-1, "item_Tongs", SystemLanguage::Japanese), "<before>");
    // item_Towel_Water only alters the name of a held towel; without item_Towel, slot 2 stays
    // empty.
    EXPECT_EQ(NameOf(2, "item_Towel_Water item_Tongs", SystemLanguage::English), "<before>");
}

TEST_F(ItemListNames, CoinAndKeyPieceRowsReadTheShownModels) {
    // Without a refresh the models still show the earlier holding: the name follows them.
    EXPECT_EQ(NameOf(4, "item_Coin0 item_Coin1", SystemLanguage::English), "Coins");
    // Clearing the flag leaves both coin models shown, so the name stays plural until
    // RefreshItemList brings the models in line with the record.
    Record().item_Coin1 = false;
    list->Description(4);
    EXPECT_EQ(text->text, "Coins");
    list->RefreshItemList();
    list->Description(4);
    EXPECT_EQ(text->text, "Coin");
}

}  // namespace
