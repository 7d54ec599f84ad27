/*
 * Plays the sequences of doors, latch, lever, padlocks and a loose ladder part in simulated time
 * and checks them shortly before and after each step. A test builds its nodes, calls Begin to run
 * the first frame and fix the time origin, starts a sequence and then runs to moments counted from
 * that origin. What is watched is the camera switch, the blocking collider, the back button, the
 * end pose and the list of sounds with their times. The last two tests cover restoring: solved
 * mechanisms take their end pose in the first frame after a reload, and unsolved ones keep the
 * pose of the scene.
 */
#include "MechanismFixture.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/Tween.h"
#include "mechanisms/Ladder0.h"
#include "mechanisms/Latch.h"
#include "mechanisms/Lever.h"
#include "mechanisms/PAxe.h"
#include "mechanisms/PDoor.h"
#include "mechanisms/Room0Door.h"

namespace {

// The doors, latch, lever, padlock and loose part, each with its close-up and wide camera.
class DoorMechanisms : public MechanismFixture {
  protected:
    // The close-up is the view at the start and the wide view is the one a sequence switches to.
    // Both are made anew for each built world.
    host::Node* close = nullptr;
    host::Node* wide = nullptr;
    // Engine time when the sequence under test starts. Run times and expected sound times are
    // measured from it.
    double t0 = 0;

    void SetUp() override {
        MechanismFixture::SetUp();
        BuildCameras();
    }

    void BuildCameras() {
        close = Make("CloseView");
        wide = Make("WideView");
        // Starts hidden while the close-up is visible, so that the switch changes both.
        wide->SetActive(false);
    }

    // The scene has run its first frame (restores done); the starting rule has locked back.
    void Begin() {
        // The frame must come first, since restoring happens in it. The back button is locked
        // afterwards so that its release can be credited to the sequence, and the time is taken
        // last so that this frame is not counted.
        h.engine.Frame();
        back->interactable = false;
        t0 = h.engine.Time();
    }

    // The argument is a moment after the start and not a length: running for 1.0 and then for 2.0
    // ends at 2 s, not at 3 s. Calls in one test must therefore use rising values.
    void RunFor(double s) { RunTo(t0 + s); }

