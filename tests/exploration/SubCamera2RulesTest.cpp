/*
 * Exercises the tap rules of the second-tier close-up against a live record, item list and sound
 * recorder. A test typically puts items into the record, selects a slot and taps a named node; the
 * rule may then change flags, slots, layers and cameras, play sounds and start a timed sequence
 * that gives the Back button back at its end. Record() shows the state in memory and OnDisk() what
 * was saved. Timed tests take the engine time right after the tap and step to moments on either
 * side of an expected change.
 */
#include <gtest/gtest.h>

#include "TierRulesFixture.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/Tween.h"
#include "mechanisms/Candle.h"
#include "mechanisms/Ladder0.h"
#include "mechanisms/Latch.h"
#include "mechanisms/PAxe.h"
#include "mechanisms/PDoor.h"
#include "mechanisms/Raft.h"
#include "mechanisms/Room0Door.h"
#include "mechanisms/SwitchObject.h"
#include "puzzles/Placement.h"

namespace {

using Flag = bool SaveData::*;

// Each row pairs a node with the two record flags that taking it sets, in the last two columns.
// The second column names a further flag, or nullptr where the node has none.
const TakeCase kTier2Takes[] = {
    {"Axe", nullptr, &SaveData::item_Axe, &SaveData::C_Axe},
    {"Coin0", nullptr, &SaveData::item_Coin0, &SaveData::C_Coin0},
    {"Gear0", nullptr, &SaveData::item_Gear0, &SaveData::C_Gear0},
    {"Gear1", &SaveData::C_Color2, &SaveData::item_Gear1, &SaveData::C_Gear1},
    {"Handle1", &SaveData::C_Color3, &SaveData::item_Handle1, &SaveData::C_Handle1},
    {"Ladder1", nullptr, &SaveData::item_Ladder1, &SaveData::C_Ladder1},
    {"Lubricant_Spray", &SaveData::C_Order2, &SaveData::item_Spray, &SaveData::C_Spray},
    {"MatchBox", &SaveData::C_Order5, &SaveData::item_MatchBox, &SaveData::C_MatchBox},
    {"Matchsticks", &SaveData::C_Number, &SaveData::item_Match, &SaveData::C_Match},
    {"Pliers", &SaveData::C_Position, &SaveData::item_Pliers, &SaveData::C_Pliers},
    {"PlasticPanel", nullptr, &SaveData::item_PlasticPanel, &SaveData::C_PlasticPanel},
    {"PlusDriver", &SaveData::C_Number2, &SaveData::item_Driver, &SaveData::C_Driver},
    {"Raft", &SaveData::C_WoodenWall, &SaveData::item_Raft, &SaveData::C_Raft},
    {"Slingshot", &SaveData::C_Push, &SaveData::item_Slingshot, &SaveData::C_Slingshot},
    {"SmallRock", nullptr, &SaveData::item_SmallRock, &SaveData::C_SmallRock},
    {"Tongs", nullptr, &SaveData::item_Tongs, &SaveData::C_Tongs},
    {"HammerWood", nullptr, &SaveData::item_HammerWood, &SaveData::C_HammerWood},
};

class Tier2Takes : public TierRulesFixture, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(Tier2Takes, TakingSetsBothFlagsMovesTheNodeOutOfPlayAndSaves) {
    ExpectTake(GetParam(), 2);
}

// Cases are named after their node. GoogleTest needs unique names, so a node can stand in the
// table only once.
INSTANTIATE_TEST_SUITE_P(SecondTier, Tier2Takes, ::testing::ValuesIn(kTier2Takes),
                         [](const auto& info) { return std::string(info.param.node); });

class Tier2Rules : public TierRulesFixture {};

// One node gives two items in turn. After the first tap the bucket has to keep its default layer,
// because it still has something to give; it leaves play with the second.
TEST_F(Tier2Rules, BucketGivesTheTowelFirstAndStaysTappableThenGivesTheBucket) {
    host::Node* towel = Listed(&ItemListCameraController::Towel, "Towel");
    host::Node* bucket = Thing("Bucket");
    Tap2("Bucket");
    EXPECT_TRUE(Record().item_Towel && Record().C_Towel);
    EXPECT_FALSE(Record().item_Bucket);
    EXPECT_EQ(towel->layer, host::kNoTapLayer);
    EXPECT_EQ(bucket->layer, host::kDefaultLayer);
    EXPECT_TRUE(OnDisk().C_Towel);
    Tap2("Bucket");
    EXPECT_TRUE(Record().item_Bucket && Record().C_Bucket);
    EXPECT_EQ(bucket->layer, host::kNoTapLayer);
    EXPECT_EQ(Played(), (std::vector<std::string>{"SE/GetItem", "SE/GetItem"}));
}

TEST_F(Tier2Rules, Axe0RevealsTheAxeOnlyTheFirstTimeButAlwaysOpensItsCloseUp) {
    host::Node* axe1 = Listed(&ItemListCameraController::Axe1, "Axe1");
    axe1->SetActive(false);
    SubCamera3* peek = CameraChild<SubCamera3>("Axe0", "Camera", &tier2->N());
    Tap2("Axe0");
    EXPECT_TRUE(axe1->ActiveSelf());
    EXPECT_TRUE(Record().Axe0);
    EXPECT_TRUE(OnDisk().Axe0);
    EXPECT_TRUE(peek->N().ActiveSelf());
    EXPECT_FALSE(tier2->N().ActiveSelf());

    axe1->SetActive(false);  // the hint viewer's own reveal aside, a second look changes nothing
    // Goes back to the second tier by hand, so that the second tap starts from the same view as
    // the first.
    peek->N().SetActive(false);
    tier2->N().SetActive(true);
    Tap2("Axe0");
    EXPECT_FALSE(axe1->ActiveSelf());
    EXPECT_TRUE(peek->N().ActiveSelf());
}

TEST_F(Tier2Rules, BarrelIsStruckOnceWithThePickaxeAndItsContentsBecomeTappable) {
    host::Node* barrel = Thing("Barrel4");
    host::Node* stone = Make("Stone", barrel);
    stone->layer = host::kNoTapLayer;
    // The index matches the number in the node's name: barrel 4 sits at index 4 and sets
    // Barrels[4]. The entries below it are not needed here and stay null.
    items->Barrels = {nullptr, nullptr, nullptr, nullptr, barrel, Thing("Barrel5")};
    Tap2("Barrel4");
    EXPECT_FALSE(Record().Barrels[4]);
    Record().item_PAxe = true;
    Tap2("Barrel4");
    EXPECT_FALSE(Record().Barrels[4]) << "the pickaxe must be in hand";
    Select(1);
    Tap2("Barrel4");
    EXPECT_TRUE(Record().Barrels[4]);
    EXPECT_TRUE(OnDisk().Barrels[4]);
    EXPECT_EQ(barrel->layer, host::kNoTapLayer);
    EXPECT_EQ(stone->layer, host::kDefaultLayer);
    // The pickaxe is not used up: it stays held and its slot stays selected, unlike the knife or
    // the tongs, which are gone after one use.
    EXPECT_TRUE(Record().item_PAxe);
    EXPECT_TRUE(items->itemListBtn[1]);
    EXPECT_EQ(Played(), (std::vector<std::string>{"SE/Large Metal Sword Hits Metal Shield",
                                                  "SE/Gas Sloshing in Plastic Can Cut"}));
}

TEST_F(Tier2Rules, ABCDFlapTurnsDownOnceAndGivesBackTheBackButtonAtTheEnd) {
    host::Node* flap = Listed(&ItemListCameraController::ABCD, "ABCD");
    Tap2("ABCD");
    EXPECT_TRUE(OnDisk().C_ABCD);
    EXPECT_FALSE(back->interactable);
    // Just past the end of the turn, so the flap has its final pose and Back is on again.
    RunTo(h.engine.Time() + 0.52);
    EXPECT_TRUE(back->interactable);
    ExpectEuler(flap, {-90, 0, 0});
    // Back is switched off by hand because a repeated sequence would switch it on again at its
    // end. It has to stay off, and no tween may be left running.
    back->interactable = false;
    Tap2("ABCD");
    EXPECT_FALSE(back->interactable);
    EXPECT_EQ(h.engine.Tweens().Count(), 0u);
}

TEST_F(Tier2Rules, ConcretePieceFitsTheBrokenSign) {
    host::Node* board = Listed(&ItemListCameraController::BrokenBoard, "BrokenBoard");
    host::Node* whole = Listed(&ItemListCameraController::BrokenBoard1, "BrokenBoard1");
    whole->layer = host::kNoTapLayer;
    Record().item_BB0 = true;
    Tap2("BrokenBoard");
    EXPECT_TRUE(Record().item_BB0) << "slot 2 must be selected";
    Select(2);
    Tap2("BrokenBoard");
    EXPECT_FALSE(Record().item_BB0);
    EXPECT_TRUE(OnDisk().C_EXIT);
    EXPECT_FALSE(items->itemListBtn[2]);
    // The two nodes trade places by layer: the broken board leaves play while the whole one,
    // untappable until now, enters it.
    EXPECT_EQ(board->layer, host::kNoTapLayer);
    EXPECT_EQ(whole->layer, host::kDefaultLayer);
    // The refused first tap made no sound, so call 0 is the first of the two placing sounds.
    EXPECT_EQ(h.sound.calls[0].volumeRate, 0.5f);
    EXPECT_EQ(Played(), (std::vector<std::string>{
                            "SE/PutBlock", "SE/Place a concrete block on a concrete floor"}));
}

TEST_F(Tier2Rules, CandleNeedsTheMatchesAndTheBoxAndKeepsThemHeld) {
    host::Node* matchB = Listed(&ItemListCameraController::Item_MatchB, "Item_MatchB");
    auto* candle = Thing("Candle")->Add<Candle>();
    // The matches alone do nothing even with their slot selected. The box is then added as the one
    // missing condition, without touching the slot.
    Record().item_Match = true;
    Select(3);
    Tap2("Candle");
    EXPECT_FALSE(Record().C_LanternDoor);
    Record().item_MatchBox = true;
    Tap2("Candle");
    EXPECT_TRUE(OnDisk().C_LanternDoor);
    EXPECT_FALSE(matchB->ActiveSelf());
    EXPECT_FALSE(items->itemListBtn[3]);
    EXPECT_TRUE(Record().item_Match && Record().item_MatchBox);
    EXPECT_FALSE(back->interactable);
    EXPECT_EQ(candle->RunningSequences(), 1);
}

TEST_F(Tier2Rules, Door3AndHiddenDoorOpenTheCloseUpOfTheirState) {
    struct Case {
        const char* node;
        Flag open;
    };
    for (const Case& c :
         {Case{"Door3", &SaveData::C_Door3}, Case{"HiddenDoor", &SaveData::C_Lever}}) {
        SubCamera3* shut = CameraChild<SubCamera3>(c.node, "Camera0", &tier2->N());
        SubCamera3* beyond = CameraChild<SubCamera3>(c.node, "Camera", &tier2->N());
        for (bool opened : {false, true}) {
            // `open` is a pointer to a member, so this writes the record field that the row names
            // and one loop serves both doors.
            Record().*c.open = opened;
            Tap2(c.node);
            EXPECT_EQ(shut->N().ActiveSelf(), !opened) << c.node;
            EXPECT_EQ(beyond->N().ActiveSelf(), opened) << c.node;
            // Hides both close-ups and shows the second tier again, so that no camera left open by
            // one round can satisfy the checks of the next.
            shut->N().SetActive(false);
            beyond->N().SetActive(false);
            tier2->N().SetActive(true);
        }
    }
    // Two nodes in two states make four Zoom clicks, and the two taps on Door3 add one more each,
    // six in all.
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton"), 2 + 4) << "Door3 clicks before each Zoom";
}

TEST_F(Tier2Rules, FuseBoxDoorOpensOnceAndLeavesPlay) {
    host::Node* leaf = Thing("FuseBoxLeaf");
    host::Node* door = Make("FuseBoxDoor", leaf);
    items->FuseBoxDoor = door;
    // The door already exists below its leaf, so it is handed to the rules directly. The rule
    // turns the leaf, which is the parent, but changes the layer of the door.
    tier2->selectedNode = door;
    ApplyTapRules(SubCamera2::Rules(), *tier2);
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_FuseBox);
    EXPECT_FALSE(back->interactable);
    // The door is still in play at 1.1 seconds and out of it at 1.16, which places the end of the
    // sequence between the two.
    RunTo(t0 + 1.1);
    EXPECT_EQ(door->layer, host::kDefaultLayer);
    RunTo(t0 + 1.16);
    EXPECT_EQ(door->layer, host::kNoTapLayer);
    EXPECT_TRUE(back->interactable);
    ExpectEuler(leaf, {-90, -120, 0});
    ExpectTimeline(Effects(), {{"SE/Remove Lid from Metal Garbage Can", 0}}, t0);
    // selectedNode still points at the door, so applying the rules again is a second tap on an
    // open box. Back is cleared first, and no sequence may start.
    back->interactable = false;
    ApplyTapRules(SubCamera2::Rules(), *tier2);
    EXPECT_EQ(tier2->RunningSequences(), 0);
}

