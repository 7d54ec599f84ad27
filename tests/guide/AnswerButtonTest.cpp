/*
 * Drives the guide's answer button and viewer through a GuideScene and compares what they show
 * with fixed tables. WalkAnswer puts the save record on a step, opens the answer, unlocks it and
 * pages through it, while Seen turns each state into a View that can be compared and printed. The
 * remaining tests check the marker data by itself, when the button is enabled, and the locked,
 * unlocked and last-answer cases. SaveData is one shared instance, so a test sets its flags there
 * before the click or call that has to see them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "guide/ChainState.h"
#include "guide/GuideScene.h"
#include "guide/GuideShot.h"

namespace {

using namespace guide_paths;

// Unloads the record before fetching it again, so the caller reads what was stored and not a flag
// that was only set in memory.
SaveData& Reloaded() {
    SaveData::Unload();
    return SaveData::Instance();
}

// What the viewer shows: the picture and, when shown, the marker's rectangle.
struct View {
    std::string picture;
    std::optional<MarkerRect> marker;
};

// EXPECT_EQ needs this for views and vectors of views. The numbers are compared exactly, so a
// marker that is off by a fraction counts as different.
bool operator==(const View& a, const View& b) {
    if (a.picture != b.picture || a.marker.has_value() != b.marker.has_value()) return false;
    // Both sides agree on having a marker by now, so a missing one in a means that b has none
    // either and neither is dereferenced below.
    if (!a.marker) return true;
    return a.marker->width == b.marker->width && a.marker->height == b.marker->height &&
           a.marker->x == b.marker->x && a.marker->y == b.marker->y;
}

// Lets a failed comparison print readable views, such as "wTongsA0 200x400 at (169, -30)" or
// "wOrderA2 no marker".
std::ostream& operator<<(std::ostream& o, const View& v) {
    o << v.picture;
    if (v.marker)
        o << " " << v.marker->width << "x" << v.marker->height << " at (" << v.marker->x << ", "
          << v.marker->y << ")";
    else
        o << " no marker";
    return o;
}

// Size and position are read only while the marker is shown. A hidden marker therefore equals
// `none` in the tables, whatever rectangle it had on an earlier picture.
View Seen(const GuideScene& g) {
    View v{g.AnswerPicture(), std::nullopt};
    if (g.MarkerShown()) {
        const auto size = g.MarkerSize();
        const auto pos = g.MarkerPos();
        v.marker = MarkerRect{size.x, size.y, pos.x, pos.y};
    }
    return v;
}

// The answer flow of a player stuck on `step`: the answer button places the marker, the reward
// unlocks the answer, then NEXT walks the whole sequence and back to its first picture.
std::vector<View> WalkAnswer(GuideScene& g, Step step) {
    // The record has to be on the step before the click, because the click places that step's
    // marker. ChangeAnswer is then called directly in place of the ad's reward.
    DoneBefore(SaveData::Instance(), step);
    g.Click(kAnswerButton);
    g.answer->ChangeAnswer();
    std::vector<View> seen{Seen(g)};
    // A sequence of n pictures gives n + 1 views: the opening one and one for each press. Tongs
    // has three, so the views are wTongsA0, wTongsA1, wTongsA2 and wTongsA0 again.
    for (size_t i = 0; i < AnswerButton::AnswerSequence(step).size(); ++i) {
        g.answer->NextButton();
        seen.push_back(Seen(g));
    }
    return seen;
}

// Takes the size first and then the position, in the field order of MarkerRect; swapping the pairs
// would still compile.
constexpr MarkerRect R(float w, float h, float x, float y) {
    return {w, h, x, y};
}
const std::nullopt_t none = std::nullopt;

// The expected views of one step in paging order, without the return to the first picture, which
// the test appends itself.
struct TellingRow {
    Step step;
    std::vector<View> pictures;
};

// The marker depends on the step as well as the picture. Ladder0 and Ladder1 both show wPush9A3,
// but its marker is at x = 175 in one and at x = -175 in the other, so a lookup by picture name
// alone would fail here.
const TellingRow kTellingRows[] = {
    {Step::Tongs,
     {{"wTongsA0", R(200, 400, 169, -30)},
      {"wTongsA1", R(256, 256, -129, -141)},
      {"wTongsA2", R(450, 200, 0, 77)}}},
    {Step::Coin0, {{"wBucketA0", R(256, 256, -118, 86)}, {"wCoin0A0", R(128, 128, -20, -20)}}},
    {Step::Order,
     {{"wOrderA0", R(256, 128, 129, -60)},
      {"wOrderA1", R(256, 256, -94, 55)},
      {"wOrderA2", none},
      {"wOrderA3", R(256, 128, -140, -100)},
      {"wOrderA4", none},
      {"wOrderA5", none}}},
    {Step::R5DL,
     {{"wR5DLA0", R(200, 350, 0, 10)},
      {"wR5DLA1", R(128, 100, -107, -214)},
      {"wR5DLA2", R(350, 128, -5, -31)}}},
    {Step::EXIT, {{"wEXITA0", none}, {"wEXITA1", none}}},
    {Step::Ladder0,
     {{"wPush9A0", R(256, 300, -149, -17)},
      {"wPush9A3", R(200, 350, 175, 70)},
      {"wPush9A6", R(150, 150, -10, -60)},
      {"wLadder0A0", R(128, 256, -98, -31)}}},
    {Step::Ladder1,
     {{"wPush9A0", R(256, 300, -149, -17)},
      {"wPush9A3", R(200, 350, -175, 70)},
      {"wPush9A4", R(150, 150, -5, -86)},
      {"wLadder1A0", R(128, 128, -36, -34)}}},
    {Step::Barrels,
     {{"wSetLightBulbA0", none},
      {"wBarrelsA0", R(450, 256, 0, -93)},
      {"wBarrelsA1", none},
      {"wBarrelsA2", R(600, 256, 0, -5)},
      {"wBarrelsA3", none}}},
    {Step::Color3,
     {{"wPush9A3", R(300, 400, 10, 65)},
      {"wPush9A5", R(128, 128, 10, -110)},
      {"wColor3A0", none},
      {"wColor3A1", none},
      {"wColor3A2", R(650, 200, 0, -75)},
      {"wColor3A3", R(400, 150, 0, -165)},
      {"wColor3A4", none}}},
    {Step::Rotation,
     {{"wSetRotHandleA0", R(256, 256, -18, 49)},
      {"wSetRotHandleA1", none},
      {"wRotationA0", none},
      {"wRotationA1", none},
      {"wOrder6A2", R(128, 128, 198, 36)},
      {"wRotationA2", none},
      {"wRotationA3", none}}},
};

TEST(AnswerButtonTest, TellingRowsPlaceTheMarkerOnEveryPictureOfTheirStep) {
    for (const TellingRow& row : kTellingRows) {
        SCOPED_TRACE(ProgressionChain::Row(row.step).name);
        GuideScene g;
        std::vector<View> expected = row.pictures;
        expected.push_back(row.pictures.front());  // NEXT on the last shows the first again
        // EXIT and Barrels open with the marker hidden; the others with the first picture's.
        EXPECT_EQ(WalkAnswer(g, row.step), expected);
    }
}

// Every marker the viewer places lies on its picture, and the shots are aimed for each of them.
TEST(AnswerButtonTest, EverySequenceOpensOnTheChainsFirstPictureAndPlacesItsMarkers) {
    // Counts each marked picture once per step, so a picture that is marked in two steps counts
    // twice.
    size_t placements = 0;
    for (const ChainStep& row : ProgressionChain::Steps()) {
        SCOPED_TRACE(row.name);
        const auto sequence = AnswerButton::AnswerSequence(row.step);
        ASSERT_FALSE(sequence.empty());
        // The chain names its first picture separately from the answer sequence; the two must be
        // changed together.
        EXPECT_EQ(sequence.front().picture, row.firstPicture);
        for (const AnswerPicture& p : sequence) {
            EXPECT_FALSE(p.picture.empty());
            if (!p.marker) continue;
            ++placements;
            EXPECT_GE(p.marker->width, 128);
            EXPECT_LE(p.marker->width, 650);
            EXPECT_GE(p.marker->height, 100);
            EXPECT_LE(p.marker->height, 500);
            // On the 1000 x 750 picture; the fitted ones lie where the picture shows their thing.
            EXPECT_LE(std::abs(p.marker->x) + p.marker->width / 2, 500);
            // The position is the marker's centre measured from the picture's centre, so the
            // offset plus half the size may reach at most half the picture. For R(200, 350, -175,
            // 70) that is 70 + 175 = 245 of 375 in height and 175 + 100 = 275 of 500 in width.
            EXPECT_LE(std::abs(p.marker->y) + p.marker->height / 2, 375);
        }
    }
    // Without this, the equality below would also hold if both sides were empty.
    EXPECT_GT(placements, 0u);
    EXPECT_EQ(placements, MarkerPlacements().size());
}

TEST(AnswerButtonTest, ShareOfTheFirstPictureIsMarkedPerStep) {
    // The game fixes the marker of "wTongsA0" in Tongs and SmallRock; in WornKey and Door1 it
    // marks another thing on the same picture, so it lies elsewhere.
    const MarkerRect fixed = R(200, 400, 169, -30);
    for (Step step : {Step::Tongs, Step::SmallRock, Step::WornKey, Step::Door1}) {
        SCOPED_TRACE(ProgressionChain::Row(step).name);
        const bool own = step == Step::WornKey || step == Step::Door1;
        // For the two steps with their own marker the expected rectangle comes from the sequence
        // itself, so the equality below only shows that the viewer follows the data. The EXPECT_NE
        // is what proves that the marker lies elsewhere.
        const MarkerRect expected =
            own ? *AnswerButton::AnswerSequence(step).front().marker : fixed;
        GuideScene g;
        // Copies the view, since the vector that WalkAnswer returns is gone at the end of this
        // statement.
        const View first = WalkAnswer(g, step).front();
        EXPECT_EQ(first, (View{"wTongsA0", expected}));
        if (own) {
            EXPECT_NE(first, (View{"wTongsA0", fixed}));
        }
    }
}

TEST(AnswerButtonTest, AnswerButtonIsEnabledOnlyWhileAnUnlockedHintIsUnfinished) {
    GuideScene g;
    // Runs a frame before reading the button, so that a flag set since the last call has had an
    // update in which to take effect.
    auto enabled = [&] {
        g.engine.Frame();
        return g.answer->answerButton->interactable;
    };
    EXPECT_FALSE(enabled());
    SaveData::Instance().H_Tongs = true;
    EXPECT_TRUE(enabled());
    SaveData::Instance().C_Tongs = true;
    EXPECT_FALSE(enabled());
}

TEST(AnswerButtonTest, LockedAnswerOpensOnlyTheAdDialogWithTheMarkerPlaced) {
    GuideScene g;
    SaveData::Instance().H_Tongs = true;
    g.Click(kAnswerButton);
    EXPECT_TRUE(g.Shown(kAnswerDialog));
    EXPECT_FALSE(g.Shown(kAnswerViewer));
    EXPECT_TRUE(g.Shown(kMenu));
    // The marker is placed by the click, before the ad is watched, and the same size and position
    // are kept in the Size and Pos fields, with z = 0.
    EXPECT_TRUE(g.MarkerShown());
    EXPECT_EQ(g.MarkerSize(), host::Vec2(200, 400));
    EXPECT_EQ(g.MarkerPos(), host::Vec2(169, -30));
    EXPECT_EQ(g.answer->Size, host::Vec2(200, 400));
    EXPECT_EQ(g.answer->Pos, host::Vec3(169, -30, 0));
    // Opening the dialog alone must not unlock the answer, in the stored record either.
    EXPECT_FALSE(Reloaded().A_Tongs);
}

TEST(AnswerButtonTest, UnlockedAnswerOpensTheViewerDirectly) {
    GuideScene g;
    SaveData::Instance().A_Tongs = true;
    // The menu is switched off and on after the flag is set, so anything that runs on enabling it
    // already finds A_Tongs true.
    g.At(kMenu)->SetActive(false);
    g.At(kMenu)->SetActive(true);
    g.Click(kAnswerButton);
    EXPECT_FALSE(g.Shown(kAnswerDialog));
    EXPECT_TRUE(g.Shown(kAnswerViewer));
    EXPECT_FALSE(g.Shown(kMenu));
    EXPECT_EQ(Seen(g), (View{"wTongsA0", R(200, 400, 169, -30)}));
}

TEST(AnswerButtonTest, NextLeavesAPictureOutsideTheSequenceAlone) {
    GuideScene g;
    SaveData::Instance().A_Tongs = true;
    g.Click(kAnswerButton);
    // Puts up a picture that is not in the Tongs sequence. NEXT finds no successor for it and must
    // leave both the picture and the marker of wTongsA0 as they are.
    g.answer->AnswerImage->picture = "wBarA0";
    g.answer->NextButton();
    EXPECT_EQ(Seen(g), (View{"wBarA0", R(200, 400, 169, -30)}));
    // The second case: the picture is in the sequence again, but the answer is locked. With the
    // flag set, NEXT would go on to wTongsA1.
    SaveData::Instance().A_Tongs = false;
    g.answer->AnswerImage->picture = "wTongsA0";
    g.answer->NextButton();
    EXPECT_EQ(g.AnswerPicture(), "wTongsA0");
}

TEST(AnswerButtonTest, ChangeAnswerAfterTheLastAnswerOnlySaves) {
    GuideScene g;
    SaveData& s = SaveData::Instance();
    DoneBefore(s, Step::Rotation);
    s.A_Rotation = true;
    // A picture from the middle of the sequence, so that a jump to the first picture or a step to
    // the next would both be noticed.
    g.answer->AnswerImage->picture = "wRotationA2";
    g.answer->ChangeAnswer();
    EXPECT_EQ(g.AnswerPicture(), "wRotationA2");
    // DoneBefore set this flag and the test makes no save call of its own, so finding it after the
    // reload shows that ChangeAnswer saved the record.
    EXPECT_TRUE(Reloaded().C_SetRotHandle);
}

}  // namespace
