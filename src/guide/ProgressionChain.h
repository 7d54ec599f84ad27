#pragma once
#include <optional>
#include <span>

class SaveData;

// The 67 steps of the escape, in the order the hint and answer viewers walk them.
enum class Step {
    Tongs,
    SmallRock,
    Towel,
    Bucket,
    Coin0,
    WornKey,
    Door1,
    HammerWood,
    Coin1,
    Order,
    Push,
    Towel_Water,
    Bucket_Water,
    NFLid,
    NFBucket,
    NFHint,
    NumberF,
    Bridge,
    Coin2,
    CoinBox,
    Snake,
    R0DL,
    R5DL,
    Bar,
    BB0,
    Color,
    Door3,
    Axe,
    PourFlour,
    Position,
    Mesh,
    EXIT,
    CI,
    Number,
    Order5,
    LanternDoor,
    Lantern,
    WoodenWall,
    PutRaft,
    Lighting,
    ABCD,
    Push4,
    PDoor,
    Gear0,
    Color2,
    SetGears,
    PlasticPanel,
    SetPlasticPanel,
    Number2,
    ButtonLid,
    Dewater,
    Push9,
    Ladder0,
    Ladder1,
    Handle0,
    PAxe,
    Push25,
    SetLightBulb,
    Order2,
    Lever,
    Ladder2,
    Barrels,
    Color3,
    Order6,
    SetLadder,
    SetRotHandle,
    Rotation,
};

// The number of steps: Rotation is the last one.
inline constexpr int kStepCount = static_cast<int>(Step::Rotation) + 1;

// One row of the chain: the step, when it counts as done, its hint and answer flags, and the
// picture a newly unlocked hint or answer of the step shows first (the hint of EXIT shows the
// hint viewer's own EXIT picture instead).
struct ChainStep {
    Step step;
    const char* name;
    bool (*done)(const SaveData&);
    bool SaveData::*hint;
    bool SaveData::*answer;
    const char* firstPicture;
};

// The progression chain. It keeps no state: every rule reads the record it is given.
class ProgressionChain {
  public:
    static std::span<const ChainStep> Steps();
    static const ChainStep& Row(Step step);
    static bool IsDone(Step step, const SaveData& save);

    // The first step that is not done; there is always one, since Rotation is never done.
    static Step CurrentStep(const SaveData& save);
    // The first step that is not done and not hint-unlocked (answer-unlocked).
    static std::optional<Step> HintTarget(const SaveData& save);
    static std::optional<Step> AnswerTarget(const SaveData& save);
    // The last step whose hint (answer) is unlocked; leftOut is not considered.
    static std::optional<Step> LatestHinted(const SaveData& save,
                                            std::optional<Step> leftOut = std::nullopt);
    static std::optional<Step> LatestAnswered(const SaveData& save);
    // Whether some unlocked hint belongs to a step that is not done.
    static bool AnswerAvailable(const SaveData& save);
};
