/*
 * Works out which step the player is at and which hint or answer comes next, by scanning one
 * constant table with a row per step. Each row carries a test for being done and pointers to its
 * hint and answer flags, so a query is a condition handed to First or Last: forward scans find the
 * next step to work on or unlock, backward scans the furthest one unlocked. The save record is
 * passed in and only read. Row order matters twice, as the order of the scans and as the index
 * that Row uses.
 */
#include "guide/ProgressionChain.h"

#include <algorithm>
#include <iterator>

#include "core/SaveData.h"

namespace {

// Turns a flag of the record into a plain function, since ChainStep::done is a function pointer
// and a lambda that captured the flag could not convert to one. As a template argument, each flag
// gets its own function with that signature.
template <bool SaveData::*flag>
bool Flag(const SaveData& s) {
    return s.*flag;
}

// Stops at the first false flag. An empty span counts as all true, so a step tested this way needs
// at least one flag to start out as not done.
bool AllTrue(std::span<const bool> flags) {
    return std::all_of(flags.begin(), flags.end(), [](bool b) { return b; });
}

// This step is recorded in two flags instead of one, and a single gear in place still leaves it
// not done.
bool SetGearsDone(const SaveData& s) {
    return s.C_SetGear0 && s.C_SetGear1;
}
// The whole array has to be true, so a single false entry keeps the step not done.
bool BarrelsDone(const SaveData& s) {
    return AllTrue(s.Barrels);
}
// The step is over when the last false entry of C_SetLadder turns true, in whatever order they are
// set.
bool SetLadderDone(const SaveData& s) {
    return AllTrue(s.C_SetLadder);
}
// Solving the rotation lock plays the game clear and records nothing.
bool Never(const SaveData&) {
    // CurrentStep leans on this: the last row is never done, so its scan has a row to stop at even
    // with every other step finished.
    return false;
}

// clang-format off
const ChainStep kChain[] = {
    {Step::Tongs, "Tongs", Flag<&SaveData::C_Tongs>, &SaveData::H_Tongs, &SaveData::A_Tongs, "wTongsA0"},
    {Step::SmallRock, "SmallRock", Flag<&SaveData::C_SmallRock>, &SaveData::H_SmallRock, &SaveData::A_SmallRock, "wTongsA0"},
    {Step::Towel, "Towel", Flag<&SaveData::C_Towel>, &SaveData::H_Towel, &SaveData::A_Towel, "wSmallRockA0"},
    {Step::Bucket, "Bucket", Flag<&SaveData::C_Bucket>, &SaveData::H_Bucket, &SaveData::A_Bucket, "wBucketA0"},
    {Step::Coin0, "Coin0", Flag<&SaveData::C_Coin0>, &SaveData::H_Coin0, &SaveData::A_Coin0, "wBucketA0"},
    {Step::WornKey, "WornKey", Flag<&SaveData::C_WornKey>, &SaveData::H_WornKey, &SaveData::A_WornKey, "wTongsA0"},
    {Step::Door1, "Door1", Flag<&SaveData::C_Door1>, &SaveData::H_Door1, &SaveData::A_Door1, "wTongsA0"},
    {Step::HammerWood, "HammerWood", Flag<&SaveData::C_HammerWood>, &SaveData::H_HammerWood, &SaveData::A_HammerWood, "wHammerWoodA0"},
    {Step::Coin1, "Coin1", Flag<&SaveData::C_Coin1>, &SaveData::H_Coin1, &SaveData::A_Coin1, "wHammerWoodA1"},
    {Step::Order, "Order", Flag<&SaveData::C_Order>, &SaveData::H_Order, &SaveData::A_Order, "wOrderA0"},
    {Step::Push, "Push", Flag<&SaveData::C_Push>, &SaveData::H_Push, &SaveData::A_Push, "wOrderA3"},
    {Step::Towel_Water, "Towel_Water", Flag<&SaveData::C_Towel_Water>, &SaveData::H_Towel_Water, &SaveData::A_Towel_Water, "wPushA1"},
    {Step::Bucket_Water, "Bucket_Water", Flag<&SaveData::C_Bucket_Water>, &SaveData::H_Bucket_Water, &SaveData::A_Bucket_Water, "wPushA1"},
    {Step::NFLid, "NFLid", Flag<&SaveData::C_NFLid>, &SaveData::H_NFLid, &SaveData::A_NFLid, "wNFLidA0"},
    {Step::NFBucket, "NFBucket", Flag<&SaveData::C_NFBucket>, &SaveData::H_NFBucket, &SaveData::A_NFBucket, "wNFLidA0"},
    {Step::NFHint, "NFHint", Flag<&SaveData::C_NFHint>, &SaveData::H_NFHint, &SaveData::A_NFHint, "wNFHintA0"},
    {Step::NumberF, "NumberF", Flag<&SaveData::C_NumberF>, &SaveData::H_NumberF, &SaveData::A_NumberF, "wNumberFA0"},
    {Step::Bridge, "Bridge", Flag<&SaveData::C_Bridge>, &SaveData::H_Bridge, &SaveData::A_Bridge, "wPushA1"},
    {Step::Coin2, "Coin2", Flag<&SaveData::C_Coin2>, &SaveData::H_Coin2, &SaveData::A_Coin2, "wCoin2A0"},
    {Step::CoinBox, "CoinBox", Flag<&SaveData::C_CoinBox>, &SaveData::H_CoinBox, &SaveData::A_CoinBox, "wCoinBoxA0"},
    {Step::Snake, "Snake", Flag<&SaveData::C_Snake>, &SaveData::H_Snake, &SaveData::A_Snake, "wSnakeA0"},
    {Step::R0DL, "R0DL", Flag<&SaveData::C_R0DL>, &SaveData::H_R0DL, &SaveData::A_R0DL, "wR0DLA0"},
    {Step::R5DL, "R5DL", Flag<&SaveData::C_R5DL>, &SaveData::H_R5DL, &SaveData::A_R5DL, "wR5DLA0"},
    {Step::Bar, "Bar", Flag<&SaveData::C_Bar>, &SaveData::H_Bar, &SaveData::A_Bar, "wBarA0"},
    {Step::BB0, "BB0", Flag<&SaveData::C_BB0>, &SaveData::H_BB0, &SaveData::A_BB0, "wBarA0"},
    {Step::Color, "Color", Flag<&SaveData::C_Color>, &SaveData::H_Color, &SaveData::A_Color, "wCoin2A2"},
    {Step::Door3, "Door3", Flag<&SaveData::C_Door3>, &SaveData::H_Door3, &SaveData::A_Door3, "wDoor3A0"},
    {Step::Axe, "Axe", Flag<&SaveData::C_Axe>, &SaveData::H_Axe, &SaveData::A_Axe, "wAxeA0"},
    {Step::PourFlour, "PourFlour", Flag<&SaveData::C_PourFlour>, &SaveData::H_PourFlour, &SaveData::A_PourFlour, "wPourFlourA0"},
    {Step::Position, "Position", Flag<&SaveData::C_Position>, &SaveData::H_Position, &SaveData::A_Position, "wPositionA0"},
    {Step::Mesh, "Mesh", Flag<&SaveData::C_Mesh>, &SaveData::H_Mesh, &SaveData::A_Mesh, "wMeshA0"},
    {Step::EXIT, "EXIT", Flag<&SaveData::C_EXIT>, &SaveData::H_EXIT, &SaveData::A_EXIT, "wEXITA0"},
    {Step::CI, "CI", Flag<&SaveData::C_CI>, &SaveData::H_CI, &SaveData::A_CI, "wCIA0"},
    {Step::Number, "Number", Flag<&SaveData::C_Number>, &SaveData::H_Number, &SaveData::A_Number, "wNumberA0"},
    {Step::Order5, "Order5", Flag<&SaveData::C_Order5>, &SaveData::H_Order5, &SaveData::A_Order5, "wOrder5A0"},
    {Step::LanternDoor, "LanternDoor", Flag<&SaveData::C_LanternDoor>, &SaveData::H_LanternDoor, &SaveData::A_LanternDoor, "wPositionA3"},
    {Step::Lantern, "Lantern", Flag<&SaveData::C_Lantern>, &SaveData::H_Lantern, &SaveData::A_Lantern, "wLanternA0"},
    {Step::WoodenWall, "WoodenWall", Flag<&SaveData::C_WoodenWall>, &SaveData::H_WoodenWall, &SaveData::A_WoodenWall, "wWoodenWallA0"},
    {Step::PutRaft, "PutRaft", Flag<&SaveData::C_PutRaft>, &SaveData::H_PutRaft, &SaveData::A_PutRaft, "wPutRaftA0"},
    {Step::Lighting, "Lighting", Flag<&SaveData::C_Lighting>, &SaveData::H_Lighting, &SaveData::A_Lighting, "wLightingA0"},
    {Step::ABCD, "ABCD", Flag<&SaveData::C_ABCD>, &SaveData::H_ABCD, &SaveData::A_ABCD, "wABCDA0"},
    {Step::Push4, "Push4", Flag<&SaveData::C_Push4>, &SaveData::H_Push4, &SaveData::A_Push4, "wOrder5A2"},
    {Step::PDoor, "PDoor", Flag<&SaveData::C_PDoor>, &SaveData::H_PDoor, &SaveData::A_PDoor, "wCIA2"},
    {Step::Gear0, "Gear0", Flag<&SaveData::C_Gear0>, &SaveData::H_Gear0, &SaveData::A_Gear0, "wGear0A0"},
    {Step::Color2, "Color2", Flag<&SaveData::C_Color2>, &SaveData::H_Color2, &SaveData::A_Color2, "wGear0A0"},
    {Step::SetGears, "SetGears", SetGearsDone, &SaveData::H_SetGears, &SaveData::A_SetGears, "wGear0A0"},
    {Step::PlasticPanel, "PlasticPanel", Flag<&SaveData::C_PlasticPanel>, &SaveData::H_PlasticPanel, &SaveData::A_PlasticPanel, "wPlasticPanelA0"},
    {Step::SetPlasticPanel, "SetPlasticPanel", Flag<&SaveData::C_SetPlasticPanel>, &SaveData::H_SetPlasticPanel, &SaveData::A_SetPlasticPanel, "wPlasticPanelA0"},
    {Step::Number2, "Number2", Flag<&SaveData::C_Number2>, &SaveData::H_Number2, &SaveData::A_Number2, "wColor2A2"},
    {Step::ButtonLid, "ButtonLid", Flag<&SaveData::C_ButtonLid>, &SaveData::H_ButtonLid, &SaveData::A_ButtonLid, "wButtonLidA0"},
    {Step::Dewater, "Dewater", Flag<&SaveData::C_Dewater>, &SaveData::H_Dewater, &SaveData::A_Dewater, "wButtonLidA0"},
    {Step::Push9, "Push9", Flag<&SaveData::C_Push9>, &SaveData::H_Push9, &SaveData::A_Push9, "wPush9A0"},
    {Step::Ladder0, "Ladder0", Flag<&SaveData::C_Ladder0>, &SaveData::H_Ladder0, &SaveData::A_Ladder0, "wPush9A0"},
    {Step::Ladder1, "Ladder1", Flag<&SaveData::C_Ladder1>, &SaveData::H_Ladder1, &SaveData::A_Ladder1, "wPush9A0"},
    {Step::Handle0, "Handle0", Flag<&SaveData::C_Handle0>, &SaveData::H_Handle0, &SaveData::A_Handle0, "wHandle0A0"},
    {Step::PAxe, "PAxe", Flag<&SaveData::C_PAxe>, &SaveData::H_PAxe, &SaveData::A_PAxe, "wPush9A0"},
    {Step::Push25, "Push25", Flag<&SaveData::C_Push25>, &SaveData::H_Push25, &SaveData::A_Push25, "wPush9A0"},
    {Step::SetLightBulb, "SetLightBulb", Flag<&SaveData::C_SetLightBulb>, &SaveData::H_SetLightBulb, &SaveData::A_SetLightBulb, "wSetLightBulbA0"},
    {Step::Order2, "Order2", Flag<&SaveData::C_Order2>, &SaveData::H_Order2, &SaveData::A_Order2, "wNumber2A2"},
    {Step::Lever, "Lever", Flag<&SaveData::C_Lever>, &SaveData::H_Lever, &SaveData::A_Lever, "wLeverA0"},
    {Step::Ladder2, "Ladder2", Flag<&SaveData::C_Ladder2>, &SaveData::H_Ladder2, &SaveData::A_Ladder2, "wLadder2A0"},
    {Step::Barrels, "Barrels", BarrelsDone, &SaveData::H_Barrels, &SaveData::A_Barrels, "wSetLightBulbA0"},
    {Step::Color3, "Color3", Flag<&SaveData::C_Color3>, &SaveData::H_Color3, &SaveData::A_Color3, "wPush9A3"},
    {Step::Order6, "Order6", Flag<&SaveData::C_Order6>, &SaveData::H_Order6, &SaveData::A_Order6, "wOrder6A0"},
    {Step::SetLadder, "SetLadder", SetLadderDone, &SaveData::H_SetLadder, &SaveData::A_SetLadder, "wSetLadderA0"},
    {Step::SetRotHandle, "SetRotHandle", Flag<&SaveData::C_SetRotHandle>, &SaveData::H_SetRotHandle, &SaveData::A_SetRotHandle, "wSetRotHandleA0"},
    {Step::Rotation, "Rotation", Never, &SaveData::H_Rotation, &SaveData::A_Rotation, "wSetRotHandleA0"},
};
// clang-format on
static_assert(std::size(kChain) == kStepCount, "one row per step");

// Calls the row's own test, so steps with one flag, several flags or none are treated alike by the
// scans below.
bool NotDone(const ChainStep& row, const SaveData& s) {
    return !row.done(s);
}

// Gives the step of the earliest row that passes, or nothing when no row does. The predicate gets
// the whole row, so it can combine the done test with the hint or answer flag.
template <class Pred>
std::optional<Step> First(Pred pred) {
    for (const ChainStep& row : kChain)
        if (pred(row)) return row.step;
    return std::nullopt;
}

// The mirror of First: the match furthest along the chain wins. With only the rows at index 3 and
// 20 passing, First gives Bucket and Last gives Snake.
template <class Pred>
std::optional<Step> Last(Pred pred) {
    // The index has to be signed: the loop ends when i falls to -1, where an unsigned one would
    // wrap round and stay >= 0.
    for (int i = kStepCount - 1; i >= 0; --i)
        if (pred(kChain[i])) return kChain[i].step;
    return std::nullopt;
}

}  // namespace

