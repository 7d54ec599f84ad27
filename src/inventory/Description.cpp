#include "inventory/Description.h"

#include "core/SaveData.h"
#include "inventory/ItemConditions.h"
#include "inventory/ItemListCameraController.h"

namespace {

using C = ItemListCameraController;
using S = SaveData;
using namespace item_rules;

// A row of the name table; a null text (a dash in the game's design) marks a row that the
// other language alone has.
struct NameRow {
    int slot;
    Condition condition;
    const char* japanese;
    const char* english;
};

template <host::Node* C::*N>
bool Shown(const SaveData&, const C& list) {
    return IsShown(list.*N);
}

bool AnyCoinPairShown(const SaveData& s, const C& list) {
    return Shown<&C::Item_Coinx2>(s, list) || Shown<&C::Item_Coinx3>(s, list);
}

bool KeyPieceShown(const SaveData& s, const C& list) {
    return !Shown<&C::Item_WornKey2>(s, list) &&
           (Shown<&C::Item_WornKey2a>(s, list) || Shown<&C::Item_WornKey2b>(s, list));
}

bool MatchesBeforeLantern(const SaveData& s, const C& list) {
    return Both<&S::item_Match, &S::item_MatchBox>(s, list) && !s.C_LanternDoor;
}

bool MatchesAfterLantern(const SaveData& s, const C& list) {
    return Both<&S::item_Match, &S::item_MatchBox>(s, list) && s.C_LanternDoor;
}

// Rows of each slot, top to bottom: the last row that holds decides.
const NameRow kNameTable[] = {
    {0, Has<&S::item_Tongs>, "火ばさみ", "Tongs"},
    {0, Has<&S::item_WornKey>, "鍵", "Key"},
    {0, Without<&S::item_HammerHead, &S::item_HammerWood>, "穴のあいた石", "Stone with hole"},
    {0, Without<&S::item_HammerWood, &S::item_HammerHead>, "木の棒が組み合わせてある",
     "Combined pieces of wood"},
    {0, Both<&S::item_HammerHead, &S::item_HammerWood>, "ハンマー", "Hammer"},
    {0, Has<&S::item_Knife>, "ナイフ", "Knife"},
    {0, Has<&S::item_Flour>, "粉の入った袋", "Bag of flour"},
    {0, Has<&S::item_Pliers>, "ニッパー", "Pliers"},
    {0, Any<&S::item_Gear0, &S::item_Gear1>, "歯車", nullptr},
    {0, Both<&S::item_Gear0, &S::item_Gear1>, nullptr, "Gears"},
    {0, Without<&S::item_Gear0, &S::item_Gear1>, nullptr, "Gear"},
    {0, Without<&S::item_Gear1, &S::item_Gear0>, nullptr, "Gear"},
    {0, Has<&S::item_PlasticPanel>, "穴のあいたプラスチック板", "Plastic sheet with holes"},
    {0, Has<&S::item_Driver>, "プラスドライバー", "Phillips screwdriver"},
    {1, Without<&S::item_SmallRock, &S::item_Slingshot>, "小石", "Small stone"},
    {1, Without<&S::item_Slingshot, &S::item_SmallRock>, "パチンコ", "Slingshot"},
    {1, Both<&S::item_Slingshot, &S::item_SmallRock>, "パチンコと小石",
     "Slingshot and small stone"},
    {1, Has<&S::item_Bar>, "バール", "Crowbar"},
    {1, Has<&S::item_Axe>, "斧", "Axe"},
    {1, Has<&S::item_Raft>, "いかだ", "Raft"},
    {1, Has<&S::item_WornKey3>, "鍵", "Key"},
    {1, Has<&S::item_PAxe>, "つるはし", "Pickaxe"},
    {2, Without<&S::item_Towel, &S::item_Towel_Water>, "タオル", "Towel"},
    {2, Both<&S::item_Towel, &S::item_Towel_Water>, "濡れたタオル", "Wet towel"},
    {2, Has<&S::item_BB0>, "コンクリート板の破片", "Piece of a concrete panel"},
    {2, Has<&S::item_LightBulb>, "電球", "Light bulb"},
    {2, Has<&S::item_Spray>, "潤滑スプレー", "Lubricant spray"},
    {3, Without<&S::item_Bucket, &S::item_Bucket_Water>, "バケツ", "Bucket"},
    {3, Both<&S::item_Bucket, &S::item_Bucket_Water>, "水の入ったバケツ", "Bucket of water"},
    {3, Without<&S::item_Match, &S::item_MatchBox>, "マッチ棒", "Matchsticks"},
    {3, Without<&S::item_MatchBox, &S::item_Match>, "空のマッチ箱", "Matchbox"},
    {3, MatchesBeforeLantern, "マッチ", "Matchsticks and matchbox"},
    {3, MatchesAfterLantern, "マッチ", "Matchstick and matchbox"},
    {3, Has<&S::item_Lantern>, "ランタン", "Lantern"},
    {3, Any<&S::item_Ladder0, &S::item_Ladder1, &S::item_Ladder2>, "金属の廃材", nullptr},
    {3, AtLeast<2, &S::item_Ladder0, &S::item_Ladder1, &S::item_Ladder2>, nullptr,
     "Scrap Metal Parts"},
    {3, Exactly<1, &S::item_Ladder0, &S::item_Ladder1, &S::item_Ladder2>, nullptr,
     "Scrap Metal Part"},
    {4, Any<&S::item_Coin0, &S::item_Coin1, &S::item_Coin2>, "コイン", nullptr},
    {4, Shown<&C::Item_Coinx1>, nullptr, "Coin"},
    {4, AnyCoinPairShown, nullptr, "Coins"},
    {4, Has<&S::item_WornKey1>, "鍵", "Key"},
    {4, Shown<&C::Item_WornKey2>, "鍵", "Key"},
    {4, KeyPieceShown, "鍵のパーツ", "Key piece"},
    {4, Any<&S::item_Handle0, &S::item_Handle1>, "金属の部品", nullptr},
    {4, Both<&S::item_Handle0, &S::item_Handle1>, nullptr, "Metal Parts"},
    {4, Exactly<1, &S::item_Handle0, &S::item_Handle1>, nullptr, "Metal Part"},
};

}  // namespace

std::optional<std::string_view> ItemDescription(const ItemListCameraController& list, int slot,
                                                host::SystemLanguage language) {
    const bool japanese = language == host::SystemLanguage::Japanese;
    const SaveData& s = SaveData::Instance();
    std::optional<std::string_view> name;
    for (const NameRow& row : kNameTable) {
        if (row.slot != slot) continue;
        const char* text = japanese ? row.japanese : row.english;
        if (text && row.condition(s, list)) name = text;
    }
    return name;
}
