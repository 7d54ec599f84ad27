/*
 * Keeps a strip of five item slots in step with the saved record through three constant tables:
 * which flags fill a slot, which model each condition shows, and which scene changes a completed
 * step restores. Awake publishes the shared instance and notes the items held; Start then restores
 * the scene and refreshes the models. Update turns pointer releases on the slot buttons into a
 * selection or a close-up. Code that changes an item flag must call RefreshItemList, which updates
 * the models first and then reports how the held items differ from the last set.
 */
#include "inventory/ItemListCameraController.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Layers.h"
#include "host/Node.h"
#include "host/SoundManager.h"
#include "host/Tween.h"
#include "inventory/Description.h"
#include "inventory/ItemConditions.h"
#include "shell/AwakeScript.h"
#include "ui/Toast.h"

HOST_REGISTER_COMPONENT(ItemListCameraController);

// Null until the first Awake and again once that object is destroyed, so users of the shared list
// have to test it.
ItemListCameraController* ItemListCameraController::instance = nullptr;

namespace {

using C = ItemListCameraController;
using host::Node;
using host::Vec3;
using SaveFlag = bool SaveData::*;
using namespace item_rules;

// ---------------------------------------------------------------- slot model
// Every item of the game and the slot it belongs to. The water of the towel and of the bucket is
// a state of those items and does not fill a slot by itself.
const std::array<std::vector<SaveFlag>, C::kSlotCount> kSlotItems{{
    {&SaveData::item_Tongs, &SaveData::item_WornKey, &SaveData::item_HammerHead,
     &SaveData::item_HammerWood, &SaveData::item_Knife, &SaveData::item_Flour,
     &SaveData::item_Pliers, &SaveData::item_Gear0, &SaveData::item_Gear1,
     &SaveData::item_PlasticPanel, &SaveData::item_Driver},
    {&SaveData::item_SmallRock, &SaveData::item_Slingshot, &SaveData::item_Bar, &SaveData::item_Axe,
     &SaveData::item_Raft, &SaveData::item_WornKey3, &SaveData::item_PAxe},
    {&SaveData::item_Towel, &SaveData::item_BB0, &SaveData::item_LightBulb, &SaveData::item_Spray},
    {&SaveData::item_Bucket, &SaveData::item_Match, &SaveData::item_MatchBox,
     &SaveData::item_Lantern, &SaveData::item_Ladder0, &SaveData::item_Ladder1,
     &SaveData::item_Ladder2},
    {&SaveData::item_Coin0, &SaveData::item_Coin1, &SaveData::item_Coin2, &SaveData::item_WornKey1,
     &SaveData::item_WornKey2a, &SaveData::item_WornKey2b, &SaveData::item_Handle0,
     &SaveData::item_Handle1},
}};

// The position in this array is the slot number. SlotOfButton compares these strings with node
// names exactly, so renaming a button in the scene without changing its entry here makes its taps
// go unnoticed.
const char* const kSlotButtons[C::kSlotCount] = {
    "ItemListBtn (0)", "ItemListBtn (1)", "ItemListBtn (2)", "ItemListBtn (3)", "ItemListBtn (4)"};

// ---------------------------------------------------------------- display table
// ShowWhen: shown exactly while the condition holds. HideWhen: hidden once it holds, otherwise
// left as it is.
enum class Display { ShowWhen, HideWhen };

// The condition is evaluated afresh at each refresh. A row that gives no mode gets ShowWhen, which
// makes the node follow the condition both ways.
struct DisplayRow {
    int slot;
    Node* C::*node;
    Condition condition;
    Display mode = Display::ShowWhen;
};

using S = SaveData;

// The conditions here read the record and not the models, and no node has two rows, so the order
// of rows does not affect the result. Counted items have one model per count: with item_Coin0 and
// item_Coin2 set the count is 2, so Item_Coinx2 is shown while Item_Coinx1 and Item_Coinx3 are
// hidden. A new combination needs conditions that exclude each other in the same way, or two
// models appear together.
const DisplayRow kDisplayTable[] = {
    {0, &C::Item_Tongs, Has<&S::item_Tongs>},
    {0, &C::Item_WornKey, Has<&S::item_WornKey>},
    {0, &C::Item_HammerHead, Without<&S::item_HammerHead, &S::item_HammerWood>},
    {0, &C::Item_HammerWood, Without<&S::item_HammerWood, &S::item_HammerHead>},
    {0, &C::Item_Hammer, Both<&S::item_HammerHead, &S::item_HammerWood>},
    {0, &C::Item_Knife, Has<&S::item_Knife>},
    {0, &C::Item_Flour, Has<&S::item_Flour>},
    {0, &C::Item_Pliers, Has<&S::item_Pliers>},
    {0, &C::Item_Gearx1, Exactly<1, &S::item_Gear0, &S::item_Gear1>},
    {0, &C::Item_Gearx2, Both<&S::item_Gear0, &S::item_Gear1>},
    {0, &C::Item_PlasticPanel, Has<&S::item_PlasticPanel>},
    {0, &C::Item_Driver, Has<&S::item_Driver>},
    {1, &C::Item_SmallRock, Without<&S::item_SmallRock, &S::item_Slingshot>},
    {1, &C::Item_SmallRock1, Both<&S::item_SmallRock, &S::item_Slingshot>},
    {1, &C::Item_Slingshot, Has<&S::item_Slingshot>},
    {1, &C::Item_Bar, Has<&S::item_Bar>},
    {1, &C::Item_Axe, Has<&S::item_Axe>},
    {1, &C::Item_Raft, Has<&S::item_Raft>},
    {1, &C::Item_WornKey3, Has<&S::item_WornKey3>},
    {1, &C::Item_PAxe, Has<&S::item_PAxe>},
    {2, &C::Item_Towel, Has<&S::item_Towel>},
    {2, &C::Item_TowelWater, Has<&S::item_Towel_Water>},
    {2, &C::Item_BB0, Has<&S::item_BB0>},
    {2, &C::Item_LightBulb, Has<&S::item_LightBulb>},
    {2, &C::Item_Spray, Has<&S::item_Spray>},
    {3, &C::Item_Bucket, Has<&S::item_Bucket>},
    {3, &C::Item_BucketWater, Has<&S::item_Bucket_Water>},
    {3, &C::Item_MatchBox, Has<&S::item_MatchBox>},
    {3, &C::Item_Match, Without<&S::item_Match, &S::item_MatchBox>},
    {3, &C::Item_Match2, Both<&S::item_Match, &S::item_MatchBox>},
    {3, &C::Item_MatchB, Has<&S::C_LanternDoor>, Display::HideWhen},
    {3, &C::Item_Lantern, Has<&S::item_Lantern>},
    {3, &C::Item_Ladder0, Has<&S::item_Ladder0>},
    {3, &C::Item_Ladder1, Has<&S::item_Ladder1>},
    {3, &C::Item_Ladder2, Has<&S::item_Ladder2>},
    {4, &C::Item_Coinx1, Exactly<1, &S::item_Coin0, &S::item_Coin1, &S::item_Coin2>},
    {4, &C::Item_Coinx2, Exactly<2, &S::item_Coin0, &S::item_Coin1, &S::item_Coin2>},
    {4, &C::Item_Coinx3, Exactly<3, &S::item_Coin0, &S::item_Coin1, &S::item_Coin2>},
    {4, &C::Item_WornKey1, Has<&S::item_WornKey1>},
    {4, &C::Item_WornKey2a, Without<&S::item_WornKey2a, &S::item_WornKey2b>},
    {4, &C::Item_WornKey2b, Without<&S::item_WornKey2b, &S::item_WornKey2a>},
    {4, &C::Item_WornKey2, Both<&S::item_WornKey2a, &S::item_WornKey2b>},
    {4, &C::Item_Handlex1, Exactly<1, &S::item_Handle0, &S::item_Handle1>},
    {4, &C::Item_Handlex2, Both<&S::item_Handle0, &S::item_Handle1>},
};

// A node that the scene leaves unset is skipped, so one absent model does not stop the rest of the
// refresh.
void ApplyDisplayRow(const C& list, const DisplayRow& row, const SaveData& s) {
    Node* node = list.*row.node;
    if (!node) return;
    const bool holds = row.condition(s, list);
    if (row.mode == Display::ShowWhen) node->SetActive(holds);
    // HideWhen works one way: while the condition is false the node keeps its present state, so
    // this row does not bring it back if the flag is later cleared.
    if (row.mode == Display::HideWhen && holds) node->SetActive(false);
}

// ---------------------------------------------------------------- restoration table
// A node of the controller: a plain field, or entry `index` of one of its node arrays.
struct Target {
    // A set `field` takes precedence over `array`. With neither set, as in the target of a Run
    // effect, Resolve gives null.
    Node* C::*field = nullptr;
    std::vector<Node*> C::*array = nullptr;
    std::size_t index = 0;

