// The second-tier rule table and the timed sequences of the second tier: one row per rule
// (tapped node, condition, effects in the order they run), using the shorthands of TapRule.h.

#include "core/SaveData.h"
#include "exploration/SubCamera2.h"
#include "host/Engine.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/SoundManager.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/Candle.h"
#include "mechanisms/Ladder0.h"
#include "mechanisms/Latch.h"
#include "mechanisms/MechanismSteps.h"
#include "mechanisms/PAxe.h"
#include "mechanisms/PDoor.h"
#include "mechanisms/Raft.h"
#include "mechanisms/Room0Door.h"
#include "mechanisms/SwitchObject.h"
#include "puzzles/Placement.h"

namespace {
using Rule = TapRule<SubCamera2>;
using Tier = SubCamera2;
using host::Wait;

// Shared by Hiss and ShootSnake, because the stop call must name the same clip as the play call.
constexpr const char* kHiss = "SE/snake-hiss-95241";

void EnableSphere(host::Node* node, bool on) {
    SetComponentEnabled(node ? node->Get<host::SphereCollider>() : nullptr, on);
}

// Reads the flags that SetLadderParts writes. The LadderHoles row that opens the third tier needs
// all three.
bool AllLadderPartsSet() {
    return S().C_SetLadder[0] && S().C_SetLadder[1] && S().C_SetLadder[2];
}

// Puts every held part of the ladder into its hole. The clank and the save come even when no part
// was held.
void SetLadderParts() {
    // Index n means the same part in held, in C_SetLadder and in the list's SetLadder, so the
    // three orders must agree.
    bool* held[] = {&S().item_Ladder0, &S().item_Ladder1, &S().item_Ladder2};
    for (size_t n = 0; n < 3; ++n) {
        // With parts 0 and 2 held, passes 0 and 2 move the part from held to set and pass 1 does
        // nothing. A part set by an earlier tap therefore keeps its flag.
        if (!*held[n]) continue;
        *held[n] = false;
        S().C_SetLadder[n] = true;
        // When there is no list, or its SetLadder is shorter than n + 1, only the layer change is
        // skipped; the flags above are already set.
        if (List() && n < List()->SetLadder.size())
            ToLayer(List()->SetLadder[n], host::kDefaultLayer);
    }
    RefreshItems();
    Sound("SE/Metal rod_concrete_low tone", 1, 0.8f);
    DeselectSlot(3);
    Save();
}

// C_ABCD is set before the turn begins, so the row's condition already rejects a second tap during
// the half second the flap needs. Back is unlocked by the tween's completion callback, which holds
// a reference to t, so t has to outlive the tween.
void FlipABCD(Tier& t) {
    S().C_ABCD = true;
    Save();
    LockBack(&t);
    if (host::Node* flap = ListNode(&ItemListCameraController::ABCD))
        host::Tweens::LocalRotate(flap, {-90, 0, 0}, 0.5).OnComplete([&t] { UnlockBack(&t); });
}

// The row has no condition, so each tap on Axe0 opens the third-tier camera. Showing Axe1 and
// saving happen on the first tap only, guarded by the Axe0 flag.
void RevealAxe(Tier& t) {
    if (!S().Axe0) {
        if (host::Node* axe = ListNode(&ItemListCameraController::Axe1)) axe->SetActive(true);
        S().Axe0 = true;
        Save();
    }
    OpensTier3(t.selectedNode, "Camera");
}

// Clearing item_BB0 makes the row's condition fail from now on. The board is shown mended by a
// swap of nodes: BrokenBoard goes out of play and BrokenBoard1 moves to the default layer.
void FitConcretePiece() {
    S().item_BB0 = false;
    S().C_EXIT = true;
    Sound("SE/PutBlock", 0.5f, 1);
    Sound("SE/Place a concrete block on a concrete floor", 1.5f, 1.2f);
    ReleaseSlot(2);
    PutOutOfPlay(ListNode(&ItemListCameraController::BrokenBoard));
    ToLayer(&ItemListCameraController::BrokenBoard1, host::kDefaultLayer);
}

// The first tap on the bucket takes the towel draped over it; the bucket stays tappable.
void TakeTowel() {
    // The two Bucket rows test C_Towel in opposite senses, so setting it here is what lets a later
    // tap take the bucket itself.
    S().item_Towel = true;
    S().C_Towel = true;
    Sound(kGetItem);
    PutOutOfPlay(ListNode(&ItemListCameraController::Towel));
    RefreshItems();
    Save();
}

// C_LanternDoor is set before the Fire sequence starts, so the candle can't be lit twice; the same
// flag opens the Wooden_Lantern row of the third tier. item_Match and item_MatchBox are left set
// on purpose: LightLantern in the third tier still requires both and clears them there.
void LightCandle(Tier& t) {
    if (host::Node* box = ListNode(&ItemListCameraController::Item_MatchB)) box->SetActive(false);
    S().C_LanternDoor = true;
    ReleaseSlot(3);
    StartHeldSequenceOn(t.selectedNode, "Fire", &Candle::Fire);
}

// The hammer comes in two parts, the head being taken in the third tier by TakeHammerHead.
// Whichever part is taken second finds the other's flag set and goes on to select and show slot 0;
// the first one returns early.
void TakeHammerWood(Tier& t) {
    Take(S().item_HammerWood, S().C_HammerWood, t.selectedNode);
    if (!S().C_HammerHead) return;
    SelectSlotAlone(0);
    ShowItem(0);
}

// Both flags are set and saved before the Get sequence starts, so progress doesn't depend on the
// sequence finishing, and the row's !C_Ladder0 test rejects another tap meanwhile.
void LooseLadderPart(Tier& t) {
    S().item_Ladder0 = true;
    S().C_Ladder0 = true;
    Save();
    StartHeldSequenceOn(t.selectedNode, "Get", &Ladder0::Get);
}

// The bucket is used up together with its water, so both flags are cleared. C_NFBucket changes at
// once, while the sand nodes are swapped two seconds later by NFBucket(), with Back locked until
// that sequence ends.
void EmptyBucketOnSand(Tier& t) {
    S().item_Bucket = false;
    S().item_Bucket_Water = false;
    S().C_NFBucket = true;
    Sound("SE/Water-bucket-emptying-01Cut");
    ReleaseSlot(3);
    LockBack(&t);
    t.StartSequence("NFBucket", t.NFBucket());
}

// Uses up the wet towel. The item flags change before RefreshItems and Save, so the list and the
// stored state both see the towel gone and the hint uncovered.
void CleanTile() {
    S().item_Towel = false;
    S().item_Towel_Water = false;
    S().C_NFHint = true;
    Sound("SE/polishing1");
    DeselectSlot(2);
    RefreshItems();
    PutOutOfPlay(ListNode(&ItemListCameraController::NFHint0));
    ToLayer(&ItemListCameraController::NFHint1, host::kDefaultLayer);
    Save();
}

// Both hammer parts are spent on the lid. Their flags are cleared before RefreshItems and Save so
// that neither works from the old state.
void BreakLid(Tier& t) {
    PutOutOfPlay(t.selectedNode);
    S().item_HammerHead = false;
    S().item_HammerWood = false;
    S().C_NFLid = true;
    Sound("SE/Break wood 1");
    DeselectSlot(0);
    RefreshItems();
    Save();
}

// The lantern's flags and layer change whether or not a raft is found; only the call to
// Raft::Lighting depends on it.
void HangLantern(Tier& t) {
    ToLayer(t.selectedNode, host::kDefaultLayer);
    S().C_Lighting = true;
    S().item_Lantern = false;
    ReleaseSlot(3);
    // The raft is looked up as a sibling of the tapped node: up to the parent, then down to its
    // child named "PutRaft". Moving either node in the scene tree or renaming the raft breaks this
    // link.
    host::Node* parent = t.selectedNode->Parent();
    host::Node* raftNode = parent ? parent->Child("PutRaft") : nullptr;
    if (Raft* raft = raftNode ? raftNode->Get<Raft>() : nullptr) raft->Lighting();
}

// The key is exchanged for the pickaxe in the flags and saved before PAxe::Open starts, so the
// pickaxe is owned from the tap on. With item_WornKey3 cleared, the PALock row can't fire again.
void UnlockPickaxe(Tier& t) {
    Sound("SE/snapping1");
    S().item_WornKey3 = false;
    S().C_PAxe = true;
    S().item_PAxe = true;
    if (host::Node* key = ListNode(&ItemListCameraController::Item_WornKey3)) key->SetActive(false);
    DeselectSlot(1);
    Save();
    StartHeldSequenceOn(t.selectedNode, "Open", &PAxe::Open);
}

// The lock needs Worn_Key2a and Worn_Key2b together, and both are used up here. One key alone
// doesn't meet the row's condition.
void UnlockIronDoor(Tier& t) {
    Sound("SE/turning_a_lock2");
    S().item_WornKey2a = false;
    S().item_WornKey2b = false;
    S().C_PDoor = true;
    ReleaseSlot(4);
    StartHeldSequenceOn(t.selectedNode, "Open", &PDoor::Open);
}

// Runs once C_Snake is set. Taking R0DLock0 away and activating R0DLock1 moves play on to the next
// row, where the lock takes item_WornKey1.
void DropChain(Tier& t) {
    PutOutOfPlay(t.selectedNode);
    Sound("SE/jara");
    if (host::Node* lock = ListNode(&ItemListCameraController::R0DLock1)) lock->SetActive(true);
}

// Stops the running hiss first, so quick repeated taps restart the clip instead of piling up
// copies of it.
void Hiss() {
    host::Engine::Current().Sound().StopSE(kHiss);
    Sound(kHiss, 1, 1.3f);
}

// Silences a hiss that may still be playing, spends the slingshot and the rock together, and hands
// the snake's movement to Snake().
void ShootSnake(Tier& t) {
    host::Engine::Current().Sound().StopSE(kHiss);
    S().item_Slingshot = false;
    S().item_SmallRock = false;
    S().C_Snake = true;
    Sound("SE/Slapping");
    ReleaseSlot(1);
    LockBack(&t);
    // C_Snake is already true, so a tap now would meet the condition for dropping the chain. The
    // tapped node's sphere collider stays off while the snake leaves; Snake() enables the one on
    // the list's R0DLock0 node after about 1.2 seconds.
    EnableSphere(t.selectedNode, false);
    t.StartSequence("Snake", t.Snake());
}

// Clearing item_WornKey1 keeps the R0DLock1 row from matching again, and the flags change before
// Room0Door::Open is started on the tapped node.
void UnlockRoom0Door(Tier& t) {
    S().item_WornKey1 = false;
    S().C_R0DL = true;
    Sound("SE/turning_a_lock2", 1, 1.2f);
    ReleaseSlot(4);
    PutOutOfPlay(ListNode(&ItemListCameraController::a));
    StartHeldSequenceOn(t.selectedNode, "Open", &Room0Door::Open);
}

// The state is saved with the rope cut before Bridge() moves anything. The sequence only plays out
// a result that is already stored, with Back locked for its 1.6 seconds.
void CutRope(Tier& t) {
    S().item_Knife = false;
    S().C_Bridge = true;
    Sound("SE/Cut the rope");
    DeselectSlot(0);
    RefreshItems();
    Save();
    LockBack(&t);
    t.StartSequence("Bridge", t.Bridge());
}

// Both handles go in together; the row asks for item_Handle0 and item_Handle1 at once, so there is
// no half-fitted state, unlike the gears in FitGears.
void FitHandles(Tier& t) {
    Sound("SE/Insert metal part");
    S().item_Handle0 = false;
    S().item_Handle1 = false;
    S().C_SetRotHandle = true;
    ToLayer(&ItemListCameraController::SetRotHandle, host::kDefaultLayer);
    // The tapped node itself moves to the no-tap layer, while the separate SetRotHandle node moves
    // to the default layer.
    t.selectedNode->layer = host::kNoTapLayer;
    RefreshItems();
    DeselectSlot(4);
    Save();
}

// Fits every held gear into the fuse box; with both gears in place the gear train starts.
void FitGears(Tier& t) {
    // Pointers to members tie a gear's held flag, placed flag and list node together, so one loop
    // serves both gears. A further gear needs a row in the table and a place in the check before
    // the gear train starts.
    struct Gear {
        bool SaveData::*held;
        bool SaveData::*placed;
        host::Node* ItemListCameraController::*node;
    };
    constexpr Gear gears[] = {
        {&SaveData::item_Gear0, &SaveData::C_SetGear0, &ItemListCameraController::SetGear0},
        {&SaveData::item_Gear1, &SaveData::C_SetGear1, &ItemListCameraController::SetGear1},
    };
    for (const Gear& gear : gears) {
        // A gear that isn't held is passed over, which leaves one fitted earlier untouched. The
        // row's condition ensures that at least one is held.
        if (!(S().*gear.held)) continue;
        S().*gear.held = false;
        S().*gear.placed = true;
        ToLayer(gear.node, host::kDefaultLayer);
    }
    Save();
    DeselectSlot(0);
    RefreshItems();
    Sound("SE/Double Down Click", 0.5f, 0.6f);
    // With only gear 0 held, the first tap sets C_SetGear0 and returns here. A later tap with gear
    // 1 sets C_SetGear1, and both flags being true then starts SetGears::Lighting.
    if (!S().C_SetGear0 || !S().C_SetGear1) return;
    StartHeldSequenceOn(t.selectedNode, "Lighting", &SetGears::Lighting);
}

// C_WoodenWall is set at once and is also the condition for taking the raft. The wall node itself
// goes 0.4 seconds later, in WoodenWall().
void BreakWoodenWall(Tier& t) {
    S().C_WoodenWall = true;
    S().item_Axe = false;
    ReleaseSlot(1);
    LockBack(&t);
    t.StartSequence("WoodenWall", t.WoodenWall());
}

// The tongs are spent by this one use: their flag and slot 0 are cleared before the key is taken.
void TakeWornKey(Tier& t) {
    S().item_Tongs = false;
    DeselectSlot(0);
    Take(S().item_WornKey, S().C_WornKey, t.selectedNode);
}

// C_FuseBox has two uses: it stops this row from firing again, and it lets the SetGears row accept
// gears. It is saved before the door starts to move.
void OpenFuseBox(Tier& t) {
    S().C_FuseBox = true;
    Save();
    LockBack(&t);
    t.StartSequence("FuseBox", t.FuseBox());
}

// C_Door3 is set by PryBoard in the third tier. Until then the tap leads to the child named
// "Camera0", afterwards to "Camera".
void Door3(Tier& t) {
    Sound(kCloseUpOpens);
    OpensTier3(t.selectedNode, S().C_Door3 ? "Camera" : "Camera0");
}

// C_R5DL is read by KnockOrEnter in the third tier, which stops knocking and opens the door's
// close-up once it is set.
void OpenLatch(Tier& t) {
    S().C_R5DL = true;
    Save();
    StartHeldSequenceOn(t.selectedNode, "Open", &Latch::Open);
}

// clang-format off
const Rule kRules[] = {
    {"ABCD", [](Tier&) { return !S().C_ABCD; }, FlipABCD},
    {"Axe", nullptr, [](Tier& t) { Take(S().item_Axe, S().C_Axe, t.selectedNode); }},
    {"Axe0", nullptr, RevealAxe},
    {"Barrel4", nullptr, [](Tier& t) { t.Barrels(4); }},
    {"Barrel5", nullptr, [](Tier& t) { t.Barrels(5); }},
    {"BrokenBoard", [](Tier&) { return S().item_BB0 && SlotSelected(2); }, [](Tier&) { FitConcretePiece(); }},
    {"Bucket", [](Tier&) { return S().C_Towel; }, [](Tier& t) { Take(S().item_Bucket, S().C_Bucket, t.selectedNode); }},
    {"Bucket", [](Tier&) { return !S().C_Towel; }, [](Tier&) { TakeTowel(); }},
    {"Candle", [](Tier&) { return !S().C_LanternDoor && S().item_Match && S().item_MatchBox && SlotSelected(3); }, LightCandle},
    {"Coin0", nullptr, [](Tier& t) { Take(S().item_Coin0, S().C_Coin0, t.selectedNode); }},
    {"Door3", nullptr, Door3},
    {"FuseBoxDoor", [](Tier&) { return !S().C_FuseBox; }, OpenFuseBox},
    {"Gear0", nullptr, [](Tier& t) { Take(S().item_Gear0, S().C_Gear0, t.selectedNode); }},
    {"Gear1", [](Tier&) { return S().C_Color2; }, [](Tier& t) { Take(S().item_Gear1, S().C_Gear1, t.selectedNode); }},
    {"GetWater", [](Tier&) { return DryTowelInHand(); }, [](Tier&) { WetTowel(); }, Check::OnItsOwn},
    {"GetWater", [](Tier&) { return EmptyBucketInHand(); }, [](Tier&) { FillBucket(); }, Check::OnItsOwn},
    {"HammerWood", nullptr, TakeHammerWood},
    {"Handle1", [](Tier&) { return S().C_Color3; }, [](Tier& t) { Take(S().item_Handle1, S().C_Handle1, t.selectedNode); }},
    {"HiddenDoor", nullptr, [](Tier& t) { OpensTier3(t.selectedNode, S().C_Lever ? "Camera" : "Camera0"); }},
    {"horse_statue0", nullptr, [](Tier& t) { SwitchLook(t.selectedNode, &SwitchObject::AtoB); }},
    {"horse_statue1", nullptr, [](Tier& t) { SwitchLook(t.selectedNode, &SwitchObject::BtoA); Sound("SE/Glass-cup-set-down-01", 0.8f, 0.7f); }},
    {"LadderHoles", [](Tier&) { return AllLadderPartsSet(); }, [](Tier& t) { OpensTier3(t.selectedNode, "Camera"); }},
    {"LadderHoles", [](Tier&) { return SlotSelected(3); }, [](Tier&) { SetLadderParts(); }},
    {"Ladder0", [](Tier&) { return !S().C_Ladder0; }, LooseLadderPart},
    {"Ladder1", nullptr, [](Tier& t) { Take(S().item_Ladder1, S().C_Ladder1, t.selectedNode); }},
    {"Latch", [](Tier&) { return !S().C_R5DL; }, OpenLatch},
    {"Lubricant_Spray", [](Tier&) { return S().C_Order2; }, [](Tier& t) { Take(S().item_Spray, S().C_Spray, t.selectedNode); }},
    {"MatchBox", [](Tier&) { return S().C_Order5; }, [](Tier& t) { Take(S().item_MatchBox, S().C_MatchBox, t.selectedNode); }},
    {"Matchsticks", [](Tier&) { return S().C_Number; }, [](Tier& t) { Take(S().item_Match, S().C_Match, t.selectedNode); }},
    {"NFBucket", [](Tier&) { return S().item_Bucket && S().item_Bucket_Water && SlotSelected(3); }, EmptyBucketOnSand},
    {"NFHint0", [](Tier&) { return S().item_Towel && SlotSelected(2) && S().item_Towel_Water; }, [](Tier&) { CleanTile(); }},
    {"NFHint0", [](Tier&) { return DryTowelInHand(); }, [](Tier&) { Sound("SE/Clothes2"); DeselectSlot(2); }},
    {"NFLid", [](Tier&) { return S().item_HammerHead && S().item_HammerWood && SlotSelected(0); }, BreakLid},
    {"P4Hint", [](Tier&) { return S().item_Lantern && SlotSelected(3); }, HangLantern},
    {"PALock", [](Tier&) { return S().item_WornKey3 && SlotSelected(1); }, UnlockPickaxe},
    {"Pliers", [](Tier&) { return S().C_Position; }, [](Tier& t) { Take(S().item_Pliers, S().C_Pliers, t.selectedNode); }},
    {"PlasticPanel", nullptr, [](Tier& t) { Take(S().item_PlasticPanel, S().C_PlasticPanel, t.selectedNode); }},
    {"PLock", [](Tier&) { return S().item_WornKey2a && S().item_WornKey2b && SlotSelected(4); }, UnlockIronDoor},
    {"PlusDriver", [](Tier&) { return S().C_Number2; }, [](Tier& t) { Take(S().item_Driver, S().C_Driver, t.selectedNode); }},
    {"R0DLock0", [](Tier&) { return S().C_Snake; }, DropChain},
    {"R0DLock0", [](Tier&) { return S().item_Slingshot && S().item_SmallRock && SlotSelected(1); }, ShootSnake},
    {"R0DLock0", nullptr, [](Tier&) { Hiss(); }},
    {"R0DLock1", [](Tier&) { return S().item_WornKey1 && SlotSelected(4); }, UnlockRoom0Door},
    {"Raft", [](Tier&) { return S().C_WoodenWall; }, [](Tier& t) { Take(S().item_Raft, S().C_Raft, t.selectedNode); }},
    {"Rope", [](Tier&) { return S().item_Knife && SlotSelected(0); }, CutRope},
    {"SetGears", [](Tier&) { return S().C_FuseBox && SlotSelected(0) && (S().item_Gear0 || S().item_Gear1); }, FitGears},
    {"SetRot", [](Tier&) { return S().item_Handle0 && S().item_Handle1 && SlotSelected(4); }, FitHandles},
    {"Slingshot", [](Tier&) { return S().C_Push; }, [](Tier& t) { Take(S().item_Slingshot, S().C_Slingshot, t.selectedNode); }},
    {"SmallRock", nullptr, [](Tier& t) { Take(S().item_SmallRock, S().C_SmallRock, t.selectedNode); }},
    {"Tongs", nullptr, [](Tier& t) { Take(S().item_Tongs, S().C_Tongs, t.selectedNode); }},
    {"Waterfall", [](Tier&) { return DryTowelInHand(); }, [](Tier&) { WetTowel(); }},
    {"WoodenWall", [](Tier&) { return S().item_Axe && SlotSelected(1); }, BreakWoodenWall},
    {"Worn_Key", [](Tier&) { return S().item_Tongs && SlotSelected(0); }, TakeWornKey},
};
// clang-format on
}  // namespace

