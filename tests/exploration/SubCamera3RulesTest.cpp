/*
 * Checks how taps on third-tier nodes change the save record, node layers, the selected item slot,
 * the played sounds and the back button. A test builds the nodes and components it needs, sets
 * record flags and a slot, and sends the tap through the fixture. It then compares the in-memory
 * record or the copy on disk. For animated results it reads the engine time right after the tap
 * and runs the clock to just before and just after the expected end. The flags and the selection
 * must be in place before the tap, since the outcome depends on them.
 */
#include <gtest/gtest.h>

#include "TierRulesFixture.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/Tween.h"
#include "mechanisms/BulbSocket.h"
#include "mechanisms/DoorOpen.h"
#include "mechanisms/Lever.h"
#include "mechanisms/RedButton.h"
#include "mechanisms/SwitchObject.h"

namespace {

// One row per pickup: the node to tap, a record flag or nullptr, then the two flags that taking it
// concerns. HammerHead shows the pairing: its row names C_Order, and the hammer test below also
// sets C_Order before tapping the same node.
const TakeCase kTier3Takes[] = {
    {"Bar", nullptr, &SaveData::item_Bar, &SaveData::C_Bar},
    {"BB0", nullptr, &SaveData::item_BB0, &SaveData::C_BB0},
    {"Coin1", nullptr, &SaveData::item_Coin1, &SaveData::C_Coin1},
    {"Coin2", nullptr, &SaveData::item_Coin2, &SaveData::C_Coin2},
    {"Flour", &SaveData::C_Color, &SaveData::item_Flour, &SaveData::C_Flour},
    {"HammerHead", &SaveData::C_Order, &SaveData::item_HammerHead, &SaveData::C_HammerHead},
    {"Handle0", nullptr, &SaveData::item_Handle0, &SaveData::C_Handle0},
    {"Knife", &SaveData::C_NumberF, &SaveData::item_Knife, &SaveData::C_Knife},
    {"LightBulb", &SaveData::C_Push25, &SaveData::item_LightBulb, &SaveData::C_LightBulb},
    {"Worn_Key1", &SaveData::C_CoinBox, &SaveData::item_WornKey1, &SaveData::C_WornKey1},
    {"Worn_Key2a", &SaveData::C_CI, &SaveData::item_WornKey2a, &SaveData::C_WornKey2a},
    {"Worn_Key2b", &SaveData::C_Push4, &SaveData::item_WornKey2b, &SaveData::C_WornKey2b},
    {"Worn_Key3", &SaveData::C_Push9, &SaveData::item_WornKey3, &SaveData::C_WornKey3},
};

class Tier3Takes : public TierRulesFixture, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(Tier3Takes, TakingSetsBothFlagsMovesTheNodeOutOfPlayAndSaves) {
    ExpectTake(GetParam(), 3);
}

// Each case is named after its node, so a failure reads as Worn_Key2a and not as an index.
// GoogleTest accepts only unique names made of letters, digits and underscores here, which limits
// what a new row may use as its node name.
INSTANTIATE_TEST_SUITE_P(ThirdTier, Tier3Takes, ::testing::ValuesIn(kTier3Takes),
                         [](const auto& info) { return std::string(info.param.node); });

class Tier3Rules : public TierRulesFixture {};

// One selection of slot 1 serves all four taps, so breaking a barrel must leave the pickaxe usable
// for the next one. The record holds six flags but this tier fills only the first four; the last
// two have to stay false.
TEST_F(Tier3Rules, EachOfTheFourBarrelsIsStruckByItsOwnNumber) {
    // Pushed in number order, so that Barrels[2] is the node named Barrel2.
    for (int n = 0; n < 4; ++n) items->Barrels.push_back(Thing("Barrel" + std::to_string(n)));
    Record().item_PAxe = true;
    Select(1);
    // Barrel 2 goes first and alone: a rule that filled the flags in tap order would set index 0
    // and fail the next check.
    Tap3("Barrel2");
    // The extra parentheses keep the commas inside the braces from being read as macro argument
    // separators.
    EXPECT_EQ(Record().Barrels, (std::array<bool, 6>{false, false, true, false, false, false}));
    EXPECT_EQ(items->Barrels[2]->layer, host::kNoTapLayer);
    for (int n : {0, 1, 3}) Tap3("Barrel" + std::to_string(n));
    EXPECT_EQ(OnDisk().Barrels, (std::array<bool, 6>{true, true, true, true, false, false}));
}

// Stops at the start of the socket's sequence: one sequence runs and back is blocked. The item
// swap must already be on disk at that point, without waiting for the sequence to finish.
TEST_F(Tier3Rules, BulbGoesIntoTheSocketAndTheLampTriggerLeavesPlay) {
    host::Node* socket = Thing("BulbSocket");
    auto* seq = socket->Add<BulbSocket>();
    host::Node* fitted = Listed(&ItemListCameraController::SetLightBulb, "SetLightBulb");
    // The fitted bulb starts out of play, so the later check for the default layer proves that the
    // tap brought it in.
    fitted->layer = host::kNoTapLayer;
    Record().item_LightBulb = true;
    Select(2);
    Tap3("BulbSocket");
    EXPECT_TRUE(OnDisk().C_SetLightBulb && !OnDisk().item_LightBulb);
    EXPECT_FALSE(items->itemListBtn[2]);
    EXPECT_EQ(fitted->layer, host::kDefaultLayer);
    EXPECT_EQ(parent3->layer, host::kNoTapLayer);
    EXPECT_FALSE(back->interactable);
    EXPECT_EQ(seq->RunningSequences(), 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/Remove Screw Top Off Metal Flashlight Cut"});
}

TEST_F(Tier3Rules, DriverTurnsTheScrewTwoFullTurnsThenTheLidComesOff) {
    host::Node* lid = Listed(&ItemListCameraController::ButtonLid, "ButtonLid");
    lid->layer = host::kTapLayer;
    host::Node* screw = Make("Plus", lid);
    Record().item_Driver = true;
    // Slot 0 also serves the pliers, the flour and the plastic panel in later tests, so a slot
    // number alone does not tell which item is held; the record flag is set along with it.
    Select(0);
    Tap3("ButtonLid");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_ButtonLid && !OnDisk().item_Driver);
    EXPECT_EQ(lid->layer, host::kDefaultLayer);
    RunTo(t0 + 0.5);
    // The turn is -720 degrees over 2 seconds. After 0.5 s it has covered a quarter, -180, which
    // reads as 180 once wrapped into one full turn.
    EXPECT_NEAR(screw->LocalEulerAngles().y, 180, 1) << "a quarter of -720 on the full turn";
    // The two times lie 0.02 s either side of the 2 s end, so back must stay blocked until the
    // last moment and the lid must leave play right after.
    RunTo(t0 + 1.98);
    EXPECT_FALSE(back->interactable);
    RunTo(t0 + 2.02);
    EXPECT_EQ(lid->layer, host::kNoTapLayer);
    EXPECT_TRUE(back->interactable);
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/SuihankiClose"});
}

// Both looks carry a SwitchObject that points at the same pair, so a tap on the visible one shows
// the other. Two taps must yield a single sound in total.
TEST_F(Tier3Rules, CatLooksSwitchAndPutBackClinks) {
    host::Node* a = Thing("Concrete_Cat0");
    host::Node* b = Thing("Concrete_Cat1");
    b->SetActive(false);
    for (host::Node* look : {a, b}) {
        auto* s = look->Add<SwitchObject>();
        s->subCamera = &tier3->N();
        s->A = a;
        s->B = b;
    }
    Tap3("Concrete_Cat0");
    EXPECT_TRUE(b->ActiveSelf());
    Tap3("Concrete_Cat1");
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/Glass-cup-set-down-01"});
}

// The door sequence belongs to a DoorOpen on the shared node, not to the board, so the board's own
// changes and the running sequence are checked on different nodes.
TEST_F(Tier3Rules, BarPriesTheBoardOffAndStartsTheThirdDoorOnTheSharedNode) {
    host::Node* board = Thing("D3Wood");
    host::Node* nails = Make("Nails", board);
    auto* doors = shared->Add<DoorOpen>();
    Record().item_Bar = true;
    Select(1);
    Tap3("D3Wood");
    EXPECT_TRUE(OnDisk().C_Door3 && !OnDisk().item_Bar);
    EXPECT_EQ(nails->layer, host::kNoTapLayer);
    EXPECT_EQ(board->layer, host::kDefaultLayer);
    EXPECT_FALSE(back->interactable);
    EXPECT_EQ(doors->RunningSequences(), 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/PullOut"});
}

// Two cameras hang under the same node and C_Dewater picks between them: Camera0 while it is
// false, Camera once it is true.
TEST_F(Tier3Rules, Hall0OpensTheFloodedOrTheDrainedPit) {
    SubCamera2* flooded = CameraChild<SubCamera2>("Hall0", "Camera0", &tier3->N());
    SubCamera2* drained = CameraChild<SubCamera2>("Hall0", "Camera", &tier3->N());
    Tap3("Hall0");
    EXPECT_TRUE(flooded->N().ActiveSelf());
    EXPECT_FALSE(drained->N().ActiveSelf());
    // Puts the views back by hand so that the second tap starts from the third tier again, with
    // neither pit open.
    flooded->N().SetActive(false);
    tier3->N().SetActive(true);
    Record().C_Dewater = true;
    Tap3("Hall0");
    EXPECT_FALSE(flooded->N().ActiveSelf());
    EXPECT_TRUE(drained->N().ActiveSelf());
}

// With the wood already held, taking the head completes the pair. The selection must move from
// slot 4 to slot 0, and no other slot may stay selected.
TEST_F(Tier3Rules, HammerHeadWithTheWoodHeldSelectsTheAssembledHammer) {
    Record().C_Order = Record().item_HammerWood = Record().C_HammerWood = true;
    Select(4);
    Tap3("HammerHead");
    EXPECT_EQ(items->itemListBtn, (std::vector<bool>{true, false, false, false, false}));
}

// The ladder part in the concrete, before and after the third colour lock.
class Ladder2Order : public TierRulesFixture, public ::testing::WithParamInterface<bool> {};

// Runs once with C_Color3 false and once with it true. The ladder part is gained both ways; what
// differs is whether the pickaxe survives: false leaves item_PAxe true on disk, true clears it.
TEST_P(Ladder2Order, PickaxeIsUsedUpOnlyAfterTheColourLockAndThePartShowsLater) {
    const bool color3 = GetParam();
    Record().C_Color3 = color3;
    Record().item_PAxe = true;
    host::Node* part = Thing("Ladder2");
    host::Node* stuck = Make("Ladder2a", part);
    host::Node* loose = Make("Ladder2b", part);
    loose->layer = host::kNoTapLayer;
    host::Node* shown = Listed(&ItemListCameraController::Item_Ladder2, "Item_Ladder2");
    shown->SetActive(false);
    // The pickaxe is held but no slot is selected yet, so this tap must change nothing.
    Tap3("Ladder2");
    EXPECT_FALSE(Record().C_Ladder2) << "the pickaxe must be selected";
    Select(1);
    Tap3("Ladder2");
    const double t0 = h.engine.Time();
    EXPECT_EQ(OnDisk().item_PAxe, !color3);
    EXPECT_TRUE(OnDisk().C_Ladder2 && OnDisk().item_Ladder2);
    // The slot is deselected in both cases, even when the pickaxe itself is kept.
    EXPECT_FALSE(items->itemListBtn[1]);
    EXPECT_EQ(stuck->layer, host::kNoTapLayer);
    EXPECT_EQ(loose->layer, host::kDefaultLayer);
    // The tapped node itself is expected here, whereas the flour test expects the child that is
    // being animated.
    EXPECT_EQ(tier3->sGO, part);
    EXPECT_FALSE(back->interactable);
    // The record gains the part at once, but its list entry appears only at 1.5 s, together with
    // the pickup sound. The checks at 1.45 and 1.52 enclose that moment.
    RunTo(t0 + 1.45);
    EXPECT_FALSE(shown->ActiveSelf());
    RunTo(t0 + 1.52);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(part->layer, host::kNoTapLayer);
    EXPECT_EQ(loose->layer, host::kNoTapLayer);
    EXPECT_TRUE(back->interactable);
    ExpectTimeline(Effects(),
                   {{"SE/Break the concrete block with a pickaxe", 0},
                    {"SE/hardstep", 0},
                    {"SE/GetItem", 1.5}},
                   t0);
    // Selection and pickaxe are both restored, because the first use cleared the slot and, after
    // the colour lock, the item too. Without this a missing item could explain the silence instead
    // of C_Ladder2.
    Select(1);
    Record().item_PAxe = true;
    Tap3("Ladder2");
    EXPECT_EQ(h.sound.CountOf("se", "SE/hardstep"), 1) << "the part is broken out once";
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterColor3, Ladder2Order, ::testing::Bool());

TEST_F(Tier3Rules, LeverRefusesUntilOiledAndDoesNothingOnceDown) {
    host::Node* leverNode = Thing("Lever");
    auto* lever = leverNode->Add<Lever>();
    lever->obj = {leverNode, Make("Slab")};
    lever->box = leverNode->Add<host::BoxCollider>();
    Record().item_Spray = true;  // held, but slot 2 not selected
    // Two refusals in a row show that a failed pull leaves nothing behind: each one blocks back
    // briefly, frees it within 0.22 s and plays the rust sound again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Tap3("Lever");
        EXPECT_FALSE(back->interactable);
        RunTo(h.engine.Time() + 0.22);
        EXPECT_TRUE(back->interactable);
    }
    EXPECT_EQ(h.sound.CountOf("se", "SE/Rust1"), 2);
    EXPECT_FALSE(Record().C_Lever);

    Select(2);
    Tap3("Lever");
    EXPECT_TRUE(OnDisk().C_Lever && !OnDisk().item_Spray);
    EXPECT_FALSE(items->itemListBtn[2]);
    EXPECT_EQ(lever->RunningSequences(), 1);
    EXPECT_EQ(h.sound.calls.back().path, "SE/sprayer1");
    // Six seconds outlast the lever's sequence. With none running, the zero count after the next
    // tap means that no new one was started.
    RunTo(h.engine.Time() + 6);
    const size_t calls = h.sound.calls.size();
    Tap3("Lever");
    EXPECT_EQ(h.sound.calls.size(), calls);
    EXPECT_EQ(lever->RunningSequences(), 0);
}

TEST_F(Tier3Rules, PliersCutTheMeshThenTheMeshLeadsIntoTheYard) {
    host::Node* mesh = Listed(&ItemListCameraController::Mesh, "MeshFence");
    mesh->layer = host::kTapLayer;
    auto* box = mesh->Add<host::BoxCollider>();
    SubCamera2* yard = CameraChild<SubCamera2>("MeshFence", "Camera", &tier3->N());
    // Without the cut the fence must not open the yard, even though the camera is already in
    // place.
    Tap3("MeshFence");
    EXPECT_FALSE(yard->N().ActiveSelf()) << "an uncut fence leads nowhere";
    Record().item_Pliers = true;
    Select(0);
    Tap3("MeshFence");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_Mesh && !OnDisk().item_Pliers);
    // The box is off for the whole cut and comes back at 1.7 s, 0.3 s after the third snap. The
    // same node then serves as the way into the yard, so leaving the box off would close that
    // route.
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(yard->N().ActiveSelf());
    RunTo(t0 + 1.68);
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(mesh->layer, host::kTapLayer);
    RunTo(t0 + 1.72);
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(mesh->layer, host::kDefaultLayer);
    EXPECT_TRUE(back->interactable);
    ExpectTimeline(Effects(), {{"SE/snapping1", 0}, {"SE/snapping1", 0.7}, {"SE/snapping1", 1.4}},
                   t0);
    Tap3("MeshFence");
    EXPECT_TRUE(yard->N().ActiveSelf());
}