    Target() = default;
    // Left implicit so that a table row can pass a member pointer such as &C::Tongs straight to
    // NoTap or Show.
    Target(Node* C::*f) : field(f) {}
    Target(std::vector<Node*> C::*a, std::size_t i) : array(a), index(i) {}
    // The table stores member pointers, not nodes, so the static table stays valid when a later
    // scene brings another controller with other nodes. The node is looked up in the given list at
    // the moment of use.
    Node* Resolve(const C& list) const {
        if (field) return list.*field;
        if (!array) return nullptr;
        const auto& nodes = list.*array;
        // The array's length comes from the controller's data, not from the table. An index past
        // its end gives null and ApplyEffect then does nothing: with four barrels, the rows for
        // entries 4 and 5 have no effect.
        return index < nodes.size() ? nodes[index] : nullptr;
    }
};

enum class Op {
    Layer,        // the node and all its children to `layer`
    OwnLayer,     // the node alone to `layer`
    Euler,        // local Euler angles to `value`
    ParentEuler,  // local Euler angles of the node's parent to `value`
    Scale,        // local scale to `value`
    Show,
    Hide,
    Run,  // `run` on the whole list (no target node)
};

// Which members count depends on `op`: `layer` for the two layer operations, `value` for angles
// and scale, `run` for Run. The helpers below fill in the ones their operation reads and leave the
// others at neutral values.
struct Effect {
    Op op;
    Target target;
    int layer = 0;
    Vec3 value{0};
    void (*run)(const C&) = nullptr;
};

Effect NoTap(Target t) {
    return {Op::Layer, t, host::kNoTapLayer};
}
Effect ToDefault(Target t) {
    return {Op::Layer, t, host::kDefaultLayer};
}
Effect ToTap(Target t) {
    return {Op::Layer, t, host::kTapLayer};
}
// Changes the node without its children, unlike NoTap. The barrel rows rely on this to give a node
// another layer than the parts under it.
Effect OwnNoTap(Target t) {
    return {Op::OwnLayer, t, host::kNoTapLayer};
}
Effect Euler(Target t, Vec3 v) {
    return {Op::Euler, t, 0, v};
}
Effect ParentEuler(Target t, Vec3 v) {
    return {Op::ParentEuler, t, 0, v};
}
Effect Scale(Target t, Vec3 v) {
    return {Op::Scale, t, 0, v};
}
Effect Show(Target t) {
    return {Op::Show, t};
}
Effect Hide(Target t) {
    return {Op::Hide, t};
}
// Carries a step that involves several nodes at once, so its target stays empty and the function
// receives the whole list.
Effect Run(void (*step)(const C&)) {
    return {Op::Run, {}, 0, Vec3{0}, step};
}

// One completed step of the game and what it left behind in the scene. The effects run in the
// order written, which matters when two of them touch the same node.
struct RestoreRow {
    Condition condition;
    std::vector<Effect> effects;
};

Target Barrel(std::size_t i) {
    return {&C::Barrels, i};
}
Target Ladder(std::size_t i) {
    return {&C::SetLadder, i};
}

bool BothGearsSet(const SaveData& s, const C& l) {
    return Both<&S::C_SetGear0, &S::C_SetGear1>(s, l);
}

// A function-local static, so the vectors are built on the first call and shared by later ones.
// Rows describe completed steps only and hold no reverse effect for a flag that is unset, so they
// assume a scene still in its initial state. In the barrel rows the order is essential: ToDefault
// moves the barrel and its children to the default layer, then OwnNoTap moves the barrel alone to
// the no-tap layer. Swapped, ToDefault would overwrite the barrel's own layer.
const std::vector<RestoreRow>& RestoreTable() {
    static const std::vector<RestoreRow> table = {
        {Has<&S::C_Tongs>, {NoTap(&C::Tongs)}},
        {Has<&S::C_SmallRock>, {NoTap(&C::SmallRock)}},
        {Has<&S::C_Towel>, {NoTap(&C::Towel)}},
        {Has<&S::C_Bucket>, {NoTap(&C::Bucket)}},
        {Has<&S::C_WornKey>, {NoTap(&C::WornKey)}},
        {Has<&S::C_HammerHead>, {NoTap(&C::HammerHead)}},
        {Has<&S::C_HammerWood>, {NoTap(&C::HammerWood)}},
        {Has<&S::C_Slingshot>, {NoTap(&C::Slingshot)}},
        {Has<&S::C_NFLid>, {NoTap(&C::NFLid)}},
        {Has<&S::C_NFBucket>, {NoTap(&C::NFSand0), ToDefault(&C::NFSand1)}},
        {Has<&S::C_NFHint>, {NoTap(&C::NFHint0), ToDefault(&C::NFHint1)}},
        {Has<&S::C_Knife>, {NoTap(&C::Knife)}},
        {Has<&S::C_Bridge>, {NoTap(&C::Rope), Euler(&C::Bridge, {0, 0, 0}), ToDefault(&C::R0_3)}},
        {Has<&S::C_Coin0>, {NoTap(&C::Coin0)}},
        {Has<&S::C_Coin1>, {NoTap(&C::Coin1)}},
        {Has<&S::C_Coin2>, {NoTap(&C::Coin2)}},
        {Has<&S::C_WornKey1>, {NoTap(&C::WornKey1)}},
        {Has<&S::C_Snake>, {NoTap(&C::Snake)}},
        {Has<&S::C_R0DL>,
         {NoTap(&C::R0DLock0), NoTap(&C::R0DLock1), Euler(&C::Room0Door, {0, -90, 0}),
          NoTap(&C::a)}},
        {Has<&S::C_Bar>, {NoTap(&C::Bar)}},
        {Has<&S::C_Flour>, {NoTap(&C::Flour)}},
        {Has<&S::C_Door3>, {NoTap(&C::Door3Wood)}},
        {Has<&S::C_Axe>, {NoTap(&C::Axe)}},
        {Has<&S::Axe0>, {Show(&C::Axe1)}},
        {Has<&S::C_PourFlour>,
         {Scale(&C::PourFlour, {0.6f, 0.6f, 0.65f}), ToDefault(&C::PourFlour),
          NoTap(&C::PourFlourCamera)}},
        {Has<&S::C_Pliers>, {NoTap(&C::Pliers)}},
        {Has<&S::C_Mesh>, {ToDefault(&C::Mesh)}},
        {Has<&S::C_BB0>, {NoTap(&C::BB0)}},
        {Has<&S::C_EXIT>, {NoTap(&C::BrokenBoard), ToDefault(&C::BrokenBoard1)}},
        {Has<&S::C_WornKey2a>, {NoTap(&C::WornKey2a)}},
        {Has<&S::C_WornKey2b>, {NoTap(&C::WornKey2b)}},
        {Has<&S::C_MatchBox>, {NoTap(&C::MatchBox)}},
        {Has<&S::C_Match>, {NoTap(&C::Match)}},
        {Has<&S::C_Lantern>, {NoTap(&C::Lantern), NoTap(&C::Lantern1)}},
        {Has<&S::C_WoodenWall>, {NoTap(&C::WoodenWall)}},
        {Has<&S::C_Raft>, {NoTap(&C::Raft)}},
        {Has<&S::C_PutRaft>, {ToTap(&C::PutRaft)}},
        {Has<&S::C_Lighting>, {ToDefault(&C::P4Hint)}},
        {Has<&S::C_ABCD>, {Euler(&C::ABCD, {-90, 0, 0})}},
        {Has<&S::C_FuseBox>,
         {NoTap(&C::FuseBoxDoor), ParentEuler(&C::FuseBoxDoor, {-90, -120, 0})}},
        {Has<&S::C_Gear0>, {NoTap(&C::Gear0)}},
        {Has<&S::C_Gear1>, {NoTap(&C::Gear1)}},
        {Has<&S::C_SetGear0>, {ToDefault(&C::SetGear0)}},
        {Has<&S::C_SetGear1>, {ToDefault(&C::SetGear1)}},
        {BothGearsSet, {Hide(&C::HallDark), Run(TurnGearTrain)}},
        {Has<&S::C_PlasticPanel>, {NoTap(&C::PlasticPanel)}},
        {Has<&S::C_SetPlasticPanel>, {ToDefault(&C::SetPlasticPanel)}},
        {Has<&S::C_Driver>, {NoTap(&C::Driver)}},
        {Has<&S::C_ButtonLid>, {NoTap(&C::ButtonLid)}},
        {Without<&S::C_Dewater, &S::C_Handle0>, {ToDefault(&C::Handle0)}},
        {Has<&S::C_Ladder0>, {NoTap(&C::Ladder0)}},
        {Has<&S::C_Ladder1>, {NoTap(&C::Ladder1)}},
        {Has<&S::C_WornKey3>, {NoTap(&C::WornKey3)}},
        {Has<&S::C_PAxe>, {NoTap(&C::PAxe)}},
        {Has<&S::C_LightBulb>, {NoTap(&C::LightBulb)}},
        {Has<&S::C_SetLightBulb>, {ToDefault(&C::SetLightBulb)}},
        {Has<&S::C_Spray>, {NoTap(&C::Spray)}},
        {Has<&S::C_Ladder2>, {NoTap(&C::Ladder2)}},
        {BarrelStruck<0>, {ToDefault(Barrel(0)), OwnNoTap(Barrel(0))}},
        {BarrelStruck<1>, {ToDefault(Barrel(1)), OwnNoTap(Barrel(1))}},
        {BarrelStruck<2>, {ToDefault(Barrel(2)), OwnNoTap(Barrel(2))}},
        {BarrelStruck<3>, {ToDefault(Barrel(3)), OwnNoTap(Barrel(3))}},
        {BarrelStruck<4>, {ToDefault(Barrel(4)), OwnNoTap(Barrel(4))}},
        {BarrelStruck<5>, {ToDefault(Barrel(5)), OwnNoTap(Barrel(5))}},
        {Has<&S::C_Handle1>, {NoTap(&C::Handle1)}},
        {LadderSet<0>, {ToDefault(Ladder(0))}},
        {LadderSet<1>, {ToDefault(Ladder(1))}},
        {LadderSet<2>, {ToDefault(Ladder(2))}},
        {Has<&S::C_SetRotHandle>, {ToDefault(&C::SetRotHandle), NoTap(&C::SetRot)}},
    };
    return table;
}

void ApplyEffect(const C& list, const Effect& e) {
    // Run has no target and must be handled before Resolve, whose null result would otherwise end
    // the function without running the step.
    if (e.op == Op::Run) {
        if (e.run) e.run(list);
        return;
    }
    Node* node = e.target.Resolve(list);
    // A node the scene does not provide makes the effect a no-op, and the remaining effects of the
    // row still run.
    if (!node) return;
    switch (e.op) {
        case Op::Layer:
            ToLayer(node, e.layer);
            break;
        case Op::OwnLayer:
            node->layer = e.layer;
            break;
        case Op::Euler:
            node->SetLocalEulerAngles(e.value);
            break;
        case Op::ParentEuler:
            // Used where the angles belong to the pivot above the node. For the fuse box,
            // FuseBoxDoor itself changes layer while its parent takes the angles (-90, -120, 0). A
            // root node has no parent to turn and is left alone.
            if (node->Parent()) node->Parent()->SetLocalEulerAngles(e.value);
            break;
        case Op::Scale:
            node->SetLocalScale(e.value);
            break;
        case Op::Show:
            node->SetActive(true);
            break;
        case Op::Hide:
            node->SetActive(false);
            break;
        case Op::Run:  // run before the target is resolved
            break;
    }
}

// The slot whose button is this node, if it is one of the strip's buttons.
std::optional<int> SlotOfButton(const Node* node) {
    // Only the name is compared, so any node bearing one of these names counts as that button. For
    // example, "ItemListBtn (3)" gives slot 3.
    for (int k = 0; k < C::kSlotCount; ++k)
        if (node->name == kSlotButtons[k]) return k;
    return std::nullopt;
}

// Guards the public entry points that take a slot number, since the slot arrays are indexed
// without a check of their own.
bool IsSlot(int k) {
    return k >= 0 && k < C::kSlotCount;
}

// Passes null through, so an unset button component becomes an unset node, which ItemZoom skips.
Node* NodeOf(const host::Component* c) {
    return c ? c->GetNode() : nullptr;
}

}  // namespace

