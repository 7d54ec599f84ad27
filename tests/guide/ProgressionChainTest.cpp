/*
 * Checks the chain's rules on plain SaveData values, without a scene: which step is current, which
 * one the next hint or answer goes to, which was given last, and whether the answer may be opened.
 * A table of records runs through the hint rules, and separate tests cover the answer flags, a
 * search that leaves a step out, and the match between step names and record fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/SaveData.h"
#include "guide/ChainState.h"
#include "guide/ProgressionChain.h"

namespace {

using Chain = ProgressionChain;

void HintsUpTo(SaveData& s, Step last) {
    for (const ChainStep& row : Chain::Steps())
        if (row.step <= last) s.*row.hint = true;
}

// `setup` changes a new record, and the remaining fields are what the four rules must return for
// it. An empty `hintTarget` means no hint is left to give, an empty `latestHinted` that none was
// given.
struct ChainCase {
    const char* what;
    std::function<void(SaveData&)> setup;
    Step current;
    std::optional<Step> hintTarget;
    std::optional<Step> latestHinted;
    bool answerAvailable;
};

// The expected values follow three rules. The current step is the first one not done, the hint
// target is the first step from there on without a hint, and the answer is available when the
// current step has its hint. With hints up to Lighting and nothing done, Tongs is current, ABCD is
// the target and the answer is available.
const ChainCase kCases[] = {
    {"new record", [](SaveData&) {}, Step::Tongs, Step::Tongs, std::nullopt, false},
    {"hint of the unfinished first step", [](SaveData& s) { s.H_Tongs = true; }, Step::Tongs,
     Step::SmallRock, Step::Tongs, true},
    {"a later step done out of order", [](SaveData& s) { s.C_SmallRock = true; }, Step::Tongs,
     Step::Tongs, std::nullopt, false},
    {"out of order, then the first step too", [](SaveData& s) { s.C_SmallRock = s.C_Tongs = true; },
     Step::Towel, Step::Towel, std::nullopt, false},
    {"one gear placed",
     [](SaveData& s) {
         DoneBefore(s, Step::SetGears);
         s.C_SetGear0 = true;
     },
     Step::SetGears, Step::SetGears, std::nullopt, false},
    {"five barrels struck",
     [](SaveData& s) {
         DoneBefore(s, Step::Barrels);
         // One barrel of six is missing, which is enough to keep the step current.
         s.Barrels = {true, true, true, true, true, false};
     },
     Step::Barrels, Step::Barrels, std::nullopt, false},
    {"two ladders placed",
     [](SaveData& s) {
         DoneBefore(s, Step::SetLadder);
         // The gap is in the middle, so a check of the first or last ladder alone would not notice
         // it.
         s.C_SetLadder = {true, false, true};
     },
     Step::SetLadder, Step::SetLadder, std::nullopt, false},
    {"everything up to the handles done", [](SaveData& s) { DoneBefore(s, Step::Rotation); },
     Step::Rotation, Step::Rotation, std::nullopt, false},
    {"the last hint unlocked",
     [](SaveData& s) {
         DoneBefore(s, Step::Rotation);
         s.H_Rotation = true;
     },
     Step::Rotation, std::nullopt, Step::Rotation, true},
    {"hint of the mesh step while unfinished",
     [](SaveData& s) {
         DoneBefore(s, Step::Mesh);
         s.H_Mesh = true;
     },
     Step::Mesh, Step::EXIT, Step::Mesh, true},
    {"hint of the mesh step, then the mesh cut",
     [](SaveData& s) {
         DoneBefore(s, Step::Mesh);
         // Cutting the mesh makes EXIT current, and EXIT has no hint yet, so the answer is closed
         // again although Mesh remains the latest hint.
         s.H_Mesh = s.C_Mesh = true;
     },
     Step::EXIT, Step::EXIT, Step::Mesh, false},
    {"hints 1 to 40, nothing done", [](SaveData& s) { HintsUpTo(s, Step::Lighting); }, Step::Tongs,
     Step::ABCD, Step::Lighting, true},
    {"hints 1 to 40, all of them done",
     [](SaveData& s) {
         DoneBefore(s, Step::ABCD);
         HintsUpTo(s, Step::Lighting);
     },
     Step::ABCD, Step::ABCD, Step::Lighting, false},
};

TEST(ProgressionChainTest, RulesFollowTheRecordInEveryEdgeCase) {
    for (const ChainCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case has a local record of its own, so no flag carries over from one to the next.
        SaveData s;
        c.setup(s);
        EXPECT_EQ(Chain::CurrentStep(s), c.current);
        EXPECT_EQ(Chain::HintTarget(s), c.hintTarget);
        EXPECT_EQ(Chain::LatestHinted(s), c.latestHinted);
        EXPECT_EQ(Chain::AnswerAvailable(s), c.answerAvailable);
    }
}

TEST(ProgressionChainTest, AnswerRulesUseTheAnswerFlags) {
    SaveData s;
    EXPECT_EQ(Chain::AnswerTarget(s), Step::Tongs);
    EXPECT_EQ(Chain::LatestAnswered(s), std::nullopt);
    // Door1 lies further along the chain. The target is still SmallRock, the first step without an
    // answer, while the latest answer is Door1's.
    s.A_Tongs = s.A_Door1 = true;
    EXPECT_EQ(Chain::AnswerTarget(s), Step::SmallRock);
    EXPECT_EQ(Chain::LatestAnswered(s), Step::Door1);
    EXPECT_EQ(Chain::LatestHinted(s), std::nullopt);
    // Earlier steps without an answer no longer count once they are done; only Rotation is left,
    // and its answer is given next.
    DoneBefore(s, Step::Rotation);
    s.A_Rotation = true;
    EXPECT_EQ(Chain::AnswerTarget(s), std::nullopt);
}

TEST(ProgressionChainTest, LatestHintedCanLeaveExitOut) {
    SaveData s;
    s.H_Mesh = s.H_EXIT = true;
    EXPECT_EQ(Chain::LatestHinted(s), Step::EXIT);
    // The second argument names a step to pass over, so the search falls back to Mesh, and to
    // nothing once that flag is cleared.
    EXPECT_EQ(Chain::LatestHinted(s, Step::EXIT), Step::Mesh);
    s.H_Mesh = false;
    EXPECT_EQ(Chain::LatestHinted(s, Step::EXIT), std::nullopt);
}

TEST(ProgressionChainTest, EveryStepIsNamedByItsFlagsInChainOrder) {
    const auto steps = Chain::Steps();
    ASSERT_EQ(steps.size(), static_cast<size_t>(kStepCount));
    for (int i = 0; i < kStepCount; ++i) {
        const ChainStep& row = steps[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.step), i);
        SaveData s;
        // The flag is set by name and read through the row's pointer, so a row that points to
        // another step's flag fails here.
        ASSERT_TRUE(s.SetField(std::string("H_") + row.name, "true"));
        EXPECT_TRUE(s.*row.hint);
        ASSERT_TRUE(s.SetField(std::string("A_") + row.name, "true"));
        EXPECT_TRUE(s.*row.answer);
        // Where the record takes no "C_" field of this name, nothing has been set and the step
        // must count as not done. Where it does, that one flag must be enough.
        const bool hasFlag = s.SetField(std::string("C_") + row.name, "true");
        EXPECT_EQ(Chain::IsDone(row.step, s), hasFlag) << "done condition of " << row.name;
    }
}

}  // namespace