TEST_F(Tier3Rules, FlourPouredHeapsUpTheMoundAndClosesTheCloseUpsOpener) {
    host::Node* tray = Thing("PourFlour");
    tray->layer = host::kTapLayer;
    host::Node* mound = Make("Mountain", tray);
    // Only the height is animated: y grows from 0.01 to 0.6 while x and z keep their values. The
    // check at 1.4 s uses wide bounds, which prove movement without fixing the easing curve.
    mound->SetLocalScale({0.6f, 0.01f, 0.65f});
    Record().item_Flour = true;
    Select(0);
    Tap3("PourFlour");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_PourFlour && !OnDisk().item_Flour);
    EXPECT_EQ(tray->layer, host::kDefaultLayer);
    EXPECT_EQ(parent3->layer, host::kNoTapLayer);
    // The child that grows is expected here, not the tray that was tapped.
    EXPECT_EQ(tier3->sGO, mound);
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/PourFlour"});
    RunTo(t0 + 1.4);
    EXPECT_GT(mound->LocalScale().y, 0.05f);
    EXPECT_LT(mound->LocalScale().y, 0.59f);
    RunTo(t0 + 2.68);
    EXPECT_FALSE(back->interactable);
    RunTo(t0 + 2.72);
    ExpectVec(mound->LocalScale(), {0.6f, 0.6f, 0.65f});
    EXPECT_TRUE(back->interactable);
}

