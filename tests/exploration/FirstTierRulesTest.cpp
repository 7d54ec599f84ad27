/*
 * Checks what a tap in a first-tier close-up does for a given record and selected item slot. SetUp
 * opens the close-up through its opener; the tests then prepare the record, the slot or the scene
 * nodes, release the pointer over a target and read back flags, layers, cameras and sounds. The
 * preparation has to come first, because the tap acts on the state it finds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exploration/ExplorationFixture.h"
#include "mechanisms/Raft.h"

namespace {

// A shown first-tier close-up looking at one target at a time, tapped through the real ray cast.
class FirstTierRules : public ExplorationFixture {
  protected:
    ZoomCameraObj* opener = nullptr;
    SubCameraController* tier = nullptr;
    host::Node* zoomCamera = nullptr;

    void SetUp() override {
        ExplorationFixture::SetUp();
        tier = FirstTier("Cam_Canal", &opener);
        zoomCamera = Make("itemZoomCamera");
        zoomCamera->SetActive(false);
        items->itemZoomCamera = zoomCamera;
        // The opener hides its close-up in its first frame, so Zoom has to come after it.
        h.engine.Frame();
        opener->Zoom();
        h.engine.Frame();
        // Zoom plays a click of its own; clearing the calls leaves only what the test's tap plays.
        h.sound.calls.clear();
    }

    void Select(int slot) {
        // Clears all slots first, so exactly one is selected afterwards. The index is not checked
        // and must be below kSlotCount.
        items->itemListBtn.assign(ItemListCameraController::kSlotCount, false);
        items->itemListBtn[slot] = true;
    }

    void Tap(const std::string& name) {
        host::Node* target = Target(name, 5);
        Release();
        // Proves that the ray hit the target, so a test that expects no effect cannot pass through
        // a missed tap.
        ASSERT_EQ(tier->selectedNode, target);
    }
};

TEST_F(FirstTierRules, LockTappedWithTheKeyHeldButSlotZeroNotSelectedDoesNothing) {
    Record().item_WornKey = true;
    Select(1);
    Tap("Door1Lock");
    EXPECT_TRUE(Record().item_WornKey);
    EXPECT_FALSE(Record().C_Door1);
    EXPECT_TRUE(back->interactable);
    EXPECT_TRUE(Played().empty());
}

TEST_F(FirstTierRules, WetTowelAtTheWaterWithSlotTwoSelectedDoesNothing) {
    Record().item_Towel = Record().item_Towel_Water = true;
    Select(2);
    Tap("GetWater1");
    EXPECT_FALSE(Record().C_Towel_Water);
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(zoomCamera->ActiveSelf());
}

TEST_F(FirstTierRules, WithTowelAndBucketHeldOnlyTheSelectedSlotsItemGetsWater) {
    Record().item_Towel = Record().item_Bucket = true;
    Select(3);
    Tap("GetWater1");
    EXPECT_FALSE(Record().item_Towel_Water);
    EXPECT_TRUE(Record().item_Bucket_Water);
    EXPECT_TRUE(Record().C_Bucket_Water);
    EXPECT_TRUE(items->itemListBtn[3]);
    EXPECT_TRUE(zoomCamera->ActiveSelf());
    ExpectVec(zoomCamera->LocalPosition(), {2.05f, 0, -1});
    EXPECT_EQ(Played(), (std::vector<std::string>{"SE/GetItem", "SE/PButton"}));
    // After Unload the flag has to come back from the saved game, which shows that the tap saved
    // it.
    SaveData::Unload();
    EXPECT_TRUE(Record().item_Bucket_Water);
}

TEST_F(FirstTierRules, RaftPutOnTheWaterBecomesTappableWithItsChildren) {
    host::Node* putRaft = Make("PutRaft");
    host::Node* deck = Make("RaftDeck", putRaft);
    // Parent and child both start untappable; a rule that changed the parent's layer alone would
    // leave the deck out of reach.
    host::SetLayerRecursively(putRaft, host::kNoTapLayer);
    items->PutRaft = putRaft;
    Record().item_Raft = true;
    Select(1);
    Tap("GetWater1");
    EXPECT_FALSE(Record().item_Raft);
    EXPECT_TRUE(Record().C_PutRaft);
    EXPECT_FALSE(items->itemListBtn[1]);
    EXPECT_EQ(putRaft->layer, host::kTapLayer);
    EXPECT_EQ(deck->layer, host::kTapLayer);
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/WaterSurfacing"});
    SaveData::Unload();
    EXPECT_TRUE(Record().C_PutRaft);
}

TEST_F(FirstTierRules, DoorwayOpensItsCameraOnlyOnceRoomZerosDoorIsUnlocked) {
    host::Node* doorway = Target("R5", 5);
    host::Node* camera = CloseUpCamera("Camera", doorway);
    auto* passage = camera->Add<SubCamera2>();
    passage->subcamera = &tier->N();
    h.engine.Frame();
    Release();
    EXPECT_FALSE(camera->ActiveSelf());
    EXPECT_TRUE(Played().empty());
    // Nothing else changes between the two releases, so this flag alone decides whether the
    // doorway opens.
    Record().C_R0DL = true;
    Release();
    EXPECT_TRUE(camera->ActiveSelf());
    EXPECT_FALSE(tier->N().ActiveSelf());
}

TEST_F(FirstTierRules, RaftTapRidesTheRaft) {
    host::Node* raftNode = Target("PutRaft", 5);
    auto* raft = raftNode->Add<Raft>();
    auto* ride = CloseUpCamera("Cam_Raft", raftNode)->Add<SubCamera2>();
    ride->subcamera = &tier->N();
    raft->subCamera = &ride->N();
    h.engine.Frame();
    Release();
    EXPECT_TRUE(ride->N().ActiveSelf());
    EXPECT_FALSE(tier->N().ActiveSelf());
}

}  // namespace