    void ExpectSwitchedToWide() {
        EXPECT_FALSE(close->ActiveSelf());
        EXPECT_TRUE(wide->ActiveSelf());
    }
};

TEST_F(DoorMechanisms, Room0DoorOpensBehindItsBlockAndGivesBackTheBackButton) {
    host::Node* lockNode = Make("R0DLock1");
    // The chain hangs under the lock, so its layer later shows that the lock is closed to taps
    // with everything below it.
    host::Node* chain = Make("Chain", lockNode);
    items->R0DLock1 = lockNode;
    items->Room0Door = Make("Room0Door");
    auto* door = lockNode->Add<Room0Door>();
    door->subcamera = {close, wide};
    door->block = Make("Block")->Add<host::MeshCollider>();
    // The block starts off, so finding it on is the work of the sequence.
    door->block->SetEnabled(false);
    Begin();

    door->StartSequence("Open", door->Open());
    // No frame has run since the start, so the block must be up as soon as the sequence is
    // started. Otherwise a tap could slip in before the first step.
    EXPECT_TRUE(door->block->Enabled());
    RunFor(1.0);
    EXPECT_EQ(chain->layer, host::kNoTapLayer);
    EXPECT_TRUE(close->ActiveSelf());
    RunFor(2.0);
    ExpectSwitchedToWide();
    // The block and the back button are checked just before and just after the end, which pins the
    // end between 3.9 s and 4.05 s and shows that both are released together.
    RunFor(3.9);
    EXPECT_TRUE(door->block->Enabled());
    EXPECT_FALSE(back->interactable);
    RunFor(4.05);
    EXPECT_FALSE(door->block->Enabled());
    EXPECT_TRUE(back->interactable);
    ExpectEuler(items->Room0Door, {0, -90, 0});
    ExpectTimeline(Effects(), {{"SE/jara", 1}, {"SE/PButton", 2}, {"SE/se_kinzoku04", 3}}, t0);
}

TEST_F(DoorMechanisms, LatchSlidesThenTheDoorSwingsAndTheLockCloseUpIsClosedForGood) {
    host::Node* latchNode = Make("Latch");
    auto* latch = latchNode->Add<Latch>();
    host::Node* bolt = Make("Bolt");
    // The bolt already has its final x and y and is short in z only, so the slide from 0.3 to
    // 0.5555 is the whole movement.
    bolt->SetLocalPosition({-0.02297f, -0.8588f, 0.3f});
    host::Node* leaf = Make("Leaf");
    host::Node* trigger = Make("R5");
    host::Node* triggerChild = Make("Frame", trigger);
    latch->subCamera = {close, wide};
    latch->transforms = {bolt, leaf};
    latch->cameraCollider = trigger;
    latch->block = Make("Block")->Add<host::MeshCollider>();
    latch->block->SetEnabled(false);
    Begin();

    latch->StartSequence("Open", latch->Open());
    // The sum follows the steps of the slide and comes to 0.8 s, when the bolt must have reached
    // its end.
    RunFor(0.2 + 0.15 + 0.3 + 0.15);
    EXPECT_NEAR(bolt->LocalPosition().z, 0.5555f, 1e-4f);
    RunFor(1.65);
    ExpectSwitchedToWide();
    EXPECT_TRUE(latch->block->Enabled());
    RunFor(4.1);
    EXPECT_FALSE(back->interactable);
    // At 4.1 s the trigger is still open, and at 4.17 s it is closed together with the release of
    // the back button. Its child is checked so that a change of the parent alone is not enough.
    EXPECT_EQ(triggerChild->layer, host::kDefaultLayer);
    RunFor(4.17);
    EXPECT_TRUE(back->interactable);
    EXPECT_FALSE(latch->block->Enabled());
    EXPECT_EQ(triggerChild->layer, host::kNoTapLayer);
    ExpectEuler(leaf, {0, -120, 0});
    // The bolt only slides, so its rotation must still be the one it began with.
    ExpectEuler(bolt, {0, 0, 0});
    ExpectTimeline(
        Effects(),
        {{"SE/Clicking metal latch", 0}, {"SE/PButton", 1.65}, {"SE/Metal door open 2", 2.65}}, t0);
}

TEST_F(DoorMechanisms, LeverWithoutOilRattlesAndCanBeTriedAgainAfterAFifthOfASecond) {
    host::Node* leverNode = Make("Lever");
    auto* lever = leverNode->Add<Lever>();
    host::Node* slab = Make("Slab");
    lever->obj = {leverNode, slab};
    lever->box = leverNode->Add<host::BoxCollider>();
    lever->subCamera = {close, wide};
    Begin();

    // The second round shows that a failed try leaves nothing behind that would stop the next one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The previous round released the button, so it is locked again to make this round prove
        // its own release.
        back->interactable = false;
        // Each try is timed from its own start, because the shared origin lies before the first
        // one.
        const double start = h.engine.Time();
        lever->StartSequence("No", lever->No());
        EXPECT_FALSE(lever->box->Enabled());
        RunTo(start + 0.1);
        // Halfway through, the lever must be visibly off its rest angle. Without this check a
        // lever that never moved would pass, as it also ends at 0.
        EXPECT_GT(std::abs(leverNode->LocalEulerAngles().x), 1.0f);
        RunTo(start + 0.2);
        EXPECT_TRUE(back->interactable);
        EXPECT_TRUE(lever->box->Enabled());
        ExpectEuler(leverNode, {0, 0, 0});
        // A failed try stays in the close-up, unlike opening, which switches to the wide view.
        EXPECT_TRUE(close->ActiveSelf());
        // The recorder keeps sounds from the earlier round, so the expected count is 1 after the
        // first try and 2 after the second.
        EXPECT_EQ(h.sound.CountOf("se", "SE/Rust1"), attempt + 1);
    }
}