// Binds members by reference to the names used outside the code, so a renamed member must keep its
// string unless the data that uses it changes too. The three methods are offered as lambdas that
// capture `this` and may be called only while the component exists. `held` is left out because
// Awake computes it from the record.
void ItemListCameraController::Describe(host::Fields& f) {
    f("SetRotHandle", SetRotHandle);
    f("SetRot", SetRot);
    f("SetLadder", SetLadder);
    f("Handle1", Handle1);
    f("Barrels", Barrels);
    f("Ladder2", Ladder2);
    f("Item_Ladder2", Item_Ladder2);
    f("Spray", Spray);
    f("Item_Spray", Item_Spray);
    f("LightBulb", LightBulb);
    f("Item_LightBulb", Item_LightBulb);
    f("SetLightBulb", SetLightBulb);
    f("PAxe", PAxe);
    f("Item_PAxe", Item_PAxe);
    f("WornKey3", WornKey3);
    f("Item_WornKey3", Item_WornKey3);
    f("Handle0", Handle0);
    f("Item_Handlex1", Item_Handlex1);
    f("Item_Handlex2", Item_Handlex2);
    f("Ladder1", Ladder1);
    f("Item_Ladder1", Item_Ladder1);
    f("Ladder0", Ladder0);
    f("Item_Ladder0", Item_Ladder0);
    f("ButtonLid", ButtonLid);
    f("Driver", Driver);
    f("Item_Driver", Item_Driver);
    f("SetPlasticPanel", SetPlasticPanel);
    f("PlasticPanel", PlasticPanel);
    f("Item_PlasticPanel", Item_PlasticPanel);
    f("HallDark", HallDark);
    f("directionalLight", directionalLight);
    f("SetGear0", SetGear0);
    f("SetGear1", SetGear1);
    f("SG2", SG2);
    f("SG3", SG3);
    f("Gear1", Gear1);
    f("Gear0", Gear0);
    f("Item_Gearx1", Item_Gearx1);
    f("Item_Gearx2", Item_Gearx2);
    f("FuseBoxDoor", FuseBoxDoor);
    f("P4Hint", P4Hint);
    f("ABCD", ABCD);
    f("Raft", Raft);
    f("Item_Raft", Item_Raft);
    f("PutRaft", PutRaft);
    f("WoodenWall", WoodenWall);
    f("Lantern", Lantern);
    f("Lantern1", Lantern1);
    f("Item_Lantern", Item_Lantern);
    f("MatchBox", MatchBox);
    f("Item_MatchBox", Item_MatchBox);
    f("Match", Match);
    f("Item_Match", Item_Match);
    f("Item_MatchB", Item_MatchB);
    f("Item_Match2", Item_Match2);
    f("WornKey2b", WornKey2b);
    f("Item_WornKey2b", Item_WornKey2b);
    f("Item_WornKey2", Item_WornKey2);
    f("WornKey2a", WornKey2a);
    f("Item_WornKey2a", Item_WornKey2a);
    f("BrokenBoard", BrokenBoard);
    f("BrokenBoard1", BrokenBoard1);
    f("BB0", BB0);
    f("Item_BB0", Item_BB0);
    f("Mesh", Mesh);
    f("Pliers", Pliers);
    f("Item_Pliers", Item_Pliers);
    f("PourFlour", PourFlour);
    f("PourFlourCamera", PourFlourCamera);
    f("Axe", Axe);
    f("Item_Axe", Item_Axe);
    f("Axe1", Axe1);
    f("Door3Wood", Door3Wood);
    f("Flour", Flour);
    f("Item_Flour", Item_Flour);
    f("Bar", Bar);
    f("Item_Bar", Item_Bar);
    f("Room0Door", Room0Door);
    f("Snake", Snake);
    f("R0DLock0", R0DLock0);
    f("R0DLock1", R0DLock1);
    f("a", a);
    f("WornKey1", WornKey1);
    f("Item_WornKey1", Item_WornKey1);
    f("Coin0", Coin0);
    f("Item_Coinx1", Item_Coinx1);
    f("Coin1", Coin1);
    f("Item_Coinx2", Item_Coinx2);
    f("Coin2", Coin2);
    f("Item_Coinx3", Item_Coinx3);
    f("R0_3", R0_3);
    f("Rope", Rope);
    f("Bridge", Bridge);
    f("Knife", Knife);
    f("Item_Knife", Item_Knife);
    f("NFHint0", NFHint0);
    f("NFHint1", NFHint1);
    f("NFLid", NFLid);
    f("NFSand0", NFSand0);
    f("NFSand1", NFSand1);
    f("Item_TowelWater", Item_TowelWater);
    f("Item_BucketWater", Item_BucketWater);
    f("Slingshot", Slingshot);
    f("Item_Slingshot", Item_Slingshot);
    f("HammerWood", HammerWood);
    f("Item_HammerWood", Item_HammerWood);
    f("Item_Hammer", Item_Hammer);
    f("HammerHead", HammerHead);
    f("Item_HammerHead", Item_HammerHead);
    f("WornKey", WornKey);
    f("Item_WornKey", Item_WornKey);
    f("Bucket", Bucket);
    f("Item_Bucket", Item_Bucket);
    f("Towel", Towel);
    f("Item_Towel", Item_Towel);
    f("SmallRock", SmallRock);
    f("Item_SmallRock", Item_SmallRock);
    f("Item_SmallRock1", Item_SmallRock1);
    f("Tongs", Tongs);
    f("Item_Tongs", Item_Tongs);
    f("itemCamera", itemCamera);
    f("eventsystem", eventsystem);
    f("itemZoomCamera", itemZoomCamera);
    f("itemListBtn", itemListBtn);
    f("backButton", backButton);
    f("leftButton", leftButton);
    f("rightButton", rightButton);
    f("underButtonPanelB", underButtonPanelB);
    f("underButtonPanelBColor", underButtonPanelBColor);
    f("itemText", itemText);
    f("toast", toast);
    f("Select", Select);
    f("zoomCameraPosition", zoomCameraPosition);
    f.Method("RefreshItemList", [this] { RefreshItemList(); });
    f.Method("ItemZoom", [this](int i) { ItemZoom(i); });
    f.Method("Description", [this](int n) { Description(n); });
}