TEST_F(Tier3Rules, MetalDoorKnocksAfreshEachTapUntilTheLatchIsOpenThenOpensTheRoom) {
    SubCamera2* room5 = CameraChild<SubCamera2>("R5D", "Camera", &tier3->N());
    Tap3("R5D");
    Tap3("R5D");
    // Two taps give four calls, a stop and a play for each. The stop comes first, so a second
    // knock starts afresh instead of overlapping the one still sounding.
    ASSERT_EQ(h.sound.calls.size(), 4u);
    for (size_t i : {0, 2}) {
        EXPECT_EQ(h.sound.calls[i].kind, "se-stop");
        EXPECT_EQ(h.sound.calls[i + 1].kind, "se");
        EXPECT_EQ(h.sound.calls[i + 1].path, "SE/knock_metal_door4");
    }
    EXPECT_FALSE(room5->N().ActiveSelf());
    Record().C_R5DL = true;
    Tap3("R5D");
    EXPECT_TRUE(room5->N().ActiveSelf());
    // Still two: the tap that opens the room must not knock.
    EXPECT_EQ(h.sound.CountOf("se", "SE/knock_metal_door4"), 2);
}

TEST_F(Tier3Rules, RedButtonWorksOnceTheLidIsOffAndOnlyOnce) {
    auto* button = Thing("RedButton")->Add<RedButton>();
    // With the lid still on, the press must not drain anything.
    Tap3("RedButton");
    EXPECT_FALSE(Record().C_Dewater);
    Record().C_ButtonLid = true;
    Tap3("RedButton");
    EXPECT_TRUE(OnDisk().C_Dewater);
    EXPECT_FALSE(back->interactable);
    EXPECT_EQ(button->RunningSequences(), 1);
    // Ends the first run by hand, so that a restart by the third tap would show up as a count of
    // one.
    button->StopAllSequences();
    Tap3("RedButton");
    EXPECT_EQ(button->RunningSequences(), 0);
}