TEST_F(DoorMechanisms, OiledLeverGoesDownAndTheSlabRisesToItsEndHeightInThreeSeconds) {
    host::Node* leverNode = Make("Lever");
    auto* lever = leverNode->Add<Lever>();
    host::Node* slab = Make("Slab");
    // The slab starts at height 0 with its final z, so just its y changes on the way to 4.3.
    slab->SetLocalPosition({0, 0, 4.1f});
    lever->obj = {leverNode, slab};
    lever->box = leverNode->Add<host::BoxCollider>();
    lever->block = Make("Block")->Add<host::MeshCollider>();
    lever->block->SetEnabled(false);
    lever->subCamera = {close, wide};
    Begin();

    lever->StartSequence("Open", lever->Open());
    EXPECT_FALSE(lever->box->Enabled());
    RunFor(2.1);
    ExpectEuler(leverNode, {-45, 0, 0});
    ExpectSwitchedToWide();
    EXPECT_TRUE(lever->block->Enabled());
    RunFor(4.3);
    // A point in the middle of the rise is checked with wide bounds, which tells a gradual rise
    // from a jump to the end without fixing its exact curve.
    EXPECT_GT(slab->LocalPosition().y, 1.0f);
    EXPECT_LT(slab->LocalPosition().y, 4.0f);
    RunFor(5.85);
    ExpectVec(slab->LocalPosition(), {0, 4.3f, 4.1f});
    EXPECT_TRUE(back->interactable);
    EXPECT_FALSE(lever->block->Enabled());
    // The block is lifted but the lever's own box stays off, so the opened lever cannot be pulled
    // again. After a failed try the box comes back instead.
    EXPECT_FALSE(lever->box->Enabled());
    ExpectTimeline(Effects(), {{"SE/Lever", 1}, {"SE/PButton", 2.1}, {"SE/Wall", 2.6}}, t0);
}

TEST_F(DoorMechanisms, PadlockedDoorOpensAndLetsTheWayIntoRoomSixBeTapped) {
    host::Node* lockNode = Make("PLock");
    auto* pdoor = lockNode->Add<PDoor>();
    pdoor->subCamera = {close, wide};
    pdoor->door = Make("IronDoor");
    pdoor->block = Make("Block")->Add<host::MeshCollider>();
    pdoor->block->SetEnabled(false);
    pdoor->r6camera = Make("R6Camera")->Add<host::MeshCollider>();
    // The way into the next room starts closed, so it can be seen opening at the end.
    pdoor->r6camera->SetEnabled(false);
    pdoor->cameraCollider = Make("Trig_PLock");
    Begin();

    pdoor->StartSequence("Open", pdoor->Open());
    RunFor(1);
    ExpectSwitchedToWide();
    EXPECT_TRUE(pdoor->block->Enabled());
    // The camera has switched, but the way on must stay closed while the door is still moving. It
    // opens along with the release of the block.
    EXPECT_FALSE(pdoor->r6camera->Enabled());
    RunFor(3.55);
    EXPECT_TRUE(back->interactable);
    EXPECT_FALSE(pdoor->block->Enabled());
    EXPECT_TRUE(pdoor->r6camera->Enabled());
    EXPECT_EQ(pdoor->cameraCollider->layer, host::kNoTapLayer);
    ExpectEuler(pdoor->door, {0, -120, 0});
    ExpectTimeline(Effects(), {{"SE/PButton", 1}, {"SE/Metal door open 2", 2}}, t0);
}