// The span points at the static table, so it and references to its rows stay valid for the whole
// run.
std::span<const ChainStep> ProgressionChain::Steps() {
    return kChain;
}

// Indexes by the enum's value instead of searching: Step::Towel is 2 and reads the third row. This
// holds only while the table lists the steps in the enum's order. The static_assert compares the
// counts, not the order, so a step added or moved in the enum must be added or moved at the same
// place in the table.
const ChainStep& ProgressionChain::Row(Step step) {
    return kChain[static_cast<int>(step)];
}

// Goes through the row's test, so callers need not know which steps use several flags. For
// Rotation it is false whatever the record holds.
bool ProgressionChain::IsDone(Step step, const SaveData& save) {
    return Row(step).done(save);
}

// Steps may be done out of order: if Tongs and Towel are done but SmallRock is not, the result is
// SmallRock. The fallback only turns the optional into a Step, because the Rotation row always
// matches.
Step ProgressionChain::CurrentStep(const SaveData& save) {
    return First([&](const ChainStep& r) { return NotDone(r, save); }).value_or(Step::Rotation);
}

// Skips steps already hinted, so it can run ahead of CurrentStep: with Tongs done and SmallRock
// open but hinted, the current step is SmallRock and the target is Towel, if that is neither done
// nor hinted. Empty once every open step has its hint. The inner parentheses are needed, as !
// binds tighter than .* and would apply to the record itself.
std::optional<Step> ProgressionChain::HintTarget(const SaveData& save) {
    return First([&](const ChainStep& r) { return NotDone(r, save) && !(save.*r.hint); });
}