// The span points into kRules, which has static storage, so it stays valid for as long as the
// program runs.
std::span<const TapRule<SubCamera2>> SubCamera2::Rules() {
    return kRules;
}

host::Sequence SubCamera2::WoodenWall() {
    Sound("SE/kick2");
    co_await Wait(0.35);
    Sound("SE/Break wood 1");
    co_await Wait(0.05);
    // The wall disappears 0.4 seconds after the kick (0.35 + 0.05), just behind the breaking
    // sound, and only then is Back unlocked.
    PutOutOfPlay(ListNode(&ItemListCameraController::WoodenWall));
    UnlockBack(this);
}

host::Sequence SubCamera2::NFBucket() {
    co_await Wait(1);
    FadeOutScreen();
    co_await Wait(1);
    // The sand is swapped between the fade-out and the fade-in, so the player doesn't see one node
    // replace the other. Shortening the wait before it could expose the change.
    PutOutOfPlay(ListNode(&ItemListCameraController::NFSand0));
    ToLayer(&ItemListCameraController::NFSand1, host::kDefaultLayer);
    FadeInScreen();
    co_await Wait(0.25);
    UnlockBack(this);
}

host::Sequence SubCamera2::Snake() {
    host::Node* snake = ListNode(&ItemListCameraController::Snake);
    co_await Wait(0.2);
    // A null snake skips the movement but not the waits, so the sequence still reaches its end,
    // unlocks Back and enables the lock's collider.
    if (snake) {
        // The turn (0.1 s) and the move (0.5 s) start together, so the snake turns while already
        // sliding. The wait after them equals the move, so this leg along axis 2 ends before the
        // next one along axis 0 begins.
        host::Tweens::LocalRotate(snake, {0, 180, 0}, 0.1).SetEase(host::Ease::Linear);
        host::Tweens::LocalMoveAxis(snake, 2, 7.5f, 0.5).SetEase(host::Ease::Linear);
    }
    co_await Wait(0.5);
    if (snake) {
        host::Tweens::LocalRotate(snake, {0, 270, 0}, 0.1).SetEase(host::Ease::Linear);
        host::Tweens::LocalMoveAxis(snake, 0, 6.5f, 0.5).SetEase(host::Ease::Linear);
    }
    co_await Wait(0.5);
    UnlockBack(this);
    // Undoes the disabling in ShootSnake now that the snake's second move has run its time; from
    // here a tap can reach the row that drops the chain.
    EnableSphere(ListNode(&ItemListCameraController::R0DLock0), true);
}