TEST_F(Tier2Rules, WaterWetsTheTowelAndFillsTheBucketOnlyForTheSelectedSlot) {
    Record().item_Towel = Record().item_Bucket = true;
    // Both items are held, so the selected slot decides: slot 3 fills the bucket and must leave
    // the towel dry, slot 2 wets the towel.
    Select(3);
    Tap2("GetWater");
    EXPECT_FALSE(Record().item_Towel_Water);
    EXPECT_TRUE(Record().item_Bucket_Water && Record().C_Bucket_Water);
    EXPECT_TRUE(OnDisk().item_Bucket_Water);
    Select(2);
    Tap2("Waterfall");
    EXPECT_TRUE(Record().item_Towel_Water && Record().C_Towel_Water);
    Tap2("GetWater");  // the towel is already wet
    // Three taps give only two pairs of sounds, since the last one finds the selected towel wet
    // and stays silent.
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"SE/GetItem", "SE/PButton", "SE/GetItem", "SE/PButton"}))
        << "each wetting opens the item close-up";
}

TEST_F(Tier2Rules, HammerWoodWithTheHeadHeldSelectsTheAssembledHammer) {
    Record().C_HammerHead = Record().item_HammerHead = true;
    // The selection starts on slot 3 to show that it moves: taking the wood while the head is held
    // selects slot 0, the one the hammer is used from.
    Select(3);
    Tap2("HammerWood");
    EXPECT_TRUE(Record().item_HammerWood);
    EXPECT_EQ(items->itemListBtn, (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(Tier2Rules, StatueLooksSwitchWhileTheirCloseUpIsOpen) {
    host::Node* a = Thing("horse_statue0");
    host::Node* b = Thing("horse_statue1");
    b->SetActive(false);
    // Both looks carry the same A, B and camera, so whichever of them is showing can be tapped to
    // swap the pair.
    for (host::Node* look : {a, b}) {
        auto* s = look->Add<SwitchObject>();
        s->subCamera = &tier2->N();
        s->A = a;
        s->B = b;
    }
    Tap2("horse_statue0");
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    tier2->selectedNode = b;
    ApplyTapRules(SubCamera2::Rules(), *tier2);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    // Only one of the two swaps makes a sound, so the list holds a single entry.
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/Glass-cup-set-down-01"});
}

TEST_F(Tier2Rules, LadderHolesPlaceWhatIsHeldAndClankEvenWithNothingToPlace) {
    std::vector<host::Node*> holes{Make("SetLadder0"), Make("SetLadder1"), Make("SetLadder2")};
    for (host::Node* n : holes) n->layer = host::kNoTapLayer;
    items->SetLadder = holes;
    Record().item_Bucket = true;
    Select(3);
    Tap2("LadderHoles");  // only the bucket in slot 3
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/Metal rod_concrete_low tone"});
    EXPECT_FALSE(items->itemListBtn[3]);
    EXPECT_EQ(Record().C_SetLadder, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(Record().item_Bucket);
    // Even a tap that places nothing saves the game. The flush writes a pending save out, so that
    // the file can be looked for.
    SaveData::Flush();
    EXPECT_TRUE(std::filesystem::exists(root / "data" / "SaveData"));

    // One tap places all held parts: 0 and 2 go in, part 1 is not held, so the array becomes true,
    // false, true and only holes 0 and 2 become tappable.
    Record().item_Ladder0 = Record().item_Ladder2 = true;
    Select(3);
    Tap2("LadderHoles");
    EXPECT_EQ(OnDisk().C_SetLadder, (std::array<bool, 3>{true, false, true}));
    EXPECT_FALSE(Record().item_Ladder0 || Record().item_Ladder2);
    EXPECT_EQ(holes[0]->layer, host::kDefaultLayer);
    EXPECT_EQ(holes[1]->layer, host::kNoTapLayer);
    EXPECT_EQ(holes[2]->layer, host::kDefaultLayer);

    // The view from the top opens on a tap that finds all three parts in place. The tap that
    // places the last part does not open it, so it takes one more.
    SubCamera3* top = CameraChild<SubCamera3>("LadderHoles", "Camera", &tier2->N());
    Record().item_Ladder1 = true;
    Select(3);
    Tap2("LadderHoles");
    EXPECT_FALSE(top->N().ActiveSelf()) << "the last part is placed first";
    Tap2("LadderHoles");
    EXPECT_TRUE(top->N().ActiveSelf());
}

TEST_F(Tier2Rules, SequenceRulesLockBackAndStartTheirMechanismOnTheTappedNode) {
    auto* ladder = Thing("Ladder0")->Add<Ladder0>();
    Tap2("Ladder0");
    EXPECT_TRUE(OnDisk().item_Ladder0 && OnDisk().C_Ladder0);
    // A count of 1 shows that the rule started the mechanism on the tapped node itself. The course
    // of these sequences over time is not checked here.
    EXPECT_EQ(ladder->RunningSequences(), 1);

    auto* latch = Thing("Latch")->Add<Latch>();
    Tap2("Latch");
    EXPECT_TRUE(OnDisk().C_R5DL);
    EXPECT_EQ(latch->RunningSequences(), 1);

    auto* padlock = Thing("PALock")->Add<PAxe>();
    host::Node* key3 = Listed(&ItemListCameraController::Item_WornKey3, "Item_WornKey3");
    Record().item_WornKey3 = true;
    Select(1);
    Tap2("PALock");
    EXPECT_TRUE(OnDisk().C_PAxe && OnDisk().item_PAxe && !OnDisk().item_WornKey3);
    EXPECT_FALSE(key3->ActiveSelf());
    EXPECT_FALSE(items->itemListBtn[1]);
    EXPECT_EQ(padlock->RunningSequences(), 1);

    auto* pdoor = Thing("PLock")->Add<PDoor>();
    Record().item_WornKey2a = true;
    Select(4);
    Tap2("PLock");
    // The refused tap must not start the door; the second half of the key is then added and the
    // same tap repeated.
    EXPECT_EQ(pdoor->RunningSequences(), 0) << "both key halves are needed";
    Record().item_WornKey2b = true;
    Tap2("PLock");
    EXPECT_TRUE(OnDisk().C_PDoor && !OnDisk().item_WornKey2a && !OnDisk().item_WornKey2b);
    EXPECT_EQ(pdoor->RunningSequences(), 1);

    auto* room0 = Thing("R0DLock1")->Add<Room0Door>();
    host::Node* lockArea = Listed(&ItemListCameraController::a, "a");
    Record().item_WornKey1 = true;
    Select(4);
    Tap2("R0DLock1");
    EXPECT_TRUE(OnDisk().C_R0DL && !OnDisk().item_WornKey1);
    EXPECT_EQ(lockArea->layer, host::kNoTapLayer);
    EXPECT_EQ(room0->RunningSequences(), 1);
    EXPECT_FALSE(back->interactable);
    // Five sounds, as many as there are mechanisms started above; the refused tap on PLock adds
    // none.
    EXPECT_EQ(Played(), (std::vector<std::string>{"SE/Metal door cant open",
                                                  "SE/Clicking metal latch", "SE/snapping1",
                                                  "SE/turning_a_lock2", "SE/turning_a_lock2"}));
    EXPECT_EQ(h.sound.calls.back().pitch, 1.2f);
}

TEST_F(Tier2Rules, NFBucketEmptiesTheFullBucketAndWashesTheSandBehindAFade) {
    host::Node* sand0 = Listed(&ItemListCameraController::NFSand0, "NFSand0");
    host::Node* sand1 = Listed(&ItemListCameraController::NFSand1, "NFSand1");
    sand1->layer = host::kNoTapLayer;
    Record().item_Bucket = true;
    Select(3);
    Tap2("NFBucket");
    EXPECT_FALSE(Record().C_NFBucket) << "an empty bucket does nothing";
    Record().item_Bucket_Water = true;
    Tap2("NFBucket");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_NFBucket && !OnDisk().item_Bucket && !OnDisk().item_Bucket_Water);
    // The sand has to change behind the black screen. At 1.3 seconds the fade is full and the old
    // sand still in place, by 2.02 the layers have changed, and by 2.27 the picture is clear and
    // Back works again.
    RunTo(t0 + 1.3);
    EXPECT_NEAR(fadeGroup->alpha, 1, 1e-4);
    EXPECT_EQ(sand0->layer, host::kDefaultLayer);
    RunTo(t0 + 2.02);
    EXPECT_EQ(sand0->layer, host::kNoTapLayer);
    EXPECT_EQ(sand1->layer, host::kDefaultLayer);
    EXPECT_FALSE(back->interactable);
    RunTo(t0 + 2.27);
    EXPECT_TRUE(back->interactable);
    EXPECT_NEAR(fadeGroup->alpha, 0, 1e-4);
    ExpectTimeline(Effects(), {{"SE/Water-bucket-emptying-01Cut", 0}}, t0);
}

TEST_F(Tier2Rules, WetTowelCleansTheTileAndADryOneOnlyRustles) {
    host::Node* tile0 = Listed(&ItemListCameraController::NFHint0, "NFHint0");
    host::Node* tile1 = Listed(&ItemListCameraController::NFHint1, "NFHint1");
    tile1->layer = host::kNoTapLayer;
    Record().item_Towel = true;
    Select(2);
    Tap2("NFHint0");
    EXPECT_FALSE(items->itemListBtn[2]);
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "SaveData"))
        << "the dry towel saves nothing";
    EXPECT_EQ(tile0->layer, host::kDefaultLayer);
    Record().item_Towel_Water = true;
    // The dry attempt cleared slot 2, so the towel has to be selected again before the wet one can
    // work.
    Select(2);
    Tap2("NFHint0");
    EXPECT_TRUE(OnDisk().C_NFHint && !OnDisk().item_Towel && !OnDisk().item_Towel_Water);
    EXPECT_EQ(tile0->layer, host::kNoTapLayer);
    EXPECT_EQ(tile1->layer, host::kDefaultLayer);
    EXPECT_EQ(Played(), (std::vector<std::string>{"SE/Clothes2", "SE/polishing1"}));
}

// Head and wood count as a hammer only together, and breaking the lid uses up both flags as well
// as the selection of slot 0.
TEST_F(Tier2Rules, HammerBreaksTheLidOfTheWoodBox) {
    host::Node* lid = Thing("NFLid");
    Record().item_HammerHead = true;
    Select(0);
    Tap2("NFLid");
    EXPECT_EQ(lid->layer, host::kDefaultLayer) << "the head alone is no hammer";
    Record().item_HammerWood = true;
    Tap2("NFLid");
    EXPECT_EQ(lid->layer, host::kNoTapLayer);
    EXPECT_TRUE(OnDisk().C_NFLid && !OnDisk().item_HammerHead && !OnDisk().item_HammerWood);
    EXPECT_FALSE(items->itemListBtn[0]);
}

TEST_F(Tier2Rules, LanternOnTheHookLightsTheRaftOfTheSiblingNode) {
    host::Node* tunnel = Thing("Tunnel");
    host::Node* hook = Make("P4Hint", tunnel);
    hook->layer = host::kTapLayer;
    // The hook carries no reference to the raft; the two share only their parent. The rule
    // therefore has to work from the tapped hook to its sibling, and moving either node elsewhere
    // would break that link.
    auto* raft = Make("PutRaft", tunnel)->Add<Raft>();
    raft->pointLight = Make("TunnelLight");
    raft->pointLight->SetActive(false);
    raft->panel = Make("Panel")->Add<host::Image>();
    Record().item_Lantern = true;
    Select(3);
    tier2->selectedNode = hook;
    ApplyTapRules(SubCamera2::Rules(), *tier2);
    EXPECT_EQ(hook->layer, host::kDefaultLayer);
    EXPECT_TRUE(OnDisk().C_Lighting && !OnDisk().item_Lantern);
    EXPECT_FALSE(items->itemListBtn[3]);
    EXPECT_TRUE(raft->pointLight->ActiveSelf());
    // Alpha 0 makes the panel fully transparent, so it no longer darkens the picture once the
    // lantern hangs.
    EXPECT_EQ(raft->panel->color, host::Color(0, 0, 0, 0));
}

TEST_F(Tier2Rules, SnakeLockHissesUntilShotThenTheChainFallsAndTheLockLeavesPlay) {
    host::Node* lock = Listed(&ItemListCameraController::R0DLock0, "R0DLock0");
    auto* sphere = lock->Add<host::SphereCollider>();
    host::Node* lock1 = Listed(&ItemListCameraController::R0DLock1, "R0DLock1");
    lock1->SetActive(false);
    host::Node* snake = Listed(&ItemListCameraController::Snake, "Snake");

    Record().item_Slingshot = true;  // no stone
    Select(1);
    Tap2("R0DLock0");
    // The first two taps each record a stop before they play, so calls 0 and 2 are stops and calls
    // 1 and 3 the sounds. The hiss is thus cut off before the shot is heard.
    ASSERT_EQ(h.sound.calls.size(), 2u);
    EXPECT_EQ(h.sound.calls[0].kind, "se-stop");
    EXPECT_EQ(h.sound.calls[1].path, "SE/snake-hiss-95241");
    EXPECT_EQ(h.sound.calls[1].pitch, 1.3f);

    Record().item_SmallRock = true;
    Tap2("R0DLock0");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_Snake && !OnDisk().item_Slingshot && !OnDisk().item_SmallRock);
    // The lock cannot be hit while the snake is leaving. Its collider is still off at 1.17 seconds
    // and on again at 1.22, when Back is usable too.
    EXPECT_FALSE(sphere->Enabled());
    EXPECT_FALSE(back->interactable);
    EXPECT_EQ(h.sound.calls[2].kind, "se-stop");
    EXPECT_EQ(h.sound.calls[3].path, "SE/Slapping");
    // The snake leaves in two legs: by 0.7 seconds it has reached z 7.5 at a yaw of 180, and by
    // 1.22 it has turned to 270 and reached x 6.5.
    RunTo(t0 + 0.7);
    EXPECT_NEAR(snake->LocalPosition().z, 7.5f, 1e-3);
    ExpectEuler(snake, {0, 180, 0});
    RunTo(t0 + 1.17);
    EXPECT_FALSE(sphere->Enabled());
    RunTo(t0 + 1.22);
    EXPECT_NEAR(snake->LocalPosition().x, 6.5f, 1e-4);
    ExpectEuler(snake, {0, 270, 0});
    EXPECT_TRUE(sphere->Enabled());
    EXPECT_TRUE(back->interactable);

    // With C_Snake set, the same node answers differently: this tap drops the chain, takes the old
    // lock out of play and shows the next one.
    Tap2("R0DLock0");
    EXPECT_EQ(lock->layer, host::kNoTapLayer);
    EXPECT_TRUE(lock1->ActiveSelf());
    EXPECT_EQ(h.sound.calls.back().path, "SE/jara");
}