void ItemListCameraController::Awake() {
    // The first controller to wake stays the shared one. A second does not replace it, though it
    // still sets up its own selection and held items.
    if (!instance) instance = this;
    // The selection is never saved: every load starts with no slot selected. The highlights
    // keep what the scene gave, one entry per slot.
    itemListBtn.assign(kSlotCount, false);
    // Entries already given are kept, missing ones become null and extras are dropped. Update
    // indexes Select by slot and needs exactly this length.
    Select.resize(kSlotCount, nullptr);
    held = HeldItems();  // what the saved progress holds is no news
}

// The restoration belongs here and not in a refresh, because its table can start the endless
// turning of the gears. RefreshItemList may be repeated freely: it sets the models from the record
// and brings `held` up to date.
void ItemListCameraController::Start() {
    // Replaces whatever positions were given before. ItemZoom indexes this by slot, so it needs
    // one entry for each: slot 2 puts the camera at x = 0, slot 4 at x = 4.05.
    zoomCameraPosition = {
        {-4.05f, 0, -1}, {-2.05f, 0, -1}, {0, 0, -1}, {2.05f, 0, -1}, {4.05f, 0, -1}};
    TakeSharedButtons();
    RestoreScene();
    RefreshItemList();
}

// The highlights follow the flags on every frame, so a selection changed from outside, as by
// DeselectSlot, needs no call to update them. They are set before the tap is handled, so a slot
// tapped in this frame lights up in the next one.
void ItemListCameraController::Update() {
    for (int i = 0; i < kSlotCount; ++i)
        if (Select[i]) Select[i]->SetActive(itemListBtn[i]);
    // Without an event system there is no way to tell which button was released, so taps are
    // ignored while the highlights keep working.
    if (!GetEngine().GetInput().PointerUp() || !eventsystem) return;
    const Node* selected = eventsystem->currentSelectedGameObject;
    if (!selected) return;
    if (const auto slot = SlotOfButton(selected)) TapSlot(*slot);
}

