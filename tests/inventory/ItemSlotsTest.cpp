/*
 * Checks the five slots of the item list on a small built world: tapping, the close-up, and which
 * models stand for the held items. The tests write item flags straight into the record, let a
 * frame pass or refresh the list, and then press slots through the driver. A tap goes from an
 * empty slot, which ignores it, to selecting a filled one and then to the close-up on the second
 * tap. The last tests go through flag combinations with a table and check which slot each item
 * fills. Flags stay in the shared record until it is deleted, so the loops over cases reset it
 * each time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/Layers.h"
#include "host/SoundManager.h"
#include "inventory/ItemListCameraController.h"
#include "inventory/ItemListFixture.h"

namespace {

using ItemListSlots = ItemListFixture;

// A click is recognised by its effect name in the recorded sounds, so other effects do not disturb
// the count.
int Clicks(const host::RecordingSoundManager& sound) {
    return sound.CountOf("se", "SE/PButton");
}

// With no flags set the one model left is Item_MatchB, which does not depend on a held item but on
// the lantern door.
TEST_F(ItemListSlots, FreshGameShowsNoItemModelButKeepsMatchBAndNoHighlight) {
    h.engine.Frame();
    h.engine.Frame();
    EXPECT_EQ(ShownModels(), std::set<std::string>{"Item_MatchB"});
    for (host::Node* highlight : list->Select) EXPECT_FALSE(highlight->ActiveSelf());
    EXPECT_EQ(Selection(), "selection=0,0,0,0,0\n");
}

// A second controller does not take the shared place while the first lives, and it does not
// inherit it afterwards either: the pointer stays null although the second is still there. Only a
// controller created after that becomes the shared one.
TEST_F(ItemListSlots, SharedInstanceIsTheFirstLiveOneAndIsClearedWithItsNode) {
    EXPECT_EQ(ItemListCameraController::instance, list);
    auto* second = h.engine.CreateNode("Second")->Add<ItemListCameraController>();
    EXPECT_EQ(ItemListCameraController::instance, list);
    h.engine.DestroyImmediate(list->GetNode());
    EXPECT_EQ(ItemListCameraController::instance, nullptr);
    // With no shared controller the printed selection has no numbers at all, which differs from
    // five zeros for a list with nothing selected.
    EXPECT_EQ(Selection(), "selection=\n");
    auto* third = h.engine.CreateNode("Third")->Add<ItemListCameraController>();
    EXPECT_EQ(ItemListCameraController::instance, third);
    EXPECT_NE(second, third);
}

TEST_F(ItemListSlots, TapSelectsWithClickAndHighlightFollowsFromTheNextFrame) {
    Record().item_Tongs = true;
    h.engine.Frame();
    ASSERT_TRUE(Press(0)) << driverErr.str();
    EXPECT_EQ(Selection(), "selection=1,0,0,0,0\n");
    // The press changes the selection at once, but the highlight is brought into line by the frame
    // that follows. Checking before and after that frame fixes this order.
    EXPECT_FALSE(list->Select[0]->ActiveSelf());
    h.engine.Frame();
    EXPECT_TRUE(list->Select[0]->ActiveSelf());
    // The count is asserted because the next line takes the last recorded call, which must exist.
    ASSERT_EQ(Clicks(h.sound), 1);
    const auto& click = h.sound.calls.back();
    EXPECT_FLOAT_EQ(click.volumeRate, 1);
    EXPECT_FLOAT_EQ(click.pitch, 1.3f);
    EXPECT_FALSE(zoom->ActiveSelf());
}

// Slot 2 is tapped with only its water flag set. The selection must stay on slot 0, and the one
// click counted comes from the first tap.
TEST_F(ItemListSlots, TapOnSlotHoldingNothingKeepsEarlierSelectionAndPlaysNothing) {
    Record().item_Tongs = true;
    Record().item_Towel_Water = true;  // the water alone does not fill slot 2
    h.engine.Frame();
    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(Press(2));
    EXPECT_EQ(Selection(), "selection=1,0,0,0,0\n");
    EXPECT_EQ(Clicks(h.sound), 1);
}

TEST_F(ItemListSlots, TapOnAnotherSlotMovesTheSelection) {
    Record().item_Tongs = true;
    Record().item_Coin1 = true;
    h.engine.Frame();
    ASSERT_TRUE(Press(0));
    ASSERT_TRUE(Press(4));
    // Slot 0 loses its mark in the same step that slot 4 gains it, so at most one slot is
    // selected. Any single coin is enough to fill slot 4.
    EXPECT_EQ(Selection(), "selection=0,0,0,0,1\n");
    h.engine.Frame();
    EXPECT_FALSE(list->Select[0]->ActiveSelf());
    EXPECT_TRUE(list->Select[4]->ActiveSelf());
    EXPECT_EQ(Clicks(h.sound), 2);
}

TEST_F(ItemListSlots, SecondTapOpensCloseUpAtSlotPositionWritesNameAndKeepsSelection) {
    Record().item_Bucket = true;
    h.engine.Frame();
    // The panel starts white and partly transparent, so the opaque black found later must have
    // been set by the close-up.
    panel->color = {1, 1, 1, 0.3137f};
    ASSERT_TRUE(Press(3));
    ASSERT_TRUE(Press(3));
    EXPECT_TRUE(zoom->ActiveSelf());
    // Slot 3 has its camera 2.05 to the right of the middle slot, which lies at x 0.
    EXPECT_EQ(zoom->LocalPosition(), host::Vec3(2.05f, 0, -1));
    EXPECT_EQ(text->text, "Bucket");
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_EQ(panel->color, host::Color(0, 0, 0, 1));
    EXPECT_EQ(Selection(), "selection=0,0,0,1,0\n");
    EXPECT_EQ(Clicks(h.sound), 2);
}

// The release acts on the object selected in the event system at that moment. Here that is the
// back button and not a slot, so nothing may be selected or heard although slot 0 holds the tongs.
TEST_F(ItemListSlots, ReleaseWithoutASlotSelectionDoesNothing) {
    Record().item_Tongs = true;
    h.engine.Frame();
    ASSERT_TRUE(driver.RunLine("tap-at 540 1200"));
    events->SetSelectedGameObject(back);
    h.engine.GetInput().QueuePointerUp({540, 1200});
    h.engine.Frame();
    EXPECT_EQ(Selection(), "selection=0,0,0,0,0\n");
    EXPECT_TRUE(h.sound.calls.empty());
}

TEST_F(ItemListSlots, ItemZoomUsesTheFixedSlotPositionsWhateverTheSceneSet) {
    // One wrong position stands in for whatever a scene might hold. It is also too short for five
    // slots, so the expected values cannot come from it.
    list->zoomCameraPosition = {{9, 9, 9}};
    h.engine.Frame();
    const host::Vec3 expected[] = {
        {-4.05f, 0, -1}, {-2.05f, 0, -1}, {0, 0, -1}, {2.05f, 0, -1}, {4.05f, 0, -1}};
    for (int i = 0; i < 5; ++i) {
        // The close-up is called directly with no item held, which shows that it does not ask
        // whether the slot is filled. That question belongs to the tap.
        list->ItemZoom(i);
        EXPECT_EQ(zoom->LocalPosition(), expected[i]) << "slot " << i;
    }
    // The loop leaves the camera on, so it is switched off to make the next check mean something.
    // Index 5 is one past the last slot and must neither open the close-up nor click, which keeps
    // the count at five.
    zoom->SetActive(false);
    list->ItemZoom(5);
    EXPECT_FALSE(zoom->ActiveSelf());
    EXPECT_EQ(Clicks(h.sound), 5);
}

// ---------------------------------------------------------------- the display table

struct DisplayCase {
    const char* held;  // item_ flags, separated by spaces
    std::set<std::string> shown;
};

// Some items share a model by number and not by identity: coins 0 and 2 give the same model as
// coins 1 and 2. Others merge into a new model, as the hammer parts do. A third kind keeps its
// model and adds a second one, so the loaded slingshot shows Item_SmallRock1 in place of the loose
// Item_SmallRock.
const DisplayCase kDisplayCases[] = {
    {"item_HammerHead item_HammerWood", {"Item_Hammer"}},
    {"item_HammerHead", {"Item_HammerHead"}},
    {"item_HammerWood", {"Item_HammerWood"}},
    {"item_Gear0", {"Item_Gearx1"}},
    {"item_Gear1", {"Item_Gearx1"}},
    {"item_Gear0 item_Gear1", {"Item_Gearx2"}},
    {"item_SmallRock", {"Item_SmallRock"}},
    {"item_Slingshot", {"Item_Slingshot"}},
    {"item_SmallRock item_Slingshot", {"Item_Slingshot", "Item_SmallRock1"}},
    {"item_Towel", {"Item_Towel"}},
    {"item_Towel item_Towel_Water", {"Item_Towel", "Item_TowelWater"}},
    {"item_Bucket item_Bucket_Water", {"Item_Bucket", "Item_BucketWater"}},
    {"item_Match", {"Item_Match"}},
    {"item_MatchBox", {"Item_MatchBox"}},
    {"item_Match item_MatchBox", {"Item_MatchBox", "Item_Match2"}},
    {"item_Coin1", {"Item_Coinx1"}},
    {"item_Coin0 item_Coin2", {"Item_Coinx2"}},
    {"item_Coin1 item_Coin2", {"Item_Coinx2"}},
    {"item_Coin0 item_Coin1 item_Coin2", {"Item_Coinx3"}},
    {"item_WornKey2a", {"Item_WornKey2a"}},
    {"item_WornKey2b", {"Item_WornKey2b"}},
    {"item_WornKey2a item_WornKey2b", {"Item_WornKey2"}},
    {"item_Handle1", {"Item_Handlex1"}},
    {"item_Handle0 item_Handle1", {"Item_Handlex2"}},
    {"item_Tongs item_WornKey item_Coin0 item_WornKey1",
     {"Item_Tongs", "Item_WornKey", "Item_Coinx1", "Item_WornKey1"}},
};

TEST_F(ItemListSlots, DisplayTableShowsExactlyTheModelsOfEachCombination) {
    h.engine.Frame();
    for (const DisplayCase& c : kDisplayCases) {
        // Each row starts from an empty record, because a leftover flag could turn a single part
        // into a finished pair.
        SaveData::Instance().Delete();
        std::istringstream flags(c.held);
        for (std::string flag; flags >> flag;) ASSERT_TRUE(Record().SetField(flag, "true"));
        list->RefreshItemList();
        std::set<std::string> expected = c.shown;
        // This model is visible in every row since none of them opens the lantern door, so it is
        // added here and not repeated in the table.
        expected.insert("Item_MatchB");
        EXPECT_EQ(ShownModels(), expected) << "holding " << c.held;
    }
}

// Before the lantern door is open, a refresh leaves the model as it finds it, hidden or shown.
// Both states are tried, because testing just one could not tell leaving it alone from setting it.
// After the flag is set, the refresh hides it.
TEST_F(ItemListSlots, MatchBIsOnlyEverHiddenOnceTheLanternDoorIsOpen) {
    h.engine.Frame();
    list->Item_MatchB->SetActive(false);
    list->RefreshItemList();
    EXPECT_FALSE(list->Item_MatchB->ActiveSelf());
    list->Item_MatchB->SetActive(true);
    list->RefreshItemList();
    EXPECT_TRUE(list->Item_MatchB->ActiveSelf());
    Record().C_LanternDoor = true;
    list->RefreshItemList();
    EXPECT_FALSE(list->Item_MatchB->ActiveSelf());
}

TEST_F(ItemListSlots, SlotModelCountsEveryItemOfItsSlotAndNotTheWaterAlone) {
    // The position of a list is the number of the slot its items fill.
    const std::vector<std::vector<const char*>> slots = {
        {"item_Tongs", "item_WornKey", "item_HammerHead", "item_HammerWood", "item_Knife",
         "item_Flour", "item_Pliers", "item_Gear0", "item_Gear1", "item_PlasticPanel",
         "item_Driver"},
        {"item_SmallRock", "item_Slingshot", "item_Bar", "item_Axe", "item_Raft", "item_WornKey3",
         "item_PAxe"},
        {"item_Towel", "item_BB0", "item_LightBulb", "item_Spray"},
        {"item_Bucket", "item_Match", "item_MatchBox", "item_Lantern", "item_Ladder0",
         "item_Ladder1", "item_Ladder2"},
        {"item_Coin0", "item_Coin1", "item_Coin2", "item_WornKey1", "item_WornKey2a",
         "item_WornKey2b", "item_Handle0", "item_Handle1"},
    };
    for (int k = 0; k < 5; ++k) {
        for (const char* item : slots[k]) {
            SaveData::Instance().Delete();
            ASSERT_TRUE(Record().SetField(item, "true"));
            // All five slots are asked for every item, so an item that fills a second slot fails
            // as surely as one that misses its own.
            for (int j = 0; j < 5; ++j)
                EXPECT_EQ(ItemListCameraController::SlotHoldsItem(j), j == k) << item << " " << j;
        }
    }
    SaveData::Instance().Delete();
    // Water in a towel or bucket says something about an item but is not one, so slots 2 and 3
    // stay empty without the towel and the bucket.
    Record().item_Towel_Water = true;
    Record().item_Bucket_Water = true;
    EXPECT_FALSE(ItemListCameraController::SlotHoldsItem(2));
    EXPECT_FALSE(ItemListCameraController::SlotHoldsItem(3));
}

}  // namespace