// Nothing is timed here: the record, the layer, the selection and the sound are all settled by the
// tap itself.
TEST_F(Tier3Rules, PlasticSheetLaidOnTheDigitGrid) {
    host::Node* sheet = Thing("SetPlasticPanel");
    sheet->layer = host::kTapLayer;
    Record().item_PlasticPanel = true;
    Select(0);
    Tap3("SetPlasticPanel");
    EXPECT_TRUE(OnDisk().C_SetPlasticPanel && !OnDisk().item_PlasticPanel);
    EXPECT_EQ(sheet->layer, host::kDefaultLayer);
    EXPECT_FALSE(items->itemListBtn[0]);
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/Small metal click"});
}

// Entering turns the light on only under the right flags, while the hall's Back turns it off
// without looking at them. Both halves are needed, since the same light can also be lit from
// elsewhere.
TEST_F(Tier3Rules, HallLightIsOnOnlyInTheLitHallAndAlwaysOffOnLeaving) {
    auto* light = Make("DirectionalLight")->Add<host::Light>();
    light->SetEnabled(false);
    items->directionalLight = light;
    auto* hall = Make("HallCamera")->Add<SubCamera3>();
    hall->subcamera2 = &tier3->N();
    hall->N().SetActive(false);
    awake->hallCamera = &hall->N();

    Tap3("ToHall");
    EXPECT_TRUE(hall->N().ActiveSelf());
    EXPECT_FALSE(light->Enabled()) << "the gears do not turn yet";
    hall->Back();
    EXPECT_FALSE(light->Enabled());

    // The gear flags are still false here, so a Back that switched the light off only when the
    // gears turn would leave it on and fail.
    light->SetEnabled(true);  // lit by the gear train elsewhere, never by the hall
    hall->Back();
    EXPECT_FALSE(light->Enabled());

    // Both gear flags are set together; the hall stayed dark earlier with neither of them.
    Record().C_SetGear0 = Record().C_SetGear1 = true;
    tier3->N().SetActive(true);
    Tap3("ToHall");
    EXPECT_TRUE(light->Enabled());
    hall->Back();
    EXPECT_FALSE(light->Enabled());
    EXPECT_TRUE(tier3->N().ActiveSelf());

    light->SetEnabled(true);
    tier3->Back();  // only the hall's own Back switches it
    EXPECT_TRUE(light->Enabled());
}