// The comparison keeps a second controller from clearing the pointer to the one that is still
// registered.
void ItemListCameraController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Read once, from Start, so AwakeScript's instance must be set by then. If it is missing, the
// members keep the values they had; if it exists but lacks a button, that member becomes null.
void ItemListCameraController::TakeSharedButtons() {
    const AwakeScript* shared = AwakeScript::instance;
    if (!shared) return;
    leftButton = NodeOf(shared->leftButton);
    rightButton = NodeOf(shared->rightButton);
    backButton = NodeOf(shared->backButton);
    eventsystem = shared->eventsystem;
}

// An empty slot is rejected first, so it can be neither selected nor opened. With slot 1 selected,
// a tap on a filled slot 3 changes the flags from 0,1,0,0,0 to 0,0,0,1,0, and a second tap on 3
// opens the close-up and leaves the slot selected.
void ItemListCameraController::TapSlot(int k) {
    if (!SlotHoldsItem(k)) return;
    if (itemListBtn[k]) {
        // ItemZoom plays the click itself, so this branch returns before the Sound below, which
        // would play it a second time.
        ItemZoom(k);
        Description(k);
        return;
    }
    Sound(kButtonClick);  // the click of the item strip, also when the close-up opens
    // Clearing every flag before setting one keeps a tap from leaving two slots selected.
    itemListBtn.assign(kSlotCount, false);
    itemListBtn[k] = true;
}

