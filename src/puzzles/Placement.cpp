/*
 * Runs two coin boxes that share one set of save flags, a timed sequence for the gear train, and
 * the press movement of a button. A coin press goes through PlaceCoin, which turns a coin from
 * held to placed in the save, and then through SolveCoinBox, which records the solve once all
 * three are placed. Start reads the same flags to show the placed coins again after a reload.
 * SetCoins also uses the ButtonDown on its own node, if there is one, to jolt when a press
 * achieves nothing.
 */
#include "puzzles/Placement.h"

#include <array>

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Layers.h"
#include "host/Renderables.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"
#include "puzzles/LockPattern.h"
#include "shell/AwakeScript.h"

namespace {

// ---------------------------------------------------------------- the coin box

using Coins = std::array<host::Node*, 3>;

// Coin k is held while its item flag is set and lies in the box while its placed flag is set.
struct CoinFlags {
    locks::Flag held;
    locks::Flag placed;
};
// Entry k belongs to coins[k], so the rows must keep the order coin0, coin1, coin2 in which the
// callers build their Coins array.
constexpr CoinFlags kCoins[] = {
    {&SaveData::item_Coin0, &SaveData::C_CoinBox0},
    {&SaveData::item_Coin1, &SaveData::C_CoinBox1},
    {&SaveData::item_Coin2, &SaveData::C_CoinBox2},
};

// The slot `slot` of the item list is selected.
bool SlotSelected(int slot) {
    auto* list = ItemListCameraController::instance;
    // The slot can come from a scene field, so a negative or too large number counts as not
    // selected. The sign test must precede the cast, which would turn -1 into a huge index.
    return list && slot >= 0 && static_cast<size_t>(slot) < list->itemListBtn.size() &&
           list->itemListBtn[slot];
}

// With the coin slot selected, places the first held coin; one press places at most one coin.
// True when a coin was placed.
bool PlaceCoin(int slot, const Coins& coins) {
    if (!SlotSelected(slot)) return false;
    for (size_t k = 0; k < coins.size(); ++k) {
        // The lowest held coin wins: with coin 0 already placed and coins 1 and 2 held, this press
        // places coin 1 and leaves coin 2 for another.
        if (!locks::IsSet(kCoins[k].held)) continue;
        SaveData& save = SaveData::Instance();
        auto* list = ItemListCameraController::instance;
        Sound(kLockKey);
        save.*kCoins[k].held = false;
        // Clearing the selection means a further press places nothing until the slot is selected
        // again. The list is known to exist here because SlotSelected has tested it.
        list->itemListBtn[slot] = false;
        if (coins[k]) coins[k]->SetActive(true);
        save.*kCoins[k].placed = true;
        // Saved only after both flags have changed, so the stored state does not show the coin as
        // both held and placed, or as neither.
        save.Save();
        list->RefreshItemList();
        return true;
    }
    return false;
}

bool AllCoinsPlaced() {
    for (const CoinFlags& c : kCoins)
        if (!locks::IsSet(c.placed)) return false;
    return true;
}

// The solve, in the press that places the third coin: true when the box was solved now.
bool SolveCoinBox() {
    // The second test makes the solve happen once; later presses on a full box return false and do
    // not start the opening again.
    if (!AllCoinsPlaced() || locks::IsSet(&SaveData::C_CoinBox)) return false;
    locks::RecordSolve(&SaveData::C_CoinBox);
    return true;
}

void ShowPlacedCoins(const Coins& coins) {
    for (size_t k = 0; k < coins.size(); ++k)
        if (coins[k] && locks::IsSet(kCoins[k].placed)) coins[k]->SetActive(true);
}

// Used by both Start and Open, so a box loaded as solved looks like one that has just swung open.
constexpr host::Vec3 kMetalLidOpen{120, 0, 0};
// SetCoins tests this slot, although the coins belong to slot 4 of the item list.
constexpr int kSetCoinsSlot = 2;

}  // namespace

void MetalBoxSetCoins::Describe(host::Fields& f) {
    f("subcamera", subcamera);
    f("coin0", coin0);
    f("coin1", coin1);
    f("coin2", coin2);
    f("lidTransform", lidTransform);
    f("iLBNumber", iLBNumber);
    f.Method("SetCoin", [this] { SetCoin(); });
}

void MetalBoxSetCoins::Start() {
    ShowPlacedCoins({coin0, coin1, coin2});
    // The coins are shown before this test because a partly filled box needs them too.
    if (!locks::IsSet(&SaveData::C_CoinBox)) return;
    if (lidTransform) lidTransform->SetLocalEulerAngles(kMetalLidOpen);
    PutOutOfReach();
}

void MetalBoxSetCoins::SetCoin() {
    if (!locks::IsShown(subcamera)) return;
    PlaceCoin(iLBNumber, {coin0, coin1, coin2});
    // The result of PlaceCoin is not needed: a box with three placed coins and no recorded solve
    // is solved by the next press, even if that press places nothing.
    if (!SolveCoinBox()) return;
    // Paired with the HoldBack(false) at the end of Open; a new early exit from that sequence
    // would have to release it as well.
    locks::HoldBack(true);
    StartSequence("Open", Open());
}