TEST_F(DoorMechanisms, PickaxePadlockFallsAndThePickaxeShowsInTheItemListOnlyAtTheEnd) {
    host::Node* trigger = Make("Trig_PALock");
    // The close-up camera sits under the trigger here, so the test makes its own and leaves the
    // shared one unused.
    host::Node* closeCam = Make("Cam_PALock", trigger);
    host::Node* pickaxe = Make("PAxe");
    // The padlock is a child of the pickaxe. Closing the padlock must therefore not reach up to
    // its parent, which the checks at 1 s confirm.
    host::Node* padlock = Make("PALock", pickaxe);
    host::Node* shown = Make("Item_PAxe");
    shown->SetActive(false);
    items->PAxe = pickaxe;
    items->Item_PAxe = shown;
    auto* paxe = padlock->Add<PAxe>();
    paxe->subCamera = {closeCam, wide};
    Begin();
    // The record is set after the first frame, so restoring has not already closed the pickaxe. It
    // is set before the sequence, so the item counts as held from the start while its model has to
    // wait.
    Record().item_PAxe = Record().C_PAxe = true;

    paxe->StartSequence("Open", paxe->Open());
    RunFor(1);
    EXPECT_EQ(padlock->layer, host::kNoTapLayer);
    EXPECT_EQ(pickaxe->layer, host::kDefaultLayer);
    RunFor(2);
    EXPECT_FALSE(closeCam->ActiveSelf());
    EXPECT_TRUE(wide->ActiveSelf());
    EXPECT_EQ(trigger->layer, host::kNoTapLayer);
    // The item is already in the record at this point, so this fails if the list is refreshed
    // before the end.
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_FALSE(back->interactable);
    RunFor(3);
    // Pickaxe closed, model shown and button released all belong to the last step, at the moment
    // the pick-up sound plays.
    EXPECT_EQ(pickaxe->layer, host::kNoTapLayer);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_TRUE(back->interactable);
    ExpectTimeline(Effects(), {{"SE/Wallet", 1}, {"SE/PButton", 2}, {"SE/GetItem", 3}}, t0);
}