// Applies the rows whose condition holds, in table order, and leaves the nodes of the other rows
// as the scene has them. The conditions read the record alone, so effects already applied cannot
// change which later rows match.
void ItemListCameraController::RestoreScene() {
    const SaveData& s = SaveData::Instance();
    for (const RestoreRow& row : RestoreTable())
        if (row.condition(s, *this))
            for (const Effect& e : row.effects) ApplyEffect(*this, e);
}

// The models must be updated before TellNews, which hands this list on: the names of coins and of
// the two-part key depend on the models' active flags, and would otherwise describe the previous
// state.
void ItemListCameraController::RefreshItemList() {
    const SaveData& s = SaveData::Instance();
    for (const DisplayRow& row : kDisplayTable) ApplyDisplayRow(*this, row, s);
    TellNews();
}

// Compares the set from the last refresh with the current one. If `held` contains item_HammerHead
// and the record now also has item_HammerWood, ItemNews receives both sets and works out the lines
// to show. A refresh with no change in between passes two equal sets.
void ItemListCameraController::TellNews() {
    std::vector<ItemFlag> now = HeldItems();
    if (toast) {
        for (const ItemNewsLine& line :
             ItemNews(held, now, *this, host::Platform::Current().Language()))
            toast->Show(line.text, line.slot);
    }
    // Replaced after the comparison, which needs the old set, and also when there is no toast, so
    // that a toast assigned later is not given old changes.
    held = std::move(now);
}