// Holding a match without the matchbox counts as having no fire: the tap falls back to closing the
// lantern and keeps slot 3 selected.
TEST_F(Tier3Rules, LanternOpensOnceTheCabinetIsOpenAndWithoutMatchesOnlyClosesAgain) {
    host::Node* a = Listed(&ItemListCameraController::Lantern, "Wooden_Lantern");
    host::Node* b = Listed(&ItemListCameraController::Lantern1, "Wooden_Lantern1");
    b->SetActive(false);
    for (host::Node* look : {a, b}) {
        auto* s = look->Add<SwitchObject>();
        s->subCamera = &tier3->N();
        s->A = a;
        s->B = b;
    }
    Tap3("Wooden_Lantern");
    EXPECT_TRUE(a->ActiveSelf()) << "the cabinet door is still shut";
    Record().C_LanternDoor = true;
    Tap3("Wooden_Lantern");
    EXPECT_TRUE(b->ActiveSelf());
    Record().item_Match = true;  // no matchbox
    Select(3);
    Tap3("Wooden_Lantern1");
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(Record().C_Lantern);
    EXPECT_TRUE(items->itemListBtn[3]);
    // Three taps but two sounds, so the refused first tap has to be silent.
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"SE/Small metal click", "SE/Putting a wooden object"}));
}