host::Sequence SubCamera2::Bridge() {
    co_await Wait(0.1);
    PutOutOfPlay(ListNode(&ItemListCameraController::Rope));
    co_await Wait(0.5);
    if (host::Node* bridge = ListNode(&ItemListCameraController::Bridge))
        host::Tweens::LocalRotate(bridge, {0, 0, 0}, 1).SetEase(host::Ease::InSine);
    // The fall takes 1 second. The sound starts 0.8 seconds into it, and the 0.2 seconds waited
    // afterwards let the bridge come to rest before the next area is opened.
    co_await Wait(0.8);
    Sound("SE/Small wooden bridge falls over", 1.5f, 1);
    co_await Wait(0.2);
    // Comes after the fall on purpose: R0_3 joins the default layer only once the bridge lies
    // flat.
    ToLayer(&ItemListCameraController::R0_3, host::kDefaultLayer);
    UnlockBack(this);
}

host::Sequence SubCamera2::FuseBox() {
    host::Node* door = ListNode(&ItemListCameraController::FuseBoxDoor);
    Sound("SE/Remove Lid from Metal Garbage Can", 0.7f, 1.2f);
    co_await Wait(0.15);
    // The turn is applied to the door's parent, which carries the door with it. The wait below
    // lasts as long as the turn, so the door node is put out of play only when the movement is
    // over.
    if (host::Node* leaf = door ? door->Parent() : nullptr)
        host::Tweens::LocalRotate(leaf, {-90, -120, 0}, 1);
    co_await Wait(1);
    PutOutOfPlay(door);
    UnlockBack(this);
}