// A number outside the strip is dropped before the click sounds. There is no test for an empty
// slot here; TapSlot makes that test, and other callers have to make it themselves.
void ItemListCameraController::ItemZoom(int i) {
    if (!IsSlot(i)) return;
    // The camera is moved before it is switched on, so it does not become active at the previous
    // slot's position.
    if (itemZoomCamera) itemZoomCamera->SetLocalPosition(zoomCameraPosition[i]);
    Sound(kButtonClick);  // the click of the item strip, also when the close-up opens
    if (itemZoomCamera) itemZoomCamera->SetActive(true);
    // The three shared buttons are hidden for the close-up, and nothing in this class shows them
    // again, so whatever closes the close-up has to do so.
    for (Node* button : {backButton, leftButton, rightButton})
        if (button) button->SetActive(false);
    if (underButtonPanelB) underButtonPanelB->color = underButtonPanelBColor;
}

// When no name is found, itemText keeps its earlier text. A caller that needs it blank must clear
// it.
void ItemListCameraController::Description(int n) {
    const auto name = ItemDescription(*this, n, host::Platform::Current().Language());
    if (name && itemText) itemText->SetText(*name);
}

// Reads the record and not the models, so the answer is current even before a refresh. With
// item_Bucket_Water set but item_Bucket clear, slot 3 does not count as filled by the bucket.
bool ItemListCameraController::SlotHoldsItem(int k) {
    if (!IsSlot(k)) return false;
    const SaveData& s = SaveData::Instance();
    for (SaveFlag flag : kSlotItems[k])
        if (s.*flag) return true;
    return false;
}