TEST_F(Tier2Rules, RopeCutDropsTheBridgeAndOpensTheFarEnd) {
    host::Node* rope = Listed(&ItemListCameraController::Rope, "Rope");
    host::Node* bridge = Listed(&ItemListCameraController::Bridge, "Bridge");
    // The bridge starts raised, so the zero angles at the end prove that it came down.
    bridge->SetLocalEulerAngles({-80, 0, 0});
    host::Node* farEnd = Listed(&ItemListCameraController::R0_3, "R0_3");
    farEnd->layer = host::kNoTapLayer;
    Record().item_Knife = true;
    Select(0);
    Tap2("Rope");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_Bridge && !OnDisk().item_Knife);
    // The rope is gone by 0.12 seconds, but the far end has to wait until the bridge lies flat,
    // between 1.58 and 1.62. Opening it earlier would let the player cross a raised bridge.
    RunTo(t0 + 0.12);
    EXPECT_EQ(rope->layer, host::kNoTapLayer);
    RunTo(t0 + 1.58);
    EXPECT_EQ(farEnd->layer, host::kNoTapLayer);
    EXPECT_FALSE(back->interactable);
    RunTo(t0 + 1.62);
    EXPECT_EQ(farEnd->layer, host::kDefaultLayer);
    EXPECT_TRUE(back->interactable);
    ExpectEuler(bridge, {0, 0, 0});
    ExpectTimeline(Effects(), {{"SE/Cut the rope", 0}, {"SE/Small wooden bridge falls over", 1.4}},
                   t0);
}