host::Sequence MetalBoxSetCoins::Open() {
    co_await host::Wait(1);
    co_await locks::SwingLid(lidTransform, "SE/Deodorant-spray-can-lid-open-01 Cut", kMetalLidOpen,
                             1);
    PutOutOfReach();
    locks::HoldBack(false);
}

void MetalBoxSetCoins::PutOutOfReach() {
    PutOutOfPlay(GetNode());
}

void SetCoins::Describe(host::Fields& f) {
    f("subcamera", subcamera);
    f("coin0", coin0);
    f("coin1", coin1);
    f("coin2", coin2);
    f("lidTransform", lidTransform);
    f("Opened", Opened);
    f.Method("SetCoin", [this] { SetCoin(); });
    f.Method("Open", [this] { Open(); });
}

void SetCoins::Start() {
    ShowPlacedCoins({coin0, coin1, coin2});
}

void SetCoins::SetCoin() {
    if (!locks::IsShown(subcamera)) return;
    const bool placed = PlaceCoin(kSetCoinsSlot, {coin0, coin1, coin2});
    // A full box does not jolt. With two coins placed and the third not held, the press does.
    if (!placed && !AllCoinsPlaced())
        if (auto* jolt = N().Get<ButtonDown>()) jolt->Shake();
    SolveCoinBox();
}

void SetCoins::Open() {
    // Opened is not saved and Start leaves the lid alone, so after a reload the solved box is
    // closed and can be opened once more.
    if (!locks::IsShown(subcamera) || !locks::IsSet(&SaveData::C_CoinBox) || Opened) return;
    Sound("SE/putting1");
    Opened = true;
    locks::PutInPose(lidTransform, {{0, -0.078f, 0.334f}, {36.63f, 0, 0}});
}

// ---------------------------------------------------------------- the gear train

void SetGears::Describe(host::Fields& f) {
    f("subCamera", subCamera);
}

namespace {
void SetShown(const std::vector<host::Node*>& nodes, size_t i, bool shown) {
    if (i < nodes.size() && nodes[i]) nodes[i]->SetActive(shown);
}
}  // namespace

// Counted from the start, the gears turn at 1 s, the view changes at 4 s and the hall lights up at
// 5 s. The instances are fetched again after the waits instead of being kept across them.
host::Sequence SetGears::Lighting() {
    co_await host::Wait(1);
    Sound("SE/ClockTowerCut2_fade", 0.3f, 1.3f);
    if (auto* list = ItemListCameraController::instance) TurnGearTrain(*list);
    co_await host::Wait(3);
    if (AwakeScript::instance) {
        SetShown(AwakeScript::instance->tmp, 0, false);
        SetShown(AwakeScript::instance->tmp, 1, false);
    }
    SetShown(subCamera, 0, false);
    SetShown(subCamera, 1, true);
    Sound(kButtonClick);
    co_await host::Wait(1);
    Sound("SE/snapping1", 0.3f, 1.3f);
    if (auto* list = ItemListCameraController::instance) {
        if (list->HallDark) list->HallDark->SetActive(false);
        if (list->directionalLight) list->directionalLight->SetEnabled(true);
    }
    // Stands outside the null checks, so the back button is released even when the list or the
    // AwakeScript instance is absent.
    UnlockBack(this);
}

// ---------------------------------------------------------------- press feedback

void ButtonDown::Describe(host::Fields& f) {
    f("button", button);
    f("x", x);
    f("y", y);
    f("z", z);
    f("myTransform", myTransform);
    f("pos", pos);
    f("upos", upos);
    f.Method("Down", [this] { Down(); });
    f.Method("Up", [this] { Up(); });
    f.Method("Shake", [this] { Shake(); });
    f.Method("Shake2", [this] { Shake2(); });
}

void ButtonDown::Down() {
    myTransform = button;
    if (!myTransform) return;
    // Rest is read from where the node stands now, so an Up must come between two Downs; otherwise
    // the pressed position would be stored as rest and the button would stay down.
    upos = myTransform->LocalPosition();
    pos = {x, y, z};
    myTransform->SetLocalPosition(pos);
}

void ButtonDown::Up() {
    if (myTransform) myTransform->SetLocalPosition(upos);
}

void ButtonDown::Shake() {
    ShakeAt(3);
}
void ButtonDown::Shake2() {
    ShakeAt(2);
}
void ButtonDown::ShakeUp() {
    Up();
}

void ButtonDown::ShakeAt(float pitch) {
    // A jolt during a jolt keeps the rest position taken by the first one.
    const bool jolting = IsInvoking("ShakeUp");
    // Shake and Shake2 wait on the same ShakeUp, so either one counts as a running jolt for the
    // other. With rest z at 0 and pressed z at 0.1, a second Down in mid-jolt would take 0.1 as
    // rest.
    locks::Jolt(
        *this, pitch,
        [this, jolting] {
            if (!jolting) Down();
        },
        [this] { ShakeUp(); });
}

HOST_REGISTER_COMPONENT(MetalBoxSetCoins);
HOST_REGISTER_COMPONENT(SetCoins);
HOST_REGISTER_COMPONENT(SetGears);
HOST_REGISTER_COMPONENT(ButtonDown);