// The result follows the order of kSlotItems, not the order of pickup, and has no duplicates
// because each flag is listed there once. The same record therefore gives the same vector every
// time.
std::vector<ItemFlag> ItemListCameraController::HeldItems() {
    const SaveData& s = SaveData::Instance();
    std::vector<ItemFlag> items;
    for (const auto& slot : kSlotItems)
        for (SaveFlag flag : slot)
            if (s.*flag) items.push_back(flag);
    return items;
}

// Compares member pointers, not flag values, so it works for items that are not held. item_Lantern
// gives 3, while item_Towel_Water is in no slot and gives -1, which callers must test before using
// the result as an index.
int ItemListCameraController::SlotOf(ItemFlag item) {
    for (int k = 0; k < kSlotCount; ++k)
        if (std::find(kSlotItems[k].begin(), kSlotItems[k].end(), item) != kSlotItems[k].end())
            return k;
    return -1;
}

namespace {
// One full turn about the local x axis every 2 s, without end.
void TurnForever(host::Node* gear, float degrees) {
    if (!gear) return;
    host::Tweens::LocalRotate(gear, {degrees, 0, 0}, 2, host::RotateMode::FullTurn)
        .SetEase(host::Ease::Linear)
        .SetLoops(-1, host::LoopType::Restart);
}
}  // namespace

// Has no check for gears that already turn, so call it once per scene, when both gears are in
// place. RestoreScene does so for a loaded record in which C_SetGear0 and C_SetGear1 are both set.
// A gear that is null is skipped and the others still turn.
void TurnGearTrain(const ItemListCameraController& list) {
    TurnForever(list.SG2, -360);
    TurnForever(list.SetGear0, 360);
    TurnForever(list.SG3, 360);
    TurnForever(list.SetGear1, -360);
}