TEST_F(Tier2Rules, OneGearIsPlacedAndSavedButTheTrainStartsOnlyWithBoth) {
    host::Node* gear0 = Listed(&ItemListCameraController::SetGear0, "SetGear0");
    host::Node* gear1 = Listed(&ItemListCameraController::SetGear1, "SetGear1");
    gear0->layer = gear1->layer = host::kNoTapLayer;
    auto* gears = Thing("SetGears")->Add<SetGears>();
    Record().item_Gear0 = true;
    Select(0);
    Tap2("SetGears");
    EXPECT_FALSE(Record().C_SetGear0) << "the fuse box is still shut";
    Record().C_FuseBox = true;
    Tap2("SetGears");
    EXPECT_TRUE(OnDisk().C_SetGear0 && !OnDisk().item_Gear0);
    EXPECT_EQ(gear0->layer, host::kDefaultLayer);
    EXPECT_EQ(gear1->layer, host::kNoTapLayer);
    EXPECT_FALSE(items->itemListBtn[0]);
    // A single gear is saved at once but starts nothing, so Back must stay on; with no sequence
    // running, nothing would switch it on again.
    EXPECT_TRUE(back->interactable);
    EXPECT_EQ(gears->RunningSequences(), 0);

    Record().item_Gear1 = true;
    // Gear 1 goes in from slot 0 like gear 0, whose placing cleared the slot. This second placing
    // completes the pair, so it starts the train and locks Back.
    Select(0);
    Tap2("SetGears");
    EXPECT_TRUE(OnDisk().C_SetGear1);
    EXPECT_EQ(gear1->layer, host::kDefaultLayer);
    EXPECT_FALSE(back->interactable);
    EXPECT_EQ(gears->RunningSequences(), 1);
    // One click for each gear placed, none for the tap refused at the shut fuse box.
    EXPECT_EQ(h.sound.CountOf("se", "SE/Double Down Click"), 2);
}

