/*
 * Checks how the item list puts a built world back into the state its record describes. A test
 * sets progress flags and starting layers after the world is built, and the first frame then
 * applies them. Flags set after that frame would come too late, so a new case needs a new world.
 * Several tests first put nodes on the layer opposite to the expected one, so that a node which
 * was never touched cannot pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/Layers.h"
#include "host/Math.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"
#include "inventory/ItemListFixture.h"

namespace {

using host::kDefaultLayer;
using host::kNoTapLayer;
using host::kTapLayer;

using ItemListRestoration = ItemListFixture;

// The node and its child "Part" both on the layer.
void ExpectSubtreeOn(const host::Node* node, int layer, const char* what) {
    // Looks at the node and one named child, which is enough to tell a change of the whole subtree
    // from a change of the node alone.
    EXPECT_EQ(node->layer, layer) << what;
    EXPECT_EQ(node->Child("Part")->layer, layer) << what << "/Part";
}

// The sign of a quaternion does not change the rotation, hence the absolute value. It also means
// that a turn of -180 degrees equals one of 180.
bool SameRotation(const host::Node* node, host::Vec3 euler) {
    return std::abs(glm::dot(node->LocalRotation(), host::QuatFromEuler(euler))) > 0.9999f;
}

TEST_F(ItemListRestoration, FreshGameMovesNothing) {
    h.engine.Frame();
    // Goes through all node fields by name, so a field added later is covered too. Item models are
    // left out because the display of held items governs them.
    for (auto& [name, slot] : NodeFieldsOf(*list)) {
        if (IsDisplayField(name)) continue;
        EXPECT_EQ((*slot)->layer, kDefaultLayer) << name;
    }
    EXPECT_EQ(h.engine.Tweens().Count(), 0u);
}

TEST_F(ItemListRestoration, TakenItemCannotBeTakenAgain) {
    // The progress flag and not the item flag closes the towel, so it stays closed after the towel
    // has been used up. The bucket serves as the control that must not change.
    Record().C_Towel = true;
    h.engine.Frame();
    ExpectSubtreeOn(list->Towel, kNoTapLayer, "Towel");
    ExpectSubtreeOn(list->Bucket, kDefaultLayer, "Bucket");
}

TEST_F(ItemListRestoration, OneGearPlacedIsTappableButTheHallStaysDarkAndNothingSpins) {
    Record().C_SetGear0 = true;
    // Both gears start closed to taps. The first then shows the effect of its flag and the second
    // that nothing spilled over.
    list->SetGear0->layer = kNoTapLayer;
    list->SetGear1->layer = kNoTapLayer;
    h.engine.Frame();
    EXPECT_EQ(list->SetGear0->layer, kDefaultLayer);
    EXPECT_EQ(list->SetGear1->layer, kNoTapLayer);
    EXPECT_TRUE(list->HallDark->ActiveSelf());
    EXPECT_EQ(h.engine.Tweens().Count(), 0u);
}

TEST_F(ItemListRestoration, BothGearsPlacedUncoverTheHallAndSpinTheFourGearNodesForever) {
    Record().C_SetGear0 = true;
    Record().C_SetGear1 = true;
    h.engine.Frame();
    const double start = h.engine.Time();  // the gears start turning in the first frame
    EXPECT_FALSE(list->HallDark->ActiveSelf());
    EXPECT_EQ(list->SetGear0->layer, kDefaultLayer);
    EXPECT_EQ(list->SetGear1->layer, kDefaultLayer);
    // A linear full turn in 2 s, restarted: a quarter turn at 0.5 s and again at 2.5 s.
    for (double until : {0.5, 2.5, 10.5}) {
        // Advance takes a duration, so the target is turned into the time still left. Counting
        // from the start each time keeps small overshoots from adding up. At 180 degrees a second,
        // 10.5 s is five full turns and a quarter, so the pose is the same as at 0.5 s.
        h.engine.Advance(start + until - h.engine.Time());
        // The sign matters at a quarter turn: SG2 and SetGear1 turn one way, SetGear0 and SG3 the
        // other.
        EXPECT_TRUE(SameRotation(list->SG2, {-90, 0, 0})) << until;
        EXPECT_TRUE(SameRotation(list->SetGear0, {90, 0, 0})) << until;
        EXPECT_TRUE(SameRotation(list->SG3, {90, 0, 0})) << until;
        EXPECT_TRUE(SameRotation(list->SetGear1, {-90, 0, 0})) << until;
    }
    // Half a second after the last quarter turn the gear stands at half a turn, which shows that
    // it moves on and is not resting in the quarter pose.
    h.engine.Advance(start + 11 - h.engine.Time());
    EXPECT_TRUE(SameRotation(list->SG2, {-180, 0, 0}));
}

struct DewaterCase {
    bool dewater, handleTaken;
    int handleLayer;
};

// The handle needs both conditions: water drained and handle not yet taken. The third case has
// both flags set, and there the taken handle wins and stays closed.
TEST_F(ItemListRestoration, DrainedWaterUncoversHandle0OnlyWhileItIsNotTaken) {
    const DewaterCase cases[] = {
        {false, false, kNoTapLayer},
        {true, false, kDefaultLayer},
        {true, true, kNoTapLayer},
    };
    for (const DewaterCase& c : cases) {
        SCOPED_TRACE(std::string("C_Dewater ") + (c.dewater ? "set" : "unset") + ", C_Handle0 " +
                     (c.handleTaken ? "set" : "unset"));
        while (h.engine.RootCount() > 0) h.engine.DestroyImmediate(h.engine.RootAt(0));
        // The old world is gone and the record is empty before the next build, so neither nodes
        // nor flags of one case reach another.
        SaveData::Instance().Delete();
        Build();
        Record().C_Dewater = c.dewater;
        Record().C_Handle0 = c.handleTaken;
        // The node and its part both start closed, so the middle case proves that the whole
        // subtree is opened.
        list->Handle0->layer = kNoTapLayer;
        list->Handle0->Child("Part")->layer = kNoTapLayer;
        h.engine.Frame();
        ExpectSubtreeOn(list->Handle0, c.handleLayer, "Handle0");
    }
}

TEST_F(ItemListRestoration, StruckBarrelLetsItsContentsBeTappedButNotItself) {
    Record().Barrels[1] = true;
    Record().Barrels[4] = true;
    // Everything starts closed, contents included, so an open content node can only come from its
    // own barrel's flag.
    for (host::Node* barrel : list->Barrels) host::SetLayerRecursively(barrel, kNoTapLayer);
    h.engine.Frame();
    for (int i = 0; i < 6; ++i) {
        const bool struck = i == 1 || i == 4;
        EXPECT_EQ(list->Barrels[i]->layer, kNoTapLayer) << i;
        EXPECT_EQ(list->Barrels[i]->Child("Contents")->layer, struck ? kDefaultLayer : kNoTapLayer)
            << i;
    }
}

TEST_F(ItemListRestoration, EachPlacedLadderPartComesBackByItself) {
    // Only the last element is set, so a mix-up of indices or one flag opening all three parts
    // would show.
    Record().C_SetLadder[2] = true;
    for (host::Node* ladder : list->SetLadder) ladder->layer = kNoTapLayer;
    h.engine.Frame();
    EXPECT_EQ(list->SetLadder[0]->layer, kNoTapLayer);
    EXPECT_EQ(list->SetLadder[1]->layer, kNoTapLayer);
    EXPECT_EQ(list->SetLadder[2]->layer, kDefaultLayer);
}

TEST_F(ItemListRestoration, RowsWithSeveralEffectsApplyEveryOne) {
    Record().C_R0DL = true;
    Record().C_FuseBox = true;
    Record().C_PourFlour = true;
    Record().C_PutRaft = true;
    Record().C_SetRotHandle = true;
    Record().Axe0 = true;
    // Hidden beforehand, so that finding it active shows the effect of the Axe0 flag.
    list->Axe1->SetActive(false);
    h.engine.Frame();
    ExpectSubtreeOn(list->R0DLock0, kNoTapLayer, "R0DLock0");
    ExpectSubtreeOn(list->R0DLock1, kNoTapLayer, "R0DLock1");
    ExpectSubtreeOn(list->a, kNoTapLayer, "a");
    EXPECT_TRUE(SameRotation(list->Room0Door, {0, -90, 0}));
    ExpectSubtreeOn(list->FuseBoxDoor, kNoTapLayer, "FuseBoxDoor");
    // One flag acts on two nodes here: the door node is closed to taps, while its parent carries
    // the turn.
    EXPECT_TRUE(SameRotation(list->FuseBoxDoor->Parent(), {-90, -120, 0}));
    EXPECT_EQ(list->PourFlour->LocalScale(), host::Vec3(0.6f, 0.6f, 0.65f));
    ExpectSubtreeOn(list->PourFlourCamera, kNoTapLayer, "PourFlourCamera");
    ExpectSubtreeOn(list->PutRaft, kTapLayer, "PutRaft");
    ExpectSubtreeOn(list->SetRot, kNoTapLayer, "SetRot");
    ExpectSubtreeOn(list->SetRotHandle, kDefaultLayer, "SetRotHandle");
    EXPECT_TRUE(list->Axe1->ActiveSelf());
}

// After the first frame the list must hold the very same objects as the fixture, not merely some
// that are not null.
TEST_F(ItemListRestoration, SharedButtonsAndEventSystemComeFromAwakeScript) {
    h.engine.Frame();
    EXPECT_EQ(list->backButton, back);
    EXPECT_EQ(list->leftButton, left);
    EXPECT_EQ(list->rightButton, right);
    EXPECT_EQ(list->eventsystem, events);
}

}  // namespace