// Needs both the match and the matchbox, and uses up both. The record is complete at the tap,
// while the list entry and the layer changes wait for the end of the lighting at 2.7 s.
TEST_F(Tier3Rules, MatchesLightTheLanternWhichThenJoinsTheItemList) {
    host::Node* a = Listed(&ItemListCameraController::Lantern, "Wooden_Lantern");
    host::Node* b = Listed(&ItemListCameraController::Lantern1, "Wooden_Lantern1");
    auto* box = b->Add<host::BoxCollider>();
    host::Node* flame = Make("FX_Fire", b);
    auto* fire = flame->Add<host::ParticleEffect>();
    auto* glow = Make("Light", flame)->Add<host::Light>();
    // Starts dark, so the value of 4 at 1.35 s can only come from the fade, which is over well
    // before back is freed.
    glow->intensity = 0;
    host::Node* match2 = Listed(&ItemListCameraController::Item_Match2, "Item_Match2");
    host::Node* matchBox = Listed(&ItemListCameraController::Item_MatchBox, "Item_MatchBox");
    host::Node* lantern = Listed(&ItemListCameraController::Item_Lantern, "Item_Lantern");
    lantern->SetActive(false);
    Record().item_Match = Record().item_MatchBox = true;
    Select(3);
    Tap3("Wooden_Lantern1");
    const double t0 = h.engine.Time();
    EXPECT_TRUE(OnDisk().C_Lantern && OnDisk().item_Lantern && !OnDisk().item_Match &&
                !OnDisk().item_MatchBox);
    // With the box off, the lantern cannot be hit again while it is being lit.
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(match2->ActiveSelf());
    EXPECT_FALSE(matchBox->ActiveSelf());
    EXPECT_FALSE(lantern->ActiveSelf()) << "shown with the end of the lighting";
    EXPECT_FALSE(items->itemListBtn[3]);
    RunTo(t0 + 0.22);
    EXPECT_TRUE(fire->IsPlaying());
    RunTo(t0 + 1.35);
    EXPECT_NEAR(glow->intensity, 4, 1e-3);
    RunTo(t0 + 2.68);
    EXPECT_FALSE(back->interactable);
    RunTo(t0 + 2.72);
    EXPECT_EQ(a->layer, host::kNoTapLayer);
    EXPECT_EQ(b->layer, host::kNoTapLayer);
    EXPECT_TRUE(lantern->ActiveSelf());
    EXPECT_TRUE(back->interactable);
    ExpectTimeline(Effects(), {{"SE/Fire", 0}, {"SE/GetItem", 2.7}}, t0);
}

}  // namespace