TEST_F(DoorMechanisms, LoosePartRattlesTwiceAndReachesTheItemListOnlyAtTheEnd) {
    host::Node* grate = Make("Grate");
    // The part hangs in the grate, and it is the grate that shakes. The falling piece is a
    // separate node that starts hidden and takes the part's place during the drop.
    host::Node* part = Make("Ladder0", grate);
    host::Node* falling = Make("Ladder0a");
    falling->SetActive(false);
    host::Node* shown = Make("Item_Ladder0");
    shown->SetActive(false);
    items->Ladder0 = part;
    items->Item_Ladder0 = shown;
    auto* ladder = part->Add<Ladder0>();
    ladder->ladder0a = falling;
    Begin();
    // Held and taken are recorded before the sequence begins, so the checks before the end show
    // that the visible part and the list lag behind the record on purpose.
    Record().item_Ladder0 = Record().C_Ladder0 = true;

    ladder->StartSequence("Get", ladder->Get());
    RunFor(0.15);
    EXPECT_GT(std::abs(host::WrapAngle(grate->LocalEulerAngles().y) - 360.0f), 0.3f);
    // The change comes between 1.25 s and 1.35 s: the part in the grate is closed to taps just
    // when the falling piece appears.
    RunFor(1.25);
    EXPECT_FALSE(falling->ActiveSelf());
    EXPECT_EQ(part->layer, host::kDefaultLayer);
    RunFor(1.35);
    EXPECT_TRUE(falling->ActiveSelf());
    EXPECT_EQ(part->layer, host::kNoTapLayer);
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_FALSE(back->interactable);
    // The falling piece has gone and the model stands in the list, so the part is not seen in both
    // places after the end.
    RunFor(2.35);
    EXPECT_FALSE(falling->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_TRUE(back->interactable);
    // The shaking must end where it began, leaving the grate straight.
    ExpectEuler(grate, {0, 0, 0});
    ExpectTimeline(Effects(),
                   {{"SE/Metal door cant open", 0}, {"SE/Doka", 1.3}, {"SE/GetItem", 2.3}}, t0);
}

// A game closed halfway through a sequence comes back with the mechanism in its end pose.
TEST_F(DoorMechanisms, LatchLeverAndPadlockedDoorComeBackOpenAfterAReloadMidSequence) {
    // Builds the three mechanisms and returns them. It is needed twice, because the reload leaves
    // the old pointers unusable and a new world has to be made the same way.
    auto build = [this] {
        BuildCameras();
        auto* latch = Make("Latch")->Add<Latch>();
        // Bolt and leaf get no pose here, so every coordinate found after the reload, x and y
        // included, comes from restoring.
        latch->transforms = {Make("Bolt"), Make("Leaf")};
        latch->cameraCollider = Make("R5");
        latch->subCamera = {close, wide};
        host::Node* leverNode = Make("Lever");
        auto* lever = leverNode->Add<Lever>();
        lever->obj = {leverNode, Make("Slab")};
        lever->subCamera = {close, wide};
        auto* pdoor = Make("PLock")->Add<PDoor>();
        pdoor->door = Make("IronDoor");
        pdoor->r6camera = Make("R6Camera")->Add<host::MeshCollider>();
        pdoor->r6camera->SetEnabled(false);
        pdoor->cameraCollider = Make("Trig_PLock");
        pdoor->subCamera = {close, wide};
        return std::tuple{latch, lever, pdoor};
    };
    auto [latch, lever, pdoor] = build();
    Begin();
    // The flags are saved before the sequences start. The file then says solved while the poses
    // are still on their way, which is the state a game closed midway leaves behind.
    Record().C_R5DL = Record().C_Lever = Record().C_PDoor = true;
    Record().Save();
    latch->StartSequence("Open", latch->Open());
    lever->StartSequence("Open", lever->Open());
    pdoor->StartSequence("Open", pdoor->Open());
    // At 1.5 s none of the three has finished: the latch runs to about 4.17 s, the lever to about
    // 5.85 s and the door to about 3.55 s.
    RunFor(1.5);

    Reload();
    // The three names are pointed at the new objects, since the old ones belong to the world
    // before the reload.
    std::tie(latch, lever, pdoor) = build();
    // A single frame must be enough to reach the end poses.
    h.engine.Frame();

    ExpectVec(latch->transforms[0]->LocalPosition(), {-0.02297f, -0.8588f, 0.5555f});
    ExpectEuler(latch->transforms[1], {0, -120, 0});
    EXPECT_EQ(latch->cameraCollider->layer, host::kNoTapLayer);
    ExpectEuler(lever->obj[0], {-45, 0, 0});
    ExpectVec(lever->obj[1]->LocalPosition(), {0, 4.3f, 4.1f});
    ExpectEuler(pdoor->door, {0, -120, 0});
    // The collider was switched off while building, so finding it on shows that restoring opens
    // the way as well as turning the door.
    EXPECT_TRUE(pdoor->r6camera->Enabled());
    EXPECT_EQ(pdoor->cameraCollider->layer, host::kNoTapLayer);
    // No tween may be running, which shows that the poses were set directly and that no sequence
    // was picked up again or replayed.
    EXPECT_EQ(h.engine.Tweens().Count(), 0u);
}

// The counterpart to the reload test: with no flag set, the first frame must leave everything
// alone. No cameras are given because no sequence is started.
TEST_F(DoorMechanisms, UnsolvedLatchLeverAndPadlockedDoorKeepTheirScenePoses) {
    auto* latch = Make("Latch")->Add<Latch>();
    host::Node* bolt = Make("Bolt");
    // This position matches neither the default nor the solved one, so any write by the restoring
    // code would show.
    bolt->SetLocalPosition({1, 2, 3});
    latch->transforms = {bolt, Make("Leaf")};
    latch->cameraCollider = Make("R5");
    auto* pdoor = Make("PLock")->Add<PDoor>();
    pdoor->r6camera = Make("R6Camera")->Add<host::MeshCollider>();
    pdoor->r6camera->SetEnabled(false);
    pdoor->cameraCollider = Make("Trig_PLock");
    h.engine.Frame();
    ExpectVec(bolt->LocalPosition(), {1, 2, 3});
    // The trigger must stay open, because it is the way to a puzzle that is still to be solved.
    EXPECT_EQ(latch->cameraCollider->layer, host::kDefaultLayer);
    EXPECT_FALSE(pdoor->r6camera->Enabled());
    EXPECT_EQ(pdoor->cameraCollider->layer, host::kDefaultLayer);
}

}  // namespace