// Goes by the answer flags and does not ask whether the step's hint is unlocked, so the two
// targets can be different steps.
std::optional<Step> ProgressionChain::AnswerTarget(const SaveData& save) {
    return First([&](const ChainStep& r) { return NotDone(r, save) && !(save.*r.answer); });
}

// Does not look at done, so the hint of a finished step still counts. With the hints of Mesh and
// EXIT as the last ones unlocked the result is EXIT, or Mesh when EXIT is left out. An empty
// leftOut differs from every step, so by default nothing is excluded.
std::optional<Step> ProgressionChain::LatestHinted(const SaveData& save,
                                                   std::optional<Step> leftOut) {
    return Last([&](const ChainStep& r) { return r.step != leftOut && save.*r.hint; });
}

// Finished steps count here too; the result is empty while no answer is unlocked.
std::optional<Step> ProgressionChain::LatestAnswered(const SaveData& save) {
    return Last([&](const ChainStep& r) { return save.*r.answer; });
}

// Reads the hint flags and not the answer flags, so it stays true for an open hinted step whose
// answer is already unlocked, and turns false once every hinted step is done.
bool ProgressionChain::AnswerAvailable(const SaveData& save) {
    return First([&](const ChainStep& r) { return save.*r.hint && NotDone(r, save); }).has_value();
}
