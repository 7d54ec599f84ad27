/*
 * Checks which pictures the hint button shows and what it writes to the save record. The sequence
 * tests need no scene; the others build a GuideScene, set flags in the shared SaveData instance,
 * drive the button and read the picture back. The name of the picture on show is itself state:
 * NextButton goes on from it, so tests set it directly. Flags must be set after the scene is
 * built, because its constructor unloads the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "guide/ChainState.h"
#include "guide/GuideScene.h"
#include "inventory/ItemListCameraController.h"

namespace {

using namespace guide_paths;

std::vector<std::string> Names(Step step) {
    // The sequence is kept in a variable so that begin and end come from the same object; the copy
    // into strings lets it be compared with the written lists.
    const auto sequence = HintButton::HintSequence(step);
    return {sequence.begin(), sequence.end()};
}

// The record read back from the save file, as after a restart.
SaveData& Reloaded() {
    // Without this, Instance could hand back the record still in memory, and a check on it would
    // not show that anything was saved.
    SaveData::Unload();
    return SaveData::Instance();
}

TEST(HintButtonTest, EverySequenceOpensOnTheChainsFirstPictureWithNamedPictures) {
    for (const ChainStep& row : ProgressionChain::Steps()) {
        SCOPED_TRACE(row.name);
        const auto names = Names(row.step);
        ASSERT_FALSE(names.empty());
        for (const auto& n : names) EXPECT_FALSE(n.empty());
        // EXIT is exempt from the rule on the first picture and is checked below for having
        // exactly one.
        if (row.step != Step::EXIT) {
            EXPECT_EQ(names.front(), row.firstPicture);
        }
    }
    EXPECT_EQ(Names(Step::EXIT).size(), 1u);
}

TEST(HintButtonTest, SequencesWithBorrowedPicturesWalkTheirOwnOrder) {
    // These lists are written out because they follow neither the step's name nor the picture
    // numbers: Ladder0 walks three wPush9 pictures before its own, and Number puts H0 and H1
    // between A1 and A3.
    const std::vector<std::pair<Step, std::vector<std::string>>> expected = {
        {Step::Number,
         {"wNumberA0", "wNumberA1", "wNumberH0", "wNumberH1", "wNumberA3", "wNumberH2"}},
        {Step::Ladder0, {"wPush9A0", "wPush9A3", "wPush9A6", "wLadder0A0"}},
        {Step::Ladder1, {"wPush9A0", "wPush9A3", "wPush9A4", "wLadder1A0"}},
        {Step::Color3, {"wPush9A3", "wPush9A5", "wColor3A0", "wColor3A1"}},
        {Step::Push4, {"wOrder5A2", "wPush4A0", "wLightingA1", "wPush4A1", "wPush4A3"}},
        {Step::Rotation,
         {"wSetRotHandleA0", "wSetRotHandleA1", "wRotationA0", "wRotationA1", "wOrder6A2",
          "wRotationA2"}},
    };
    for (const auto& [step, names] : expected) EXPECT_EQ(Names(step), names);
}

TEST(HintButtonTest, LockedHintOpensOnlyTheAdDialogAndChangesNothing) {
    GuideScene g;
    g.Click(kHintButton);
    EXPECT_TRUE(g.Shown(kHintDialog));
    EXPECT_FALSE(g.Shown(kHintViewer));
    EXPECT_TRUE(g.Shown(kMenu));
    // The flag is checked in memory and again after a reload, since a change could reach one and
    // not the other.
    EXPECT_FALSE(SaveData::Instance().H_Tongs);
    EXPECT_FALSE(Reloaded().H_Tongs);
}

TEST(HintButtonTest, UnlockedHintOpensTheViewerOnItsFirstPicture) {
    GuideScene g;
    SaveData::Instance().H_Tongs = true;
    // Starts on a later picture, so the wTongsA0 expected at the end cannot be a leftover.
    g.hint->HintImage->picture = "wTongsA2";
    // Opening the menu puts the latest hint's first picture back.
    g.At(kMenu)->SetActive(false);
    g.At(kMenu)->SetActive(true);
    g.Click(kHintButton);
    EXPECT_FALSE(g.Shown(kHintDialog));
    EXPECT_TRUE(g.Shown(kHintViewer));
    EXPECT_FALSE(g.Shown(kMenu));
    EXPECT_EQ(g.HintPicture(), "wTongsA0");
}

TEST(HintButtonTest, ActivationWithoutAnyHintLeavesThePictureAlone) {
    GuideScene g;
    // A name that belongs to no sequence makes any write to the picture visible.
    g.hint->HintImage->picture = "something";
    g.At(kMenu)->SetActive(false);
    g.At(kMenu)->SetActive(true);
    EXPECT_EQ(g.HintPicture(), "something");
}

TEST(HintButtonTest, FirstHintIsSavedAndNextCyclesThroughIt) {
    GuideScene g;
    g.hint->ChangeHint();
    EXPECT_EQ(g.HintPicture(), "wTongsA0");
    EXPECT_TRUE(Reloaded().H_Tongs);
    std::vector<std::string> seen;
    // The Tongs hint has three pictures, so the third press wraps: A0 to A1, A1 to A2, A2 back to
    // A0.
    for (int i = 0; i < 3; ++i) {
        g.hint->NextButton();
        seen.push_back(g.HintPicture());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"wTongsA1", "wTongsA2", "wTongsA0"}));
}

TEST(HintButtonTest, SharedPictureLeadsOnByTheLatestHintedStep) {
    struct Case {
        Step latest;
        const char* shown;
        const char* next;
    };
    // One picture can lead to different ones: wPush9A3 goes on to A6 for Ladder0, to A4 for
    // Ladder1 and to A5 for Color3. The last case wraps from the end of Ladder1's sequence to its
    // start.
    const Case cases[] = {
        {Step::Tongs, "wTongsA0", "wTongsA1"},   {Step::SmallRock, "wTongsA0", "wSmallRockA0"},
        {Step::Ladder0, "wPush9A3", "wPush9A6"}, {Step::Ladder1, "wPush9A3", "wPush9A4"},
        {Step::Color3, "wPush9A3", "wPush9A5"},  {Step::Ladder1, "wLadder1A0", "wPush9A0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ProgressionChain::Row(c.latest).name) + " " + c.shown);
        // A new scene for each case gives a fresh record; otherwise a later step flagged by one
        // case would still be the latest in the next.
        GuideScene g;
        SaveData::Instance().H_Tongs = true;
        // `hint` is a pointer to a member of SaveData, so the row itself selects the flag. Tongs
        // is flagged as well, and the later step must win over it.
        SaveData::Instance().*ProgressionChain::Row(c.latest).hint = true;
        g.hint->HintImage->picture = c.shown;
        g.hint->NextButton();
        EXPECT_EQ(g.HintPicture(), c.next);
    }
}

TEST(HintButtonTest, NextChangesNothingWithoutHintOrForAPictureOutsideTheSequence) {
    GuideScene g;
    g.hint->HintImage->picture = "wTongsA0";
    g.hint->NextButton();
    EXPECT_EQ(g.HintPicture(), "wTongsA0");
    SaveData::Instance().H_Tongs = true;
    // A hint is unlocked now, but wBarA0 is not in the Tongs sequence, so there is no place to go
    // on from.
    g.hint->HintImage->picture = "wBarA0";
    g.hint->NextButton();
    EXPECT_EQ(g.HintPicture(), "wBarA0");
}

TEST(HintButtonTest, ExitHintHidesNextAndNextKeepsToTheLatestOtherHint) {
    GuideScene g;
    SaveData& s = SaveData::Instance();
    DoneBefore(s, Step::EXIT);
    s.H_Mesh = true;
    g.Click(kHintButton);
    EXPECT_FALSE(g.Shown(kHintNext));
    g.hint->ChangeHint();
    EXPECT_TRUE(s.H_EXIT);
    const std::string exitPicture = g.HintPicture();
    EXPECT_EQ(exitPicture, "wEXITA0");
    // Leaving EXIT out, the latest hint is Mesh. wEXITA0 is not in its sequence, so the press
    // changes nothing, while wMeshA0 below goes on to wMeshA1.
    g.hint->NextButton();
    EXPECT_EQ(g.HintPicture(), exitPicture);
    g.hint->HintImage->picture = "wMeshA0";
    g.hint->NextButton();
    EXPECT_EQ(g.HintPicture(), "wMeshA1");
    // The next step's hint can be paged again.
    s.C_EXIT = true;
    g.Click(kHintButton);
    // Shown would also need the viewer around the button to be open. The step now current has no
    // hint unlocked, so the button's own flag is what counts.
    EXPECT_TRUE(g.At(kHintNext)->ActiveSelf());
}

TEST(HintButtonTest, AxeHintRevealsTheAxe) {
    GuideScene g;
    ItemListCameraController list;
    host::Node* axe1 = g.engine.CreateNode("Axe1");
    axe1->SetActive(false);
    list.Axe1 = axe1;
    ItemListCameraController::instance = &list;
    DoneBefore(SaveData::Instance(), Step::Axe);
    g.hint->ChangeHint();
    // The global pointer refers to a local object, so it is cleared as soon as the call is over
    // and cannot outlive `list`.
    ItemListCameraController::instance = nullptr;
    EXPECT_EQ(g.HintPicture(), "wAxeA0");
    EXPECT_TRUE(axe1->ActiveSelf());
    SaveData& saved = Reloaded();
    EXPECT_TRUE(saved.H_Axe);
    EXPECT_TRUE(saved.Axe0);
}

TEST(HintButtonTest, ChangeHintAfterTheLastHintOnlySaves) {
    GuideScene g;
    SaveData& s = SaveData::Instance();
    DoneBefore(s, Step::Rotation);
    s.H_Rotation = true;
    g.hint->HintImage->picture = "wRotationA1";
    g.hint->ChangeHint();
    EXPECT_EQ(g.HintPicture(), "wRotationA1");
    SaveData& saved = Reloaded();
    EXPECT_TRUE(saved.H_Rotation);
    // DoneBefore set this flag on the record in memory, so finding it after the reload shows that
    // ChangeHint saved even with no hint left to give.
    EXPECT_TRUE(saved.C_SetRotHandle);
}

}  // namespace