TEST_F(Tier2Rules, HandlesGoIntoTheHatchAndTheSocketAloneLeavesPlay) {
    host::Node* socket = Thing("SetRot");
    host::Node* cover = Make("Cover", socket);
    host::Node* handles = Listed(&ItemListCameraController::SetRotHandle, "SetRotHandle");
    handles->layer = host::kNoTapLayer;
    Record().item_Handle0 = Record().item_Handle1 = true;
    Select(4);
    Tap2("SetRot");
    EXPECT_TRUE(OnDisk().C_SetRotHandle && !OnDisk().item_Handle0 && !OnDisk().item_Handle1);
    EXPECT_EQ(socket->layer, host::kNoTapLayer);
    // The cover is a child of the socket and keeps its layer, so a recursive layer change in the
    // rule would fail here.
    EXPECT_EQ(cover->layer, host::kDefaultLayer);
    EXPECT_EQ(handles->layer, host::kDefaultLayer);
    EXPECT_FALSE(items->itemListBtn[4]);
}

TEST_F(Tier2Rules, AxeBreaksTheWoodenWall) {
    host::Node* wall = Listed(&ItemListCameraController::WoodenWall, "WoodenWall");
    Record().item_Axe = true;
    Select(1);
    Tap2("WoodenWall");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_WoodenWall && !OnDisk().item_Axe);
    // The wall is still there at 0.38 seconds and gone at 0.41, shortly after the breaking sound
    // at 0.35, so sound and picture fall together.
    RunTo(t0 + 0.38);
    EXPECT_EQ(wall->layer, host::kDefaultLayer);
    RunTo(t0 + 0.41);
    EXPECT_EQ(wall->layer, host::kNoTapLayer);
    EXPECT_TRUE(back->interactable);
    ExpectTimeline(Effects(), {{"SE/kick2", 0}, {"SE/Break wood 1", 0.35}}, t0);
}

TEST_F(Tier2Rules, TongsPullTheWornKeyOutOfTheEmbers) {
    host::Node* key = Thing("Worn_Key");
    Tap2("Worn_Key");
    EXPECT_FALSE(Record().item_WornKey);
    Record().item_Tongs = true;
    Select(0);
    Tap2("Worn_Key");
    EXPECT_TRUE(OnDisk().item_WornKey && OnDisk().C_WornKey && !OnDisk().item_Tongs);
    // The worn key is used from slot 0 as well. Clearing the slot with the spent tongs keeps the
    // key from being in hand before the player selects it.
    EXPECT_FALSE(items->itemListBtn[0]);
    EXPECT_EQ(key->layer, host::kNoTapLayer);
}

}  // namespace
