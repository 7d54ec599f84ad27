/*
 * Runs the item list controller inside the real main scene instead of a hand-built one. The tests
 * first load through the fixture, which can change the record before it is saved and read back,
 * and then look at layers, rotations and active flags of the nodes the controller is bound to. One
 * test walks the controller's described fields for empty bindings, one compares the scene after a
 * nearly finished game, and one plays through driver commands and compares their printed output.
 * Loading replaces the scene, so node pointers taken from an earlier load must not be used after
 * the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "SceneFixture.h"
#include "core/SaveData.h"
#include "host/Fields.h"
#include "host/Layers.h"
#include "host/Math.h"
#include "host/Node.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"

namespace {

using C = ItemListCameraController;
using host::Node;

// The real main scene, loaded over a record written to a temporary data folder.
class ItemListScene : public SceneFixture {
  protected:
    // Saves the record as the game left it, restarts and loads the main scene.
    C& Load(const std::function<void(SaveData&)>& progress = {}) {
        // The changes go into the live record first and are then saved, so the scene gets them by
        // way of the file. An empty function means the record is saved as it stands.
        if (progress) progress(SaveData::Instance());
        SaveData::Instance().Save();
        // Dropping the record in memory makes the next use read the file again. Without this the
        // scene would see the old object, and a field that is lost in saving would go unnoticed.
        SaveData::Unload();
        LoadMainScene();
        EXPECT_NE(C::instance, nullptr);
        return *C::instance;
    }
};

// Sets the progress fields by name, so a newly added C_ field is covered without a change here.
// Axe0 and Barrels mark progress too but lack the prefix, which is why they are set by hand at the
// end. Item flags stay as they were, so the player holds nothing extra.
void EveryProgressFlagSet(SaveData& s) {
    for (std::string_view name : SaveData::FieldNames()) {
        const std::string field(name);
        if (!name.starts_with("C_")) continue;
        // A field whose text starts with a bracket is an array and needs a value for every
        // element. A plain flag takes the single word true.
        const bool array = s.GetField(field)->starts_with("[");
        ASSERT_TRUE(s.SetField(field, array ? "[true,true,true]" : "true")) << field;
    }
    s.Axe0 = true;
    s.Barrels.fill(true);
}

// Whether the node and everything under it is on the layer.
bool SubtreeOn(const Node* node, int layer) {
    // One node on another layer decides the answer, so the walk stops at the first mismatch. A
    // node without children is judged by its own layer alone.
    if (node->layer != layer) return false;
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (!SubtreeOn(node->ChildAt(i), layer)) return false;
    return true;
}

// Compares quaternions, because different Euler angles can describe one rotation. The absolute
// value is needed since q and -q turn a node the same way. A dot product of 0.9999 is the cosine
// of half the angle between them, so a difference of up to about 1.6 degrees still passes.
bool SameRotation(const Node* node, host::Vec3 euler) {
    return std::abs(glm::dot(node->LocalRotation(), host::QuatFromEuler(euler))) > 0.9999f;
}

TEST_F(ItemListScene, EveryFieldIsBoundInTheMainScene) {
    C& list = Load();
    std::vector<std::string> unbound;
    // The controller reports its fields to this visitor, which collects the names of empty ones.
    // Collecting them instead of failing at the first shows all missing bindings in one run.
    host::Fields f(
        [&](const host::FieldRef& ref) {
            switch (ref.kind) {
                case host::FieldKind::NodeRef:
                case host::FieldKind::ComponentRef:
                    // The field's static type is not known here, so it is read as a plain pointer,
                    // which is enough to tell null from bound.
                    if (!*static_cast<void**>(ref.ptr)) unbound.push_back(ref.name);
                    break;
                case host::FieldKind::NodeArray:
                    // An array is reported once for every empty element. An array with no elements
                    // passes this loop, hence the size checks after the walk.
                    for (Node* n : *static_cast<std::vector<Node*>*>(ref.ptr))
                        if (!n) unbound.push_back(ref.name);
                    break;
                default:
                    break;
            }
        },
        nullptr);
    list.Describe(f);
    EXPECT_TRUE(unbound.empty()) << ::testing::PrintToString(unbound);
    EXPECT_EQ(list.SetLadder.size(), 3u);
    EXPECT_EQ(list.Barrels.size(), 6u);
    EXPECT_EQ(list.Select.size(), 5u);
}

TEST_F(ItemListScene, RecordWithEveryStepDoneIsPutBackOnLoad) {
    // Handle0 has no row of its own: once taken it keeps the layer the scene gave it.
    const int handle0Start = Load().Handle0->layer;
    C& list = Load(EveryProgressFlagSet);

    const std::vector<std::pair<const char*, Node*>> taken = {
        {"Tongs", list.Tongs},
        {"SmallRock", list.SmallRock},
        {"Towel", list.Towel},
        {"Bucket", list.Bucket},
        {"WornKey", list.WornKey},
        {"HammerHead", list.HammerHead},
        {"HammerWood", list.HammerWood},
        {"Slingshot", list.Slingshot},
        {"NFLid", list.NFLid},
        {"NFSand0", list.NFSand0},
        {"NFHint0", list.NFHint0},
        {"Knife", list.Knife},
        {"Rope", list.Rope},
        {"Coin0", list.Coin0},
        {"Coin1", list.Coin1},
        {"Coin2", list.Coin2},
        {"WornKey1", list.WornKey1},
        {"Snake", list.Snake},
        {"R0DLock0", list.R0DLock0},
        {"R0DLock1", list.R0DLock1},
        {"a", list.a},
        {"Bar", list.Bar},
        {"Flour", list.Flour},
        {"Door3Wood", list.Door3Wood},
        {"Axe", list.Axe},
        {"PourFlourCamera", list.PourFlourCamera},
        {"Pliers", list.Pliers},
        {"BB0", list.BB0},
        {"BrokenBoard", list.BrokenBoard},
        {"WornKey2a", list.WornKey2a},
        {"WornKey2b", list.WornKey2b},
        {"MatchBox", list.MatchBox},
        {"Match", list.Match},
        {"Lantern", list.Lantern},
        {"Lantern1", list.Lantern1},
        {"WoodenWall", list.WoodenWall},
        {"Raft", list.Raft},
        {"FuseBoxDoor", list.FuseBoxDoor},
        {"Gear0", list.Gear0},
        {"Gear1", list.Gear1},
        {"PlasticPanel", list.PlasticPanel},
        {"Driver", list.Driver},
        {"ButtonLid", list.ButtonLid},
        {"Ladder0", list.Ladder0},
        {"Ladder1", list.Ladder1},
        {"WornKey3", list.WornKey3},
        {"PAxe", list.PAxe},
        {"LightBulb", list.LightBulb},
        {"Spray", list.Spray},
        {"Ladder2", list.Ladder2},
        {"Handle1", list.Handle1},
        {"SetRot", list.SetRot},
    };
    // The whole subtree is checked, since a child left on another layer could still take the tap.
    for (auto& [name, node] : taken) EXPECT_TRUE(SubtreeOn(node, host::kNoTapLayer)) << name;

    const std::vector<std::pair<const char*, Node*>> placed = {
        {"NFSand1", list.NFSand1},
        {"NFHint1", list.NFHint1},
        {"R0_3", list.R0_3},
        {"PourFlour", list.PourFlour},
        {"Mesh", list.Mesh},
        {"BrokenBoard1", list.BrokenBoard1},
        {"P4Hint", list.P4Hint},
        {"SetGear0", list.SetGear0},
        {"SetGear1", list.SetGear1},
        {"SetPlasticPanel", list.SetPlasticPanel},
        {"SetLightBulb", list.SetLightBulb},
        {"SetLadder[0]", list.SetLadder[0]},
        {"SetLadder[1]", list.SetLadder[1]},
        {"SetLadder[2]", list.SetLadder[2]},
        {"SetRotHandle", list.SetRotHandle},
    };
    for (auto& [name, node] : placed) EXPECT_TRUE(SubtreeOn(node, host::kDefaultLayer)) << name;
    // The placed raft stands apart from the table above because it ends on the tap layer, not on
    // the default one.
    EXPECT_TRUE(SubtreeOn(list.PutRaft, host::kTapLayer));
    EXPECT_EQ(list.Handle0->layer, handle0Start);

    // A struck barrel is split: the barrel node itself stays closed to taps while everything
    // inside it is on the default layer. A check of the whole subtree against one layer would
    // therefore fail.
    for (Node* barrel : list.Barrels) {
        EXPECT_EQ(barrel->layer, host::kNoTapLayer) << barrel->name;
        for (size_t i = 0; i < barrel->ChildCount(); ++i)
            EXPECT_TRUE(SubtreeOn(barrel->ChildAt(i), host::kDefaultLayer)) << barrel->name;
    }

    EXPECT_TRUE(SameRotation(list.Bridge, {0, 0, 0}));
    EXPECT_TRUE(SameRotation(list.Room0Door, {0, -90, 0}));
    EXPECT_TRUE(SameRotation(list.ABCD, {-90, 0, 0}));
    // The turn is on the parent of the door node, while the layer change checked above is on the
    // door node and its children.
    EXPECT_TRUE(SameRotation(list.FuseBoxDoor->Parent(), {-90, -120, 0}));
    EXPECT_EQ(list.PourFlour->LocalScale(), host::Vec3(0.6f, 0.6f, 0.65f));
    EXPECT_TRUE(list.Axe1->ActiveSelf());
    EXPECT_FALSE(list.HallDark->ActiveSelf());
    for (Node* gear : {list.SG2, list.SG3, list.SetGear0, list.SetGear1})
        EXPECT_TRUE(h.engine.Tweens().IsTweening(gear)) << gear->name;
    // C_LanternDoor is among the flags set, and it is the one that hides this model.
    EXPECT_FALSE(list.Item_MatchB->ActiveSelf());
}

TEST_F(ItemListScene, DriverSelectsASlotOpensTheCloseUpAndReadsTheNameInBothLanguages) {
    // The towel fills slot 2, and the water flag only changes its name, so both are needed to read
    // "Wet towel" below.
    Load([](SaveData& s) { s.item_Towel = s.item_Towel_Water = true; });
    EXPECT_EQ(Run("print selection\n"), "selection=0,0,0,0,0\n");
    // The first press on a filled slot selects it and leaves the close-up camera off. The next
    // press on the same slot opens it.
    EXPECT_EQ(Run("press ItemListBtn (2)\nprint selection\nprint node itemZoomCamera\n"),
              "selection=0,0,1,0,0\nitemZoomCamera active=false layer=0 pos=(0,0,-1) "
              "euler=(0,0,0)\n");
    EXPECT_EQ(Run("press ItemListBtn (2)\nprint text itemText\nprint selection\n"),
              "itemText text=Wet towel\nselection=0,0,1,0,0\n");
    EXPECT_FALSE(C::instance->backButton->ActiveSelf());
    EXPECT_TRUE(C::instance->itemZoomCamera->ActiveSelf());
    // Leaving the close-up clears both the selection and the name, so the slot needs two presses
    // again before a name is written.
    EXPECT_EQ(Run("press Back2\nprint selection\nprint text itemText\n"),
              "selection=0,0,0,0,0\nitemText text=\n");
    // The language changes while the scene is running, so this also shows that the name is looked
    // up when the close-up opens and not once at load.
    h.platform.language = host::SystemLanguage::Japanese;
    EXPECT_EQ(Run("press ItemListBtn (2)\npress ItemListBtn (2)\nprint text itemText\n"),
              "itemText text=濡れたタオル\n");
}

}  // namespace
