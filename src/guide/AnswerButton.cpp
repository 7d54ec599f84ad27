#include "guide/AnswerButton.h"

#include <vector>

#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"

namespace {

using A = AnswerButton;

struct AnswerRow {
    Step step;
    std::vector<AnswerPicture> pictures;
};

constexpr std::optional<MarkerRect> M(float width, float height, float x, float y) {
    return MarkerRect{width, height, x, y};
}
constexpr std::optional<MarkerRect> kNone = std::nullopt;

// The answer of every step, in chain order: the pictures NEXT walks, the first one first, each
// with the marker it carries in that step: width, height and centre (x, y) in the viewer.
// clang-format off
const std::vector<AnswerRow>& AnswerRows() {
    static const std::vector<AnswerRow> rows = {
        {Step::Tongs, {{Pic(&A::wTongs, 0), M(200, 400, 169, -30)}, {Pic(&A::wTongs, 1), M(256, 256, -129, -141)}, {Pic(&A::wTongs, 2), M(450, 200, 0, 77)}}},
        {Step::SmallRock, {{Pic(&A::wTongs, 0), M(200, 400, 169, -30)}, {Pic(&A::wSmallRock, 0), M(350, 128, 2, 119)}, {Pic(&A::wSmallRock, 1), M(128, 100, 74, -166)}}},
        {Step::Towel, {{Pic(&A::wSmallRock, 0), M(350, 256, -171, 45)}, {Pic(&A::wTowel), M(256, 100, -156, 8)}}},
        {Step::Bucket, {{Pic(&A::wBucket, 0), M(400, 100, -77, -168)}, {Pic(&A::wBucket, 1), M(400, 100, 89, -151)}}},
        {Step::Coin0, {{Pic(&A::wBucket, 0), M(256, 256, -118, 86)}, {Pic(&A::wCoin0), M(128, 128, -20, -20)}}},
        {Step::WornKey, {{Pic(&A::wTongs, 0), M(200, 200, 24, -78)}, {Pic(&A::wWornKey, 0), M(256, 300, 121, 84)}, {Pic(&A::wWornKey, 1), M(128, 256, 99, -11)}, {Pic(&A::wWornKey, 2), kNone}}},
        {Step::Door1, {{Pic(&A::wTongs, 0), M(128, 256, -32, 10)}, {Pic(&A::wDoor1, 0), M(128, 128, -177, 71)}, {Pic(&A::wDoor1, 1), kNone}}},
        {Step::HammerWood, {{Pic(&A::wHammerWood, 0), M(200, 150, 14, -141)}, {Pic(&A::wHammerWood, 1), M(150, 256, -43, 72)}, {Pic(&A::wHammerWood, 2), M(200, 100, 97, 78)}}},
        {Step::Coin1, {{Pic(&A::wHammerWood, 1), M(256, 150, -151, 66)}, {Pic(&A::wCoin1, 0), M(150, 256, -170, 102)}, {Pic(&A::wCoin1, 1), M(256, 200, 148, 58)}}},
        {Step::Order, {{Pic(&A::wOrder, 0), M(256, 128, 129, -60)}, {Pic(&A::wOrder, 1), M(256, 256, -94, 55)}, {Pic(&A::wOrder, 2), kNone}, {Pic(&A::wOrder, 3), M(256, 128, -140, -100)}, {Pic(&A::wOrder, 4), kNone}, {Pic(&A::wOrder, 5), kNone}}},
        {Step::Push, {{Pic(&A::wOrder, 3), M(400, 350, -40, 24)}, {Pic(&A::wPush, 0), kNone}, {Pic(&A::wPush, 1), M(450, 150, -47, -87)}, {Pic(&A::wPush, 2), M(200, 300, 199, -90)}, {Pic(&A::wPush, 3), kNone}, {Pic(&A::wPush, 4), kNone}}},
        {Step::Towel_Water, {{Pic(&A::wPush, 1), M(150, 256, -47, 54)}, {Pic(&A::wPush, 2), M(450, 150, 173, 15)}, {Pic(&A::wPush, 3), M(300, 256, -163, -154)}, {Pic(&A::wTowel_Water), kNone}}},
        {Step::Bucket_Water, {{Pic(&A::wPush, 1), M(400, 128, 187, -39)}, {Pic(&A::wPush, 2), M(200, 200, 15, -194)}, {Pic(&A::wPush, 3), M(150, 350, 85, 79)}, {Pic(&A::wBucket_Water), kNone}}},
        {Step::NFLid, {{Pic(&A::wNFLid, 0), M(350, 150, 155, -35)}, {Pic(&A::wNFLid, 1), M(450, 256, 33, -179)}, {Pic(&A::wNFLid, 2), kNone}, {Pic(&A::wNFLid, 3), kNone}}},
        {Step::NFBucket, {{Pic(&A::wNFLid, 0), M(150, 150, 42, 142)}, {Pic(&A::wNFLid, 1), M(150, 100, 174, 145)}, {Pic(&A::wNFBucket, 0), kNone}, {Pic(&A::wNFBucket, 1), kNone}}},
        {Step::NFHint, {{Pic(&A::wNFHint, 0), M(300, 300, 95, 134)}, {Pic(&A::wWornKey, 0), M(450, 150, 166, -17)}, {Pic(&A::wNFHint, 1), kNone}, {Pic(&A::wNFHint, 2), kNone}}},
        {Step::NumberF, {{Pic(&A::wNumberF, 0), M(350, 100, 36, -33)}, {Pic(&A::wNumberF, 1), M(200, 256, -141, 38)}, {Pic(&A::wNumberF, 2), kNone}, {Pic(&A::wNumberF, 3), kNone}, {Pic(&A::wNumberF, 4), kNone}, {Pic(&A::wNumberF, 5), kNone}, {Pic(&A::wNumberF, 6), kNone}, {Pic(&A::wNumberF, 7), kNone}}},
        {Step::Bridge, {{Pic(&A::wPush, 1), M(128, 128, 193, -67)}, {Pic(&A::wPush, 2), M(200, 300, -74, -11)}, {Pic(&A::wBridge, 0), kNone}, {Pic(&A::wBridge, 1), kNone}}},
        {Step::Coin2, {{Pic(&A::wCoin2, 0), M(400, 350, 54, -173)}, {Pic(&A::wCoin2, 1), M(200, 200, 5, 67)}, {Pic(&A::wCoin2, 2), M(300, 128, 20, 67)}, {Pic(&A::wCoin2, 3), M(300, 300, 12, -31)}, {Pic(&A::wCoin2, 4), M(400, 128, -123, -172)}, {Pic(&A::wCoin2, 5), M(200, 128, -82, 123)}}},
        {Step::CoinBox, {{Pic(&A::wCoinBox, 0), M(256, 100, 48, 87)}, {Pic(&A::wCoinBox, 1), M(200, 150, -56, -212)}, {Pic(&A::wCoinBox, 2), M(200, 200, 73, -25)}, {Pic(&A::wCoinBox, 3), kNone}}},
        {Step::Snake, {{Pic(&A::wSnake, 0), M(350, 128, 153, 49)}, {Pic(&A::wSnake, 1), M(128, 200, 199, 134)}, {Pic(&A::wSnake, 2), M(400, 200, 4, -13)}, {Pic(&A::wSnake, 3), kNone}}},
        {Step::R0DL, {{Pic(&A::wR0DL, 0), M(150, 200, 124, -9)}, {Pic(&A::wR0DL, 1), M(128, 128, -166, -108)}, {Pic(&A::wR0DL, 2), M(450, 128, -144, -40)}, {Pic(&A::wR0DL, 3), kNone}}},
        {Step::R5DL, {{Pic(&A::wR5DL, 0), M(200, 350, 0, 10)}, {Pic(&A::wR5DL, 1), M(128, 100, -107, -214)}, {Pic(&A::wR5DL, 2), M(350, 128, -5, -31)}}},
        {Step::Bar, {{Pic(&A::wBar, 0), M(128, 100, -200, 76)}, {Pic(&A::wBar, 1), kNone}}},
        {Step::BB0, {{Pic(&A::wBar, 0), M(200, 256, -149, -28)}, {Pic(&A::wBB0), kNone}}},
        {Step::Color, {{Pic(&A::wCoin2, 2), M(128, 100, -94, 100)}, {Pic(&A::wColor, 0), kNone}, {Pic(&A::wColor, 1), M(400, 128, 124, -85)}, {Pic(&A::wColor, 2), kNone}, {Pic(&A::wColor, 3), kNone}, {Pic(&A::wColor, 4), kNone}, {Pic(&A::wColor, 5), kNone}}},
        {Step::Door3, {{Pic(&A::wDoor3, 0), M(350, 256, -14, 28)}, {Pic(&A::wDoor3, 1), kNone}, {Pic(&A::wDoor3, 2), kNone}}},
        {Step::Axe, {{Pic(&A::wAxe, 0), M(150, 100, 49, 24)}, {Pic(&A::wAxe, 1), M(450, 200, -41, -171)}, {Pic(&A::wAxe, 2), kNone}, {Pic(&A::wAxe, 3), kNone}}},
        {Step::PourFlour, {{Pic(&A::wPourFlour, 0), M(200, 100, 183, -39)}, {Pic(&A::wPourFlour, 1), M(300, 200, 154, -132)}, {Pic(&A::wPourFlour, 2), kNone}, {Pic(&A::wPourFlour, 3), kNone}}},
        {Step::Position, {{Pic(&A::wPosition, 0), M(128, 128, 70, -29)}, {Pic(&A::wPosition, 1), M(200, 300, 78, -201)}, {Pic(&A::wPosition, 2), kNone}, {Pic(&A::wPosition, 3), M(300, 300, -154, 142)}, {Pic(&A::wPosition, 4), kNone}, {Pic(&A::wPosition, 5), kNone}}},
        {Step::Mesh, {{Pic(&A::wMesh, 0), M(300, 256, -13, -129)}, {Pic(&A::wMesh, 1), M(350, 350, -86, 58)}, {Pic(&A::wMesh, 2), kNone}}},
        {Step::EXIT, {{Pic(&A::wEXIT, 0), kNone}, {Pic(&A::wEXIT, 1), kNone}}},
        {Step::CI, {{Pic(&A::wCI, 0), M(350, 300, -86, 99)}, {Pic(&A::wCI, 1), kNone}, {Pic(&A::wCI, 2), M(256, 350, -78, -9)}, {Pic(&A::wCI, 3), M(256, 128, 65, 38)}, {Pic(&A::wCI, 4), kNone}}},
        {Step::Number, {{Pic(&A::wNumber, 0), M(350, 300, -186, -200)}, {Pic(&A::wNumber, 1), kNone}, {Pic(&A::wNumber, 2), kNone}, {Pic(&A::wNumber, 3), M(300, 200, -68, -115)}, {Pic(&A::wNumber, 4), kNone}, {Pic(&A::wNumber, 5), kNone}, {Pic(&A::wNumber, 6), kNone}}},
        {Step::Order5, {{Pic(&A::wOrder5, 0), M(350, 200, 170, -36)}, {Pic(&A::wOrder5, 1), kNone}, {Pic(&A::wOrder5, 2), M(350, 100, -88, -162)}, {Pic(&A::wOrder5, 3), M(256, 200, -100, -42)}, {Pic(&A::wOrder5, 4), kNone}, {Pic(&A::wOrder5, 5), kNone}}},
        {Step::LanternDoor, {{Pic(&A::wPosition, 3), M(256, 200, 119, 98)}, {Pic(&A::wLanternDoor, 0), M(128, 200, 134, -38)}, {Pic(&A::wLanternDoor, 1), kNone}, {Pic(&A::wLanternDoor, 2), kNone}}},
        {Step::Lantern, {{Pic(&A::wLantern, 0), M(150, 350, 138, -153)}, {Pic(&A::wLantern, 1), kNone}, {Pic(&A::wLantern, 2), kNone}}},
        {Step::WoodenWall, {{Pic(&A::wWoodenWall, 0), M(400, 350, 164, -112)}, {Pic(&A::wCoin2, 1), M(450, 128, 22, 111)}, {Pic(&A::wWoodenWall, 1), M(350, 100, 169, -12)}, {Pic(&A::wWoodenWall, 2), kNone}}},
        {Step::PutRaft, {{Pic(&A::wPutRaft, 0), M(450, 200, 180, -171)}, {Pic(&A::wPutRaft, 1), M(200, 128, -135, -200)}, {Pic(&A::wPutRaft, 2), kNone}}},
        {Step::Lighting, {{Pic(&A::wLighting, 0), M(200, 256, 38, 121)}, {Pic(&A::wLighting, 1), M(200, 256, 105, 28)}, {Pic(&A::wLighting, 2), kNone}, {Pic(&A::wLighting, 3), kNone}}},
        {Step::ABCD, {{Pic(&A::wABCD, 0), M(350, 128, 80, 66)}, {Pic(&A::wABCD, 1), M(200, 100, -193, 118)}, {Pic(&A::wABCD, 2), M(150, 256, 183, -143)}}},
        {Step::Push4, {{Pic(&A::wOrder5, 2), M(400, 350, -101, -106)}, {Pic(&A::wPush4, 0), kNone}, {Pic(&A::wLighting, 1), M(128, 150, -92, -65)}, {Pic(&A::wPush4, 1), kNone}, {Pic(&A::wPush4, 2), kNone}, {Pic(&A::wPush4, 3), kNone}, {Pic(&A::wPush4, 4), kNone}, {Pic(&A::wPush4, 5), kNone}}},
        {Step::PDoor, {{Pic(&A::wCI, 2), M(256, 350, 100, -48)}, {Pic(&A::wPDoor, 0), M(300, 256, 14, -147)}, {Pic(&A::wPDoor, 1), M(128, 300, -19, 20)}, {Pic(&A::wPDoor, 2), kNone}}},
        {Step::Gear0, {{Pic(&A::wGear0, 0), M(400, 350, 56, -148)}, {Pic(&A::wGear0, 1), M(200, 256, 61, -205)}, {Pic(&A::wGear0, 2), kNone}}},
        {Step::Color2, {{Pic(&A::wGear0, 0), M(450, 350, -107, 97)}, {Pic(&A::wColor2, 0), kNone}, {Pic(&A::wColor2, 1), kNone}, {Pic(&A::wColor2, 2), M(128, 350, -124, -126)}, {Pic(&A::wColor2, 3), kNone}, {Pic(&A::wColor2, 4), kNone}}},
        {Step::SetGears, {{Pic(&A::wGear0, 0), M(200, 200, 116, -153)}, {Pic(&A::wSetGears, 0), kNone}, {Pic(&A::wSetGears, 1), M(128, 150, 149, 51)}, {Pic(&A::wSetGears, 2), kNone}}},
        {Step::PlasticPanel, {{Pic(&A::wPlasticPanel, 0), M(450, 350, 197, -160)}, {Pic(&A::wPlasticPanel, 1), M(128, 128, -103, -73)}, {Pic(&A::wPlasticPanel, 2), M(128, 350, -150, 45)}, {Pic(&A::wPlasticPanel, 3), M(450, 256, -186, -182)}}},
        {Step::SetPlasticPanel, {{Pic(&A::wPlasticPanel, 0), M(450, 150, 113, 44)}, {Pic(&A::wSetPlasticPanel, 0), kNone}, {Pic(&A::wSetPlasticPanel, 1), kNone}}},
        {Step::Number2, {{Pic(&A::wColor2, 2), M(256, 300, -59, 17)}, {Pic(&A::wNumber2, 0), M(450, 256, -74, 143)}, {Pic(&A::wNumber2, 1), kNone}, {Pic(&A::wNumber2, 2), M(300, 256, -97, 15)}, {Pic(&A::wNumber2, 3), kNone}, {Pic(&A::wNumber2, 4), kNone}}},
        {Step::ButtonLid, {{Pic(&A::wButtonLid, 0), M(200, 200, -138, -14)}, {Pic(&A::wButtonLid, 1), M(450, 150, -163, 129)}, {Pic(&A::wButtonLid, 2), M(256, 200, -163, -106)}, {Pic(&A::wButtonLid, 3), kNone}}},
        {Step::Dewater, {{Pic(&A::wButtonLid, 0), M(300, 350, -138, -135)}, {Pic(&A::wDewater, 0), M(350, 128, -71, -144)}, {Pic(&A::wDewater, 1), M(450, 128, 182, -166)}}},
        {Step::Push9, {{Pic(&A::wPush9, 0), M(400, 200, -117, 127)}, {Pic(&A::wPush9, 1), M(256, 128, 161, 6)}, {Pic(&A::wPush9, 2), kNone}, {Pic(&A::wPush9, 3), kNone}, {Pic(&A::wPush9, 4), kNone}, {Pic(&A::wPush9, 5), kNone}, {Pic(&A::wPush9, 6), kNone}, {Pic(&A::wPush9, 7), kNone}}},
        {Step::Ladder0, {{Pic(&A::wPush9, 0), M(256, 300, -149, -17)}, {Pic(&A::wPush9, 3), M(200, 350, 175, 70)}, {Pic(&A::wPush9, 6), M(150, 150, -10, -60)}, {Pic(&A::wLadder0), M(128, 256, -98, -31)}}},
        {Step::Ladder1, {{Pic(&A::wPush9, 0), M(256, 300, -149, -17)}, {Pic(&A::wPush9, 3), M(200, 350, -175, 70)}, {Pic(&A::wPush9, 4), M(150, 150, -5, -86)}, {Pic(&A::wLadder1), M(128, 128, -36, -34)}}},
        {Step::Handle0, {{Pic(&A::wHandle0, 0), M(400, 150, 15, -114)}, {Pic(&A::wHandle0, 1), M(350, 150, -153, -27)}, {Pic(&A::wHandle0, 2), M(128, 150, 83, 20)}, {Pic(&A::wHandle0, 3), M(450, 300, -191, -18)}}},
        {Step::PAxe, {{Pic(&A::wPush9, 0), M(350, 256, 119, -63)}, {Pic(&A::wDewater, 0), M(150, 100, 203, -97)}, {Pic(&A::wPAxe, 0), M(150, 100, -65, -75)}, {Pic(&A::wPAxe, 1), M(128, 350, -108, -76)}, {Pic(&A::wPAxe, 2), kNone}}},
        {Step::Push25, {{Pic(&A::wPush9, 0), M(200, 350, 16, 132)}, {Pic(&A::wPush25, 0), M(300, 200, -124, 60)}, {Pic(&A::wPush25, 1), kNone}, {Pic(&A::wPush25, 2), kNone}, {Pic(&A::wPush25, 3), kNone}, {Pic(&A::wPush25, 4), kNone}}},
        {Step::SetLightBulb, {{Pic(&A::wSetLightBulb, 0), M(450, 300, -33, -169)}, {Pic(&A::wSetLightBulb, 1), M(300, 100, 152, -121)}, {Pic(&A::wSetLightBulb, 2), M(400, 100, -63, -206)}, {Pic(&A::wSetLightBulb, 3), kNone}}},
        {Step::Order2, {{Pic(&A::wNumber2, 2), M(150, 350, -67, -172)}, {Pic(&A::wOrder2, 0), kNone}, {Pic(&A::wOrder2, 1), kNone}, {Pic(&A::wSetLightBulb, 0), M(256, 100, -65, -152)}, {Pic(&A::wOrder2, 2), kNone}, {Pic(&A::wOrder2, 3), kNone}}},
        {Step::Lever, {{Pic(&A::wLever, 0), M(450, 100, -27, 69)}, {Pic(&A::wLever, 1), M(400, 150, 118, -148)}, {Pic(&A::wLever, 2), kNone}}},
        {Step::Ladder2, {{Pic(&A::wLadder2, 0), M(128, 256, 163, -92)}, {Pic(&A::wLadder2, 1), M(150, 128, -66, -189)}, {Pic(&A::wLadder2, 2), M(200, 128, -41, 107)}, {Pic(&A::wLadder2, 3), kNone}}},
        {Step::Barrels, {{Pic(&A::wSetLightBulb, 0), kNone}, {Pic(&A::wBarrels, 0), M(450, 256, 0, -93)}, {Pic(&A::wBarrels, 1), kNone}, {Pic(&A::wBarrels, 2), M(600, 256, 0, -5)}, {Pic(&A::wBarrels, 3), kNone}}},
        {Step::Color3, {{Pic(&A::wPush9, 3), M(300, 400, 10, 65)}, {Pic(&A::wPush9, 5), M(128, 128, 10, -110)}, {Pic(&A::wColor3, 0), kNone}, {Pic(&A::wColor3, 1), kNone}, {Pic(&A::wColor3, 2), M(650, 200, 0, -75)}, {Pic(&A::wColor3, 3), M(400, 150, 0, -165)}, {Pic(&A::wColor3, 4), kNone}}},
        {Step::Order6, {{Pic(&A::wOrder6, 0), M(300, 256, 188, -109)}, {Pic(&A::wOrder6, 1), kNone}, {Pic(&A::wOrder6, 2), M(300, 200, 56, 130)}, {Pic(&A::wOrder6, 3), kNone}, {Pic(&A::wOrder6, 4), kNone}, {Pic(&A::wOrder6, 5), kNone}}},
        {Step::SetLadder, {{Pic(&A::wSetLadder, 0), M(200, 150, -23, -205)}, {Pic(&A::wSetLadder, 1), kNone}, {Pic(&A::wSetLadder, 2), kNone}}},
        {Step::SetRotHandle, {{Pic(&A::wSetRotHandle, 0), M(300, 100, -193, -205)}, {Pic(&A::wSetRotHandle, 1), kNone}, {Pic(&A::wSetRotHandle, 2), kNone}, {Pic(&A::wSetRotHandle, 3), M(256, 256, 43, -89)}, {Pic(&A::wSetRotHandle, 4), kNone}}},
        {Step::Rotation, {{Pic(&A::wSetRotHandle, 0), M(256, 256, -18, 49)}, {Pic(&A::wSetRotHandle, 1), kNone}, {Pic(&A::wRotation, 0), kNone}, {Pic(&A::wRotation, 1), kNone}, {Pic(&A::wOrder6, 2), M(128, 128, 198, 36)}, {Pic(&A::wRotation, 2), kNone}, {Pic(&A::wRotation, 3), kNone}}},
    };
    return rows;
}
// clang-format on

}  // namespace

void AnswerButton::Describe(host::Fields& f) {
    DescribeStepPictures(f, *this);
    f("answerButton", answerButton);
    f("AnswerButtonCanvas", AnswerButtonCanvas);
    f("AnswerCanvas", AnswerCanvas);
    f("MenuCanvas", MenuCanvas);
    f("AnswerImage", AnswerImage);
    f("nextButton", nextButton);
    f("Circle", Circle);
    f("Size", Size);
    f("Pos", Pos);
    f("rectTransform", rectTransform);
    f.Method("AnswerButtonClick", [this] { AnswerButtonClick(); });
    f.Method("NextButton", [this] { NextButton(); });
}

std::span<const AnswerPicture> AnswerButton::AnswerSequence(Step step) {
    return AnswerRows()[static_cast<int>(step)].pictures;
}

auto AnswerButton::NameOf() const {
    return [this](const AnswerPicture& p) -> const std::string& { return p.picture.Name(*this); };
}

void AnswerButton::Start() {
    if (Circle) rectTransform = Circle->Get<host::RectTransform>();
}

void AnswerButton::Update() {
    EnableAnswerButton();
}

void AnswerButton::EnableAnswerButton() {
    if (answerButton)
        answerButton->interactable = ProgressionChain::AnswerAvailable(SaveData::Instance());
}

void AnswerButton::OnEnable() {
    // Also on the menu's opening, so that its first frame does not show a stale button.
    EnableAnswerButton();
    if (auto step = ProgressionChain::LatestAnswered(SaveData::Instance()); step && AnswerImage)
        AnswerImage->picture = ProgressionChain::Row(*step).firstPicture;
}

void AnswerButton::PlaceMarker(const std::optional<MarkerRect>& marker) {
    if (!Circle) return;
    if (Circle->ActiveSelf() != marker.has_value()) Circle->SetActive(marker.has_value());
    if (!marker) return;
    Size = {marker->width, marker->height};
    Pos = {marker->x, marker->y, 0};
    if (rectTransform) {
        rectTransform->sizeDelta = Size;
        rectTransform->anchoredPosition = host::Vec2(Pos);
    }
}

void AnswerButton::AnswerButtonClick() {
    const Step step = ProgressionChain::CurrentStep(SaveData::Instance());
    const auto first =
        FindInSequence(AnswerSequence(step), ProgressionChain::Row(step).firstPicture, NameOf());
    PlaceMarker(first ? AnswerSequence(step)[*first].marker : kNone);
    OpenViewerOrAdDialog(SaveData::Instance().*ProgressionChain::Row(step).answer, MenuCanvas,
                         AnswerCanvas, AnswerButtonCanvas);
}

void AnswerButton::ChangeAnswer() {
    SaveData& save = SaveData::Instance();
    if (auto step = ProgressionChain::AnswerTarget(save)) {
        if (AnswerImage) AnswerImage->picture = ProgressionChain::Row(*step).firstPicture;
        save.*ProgressionChain::Row(*step).answer = true;
    }
    save.Save();
}

void AnswerButton::NextButton() {
    const auto step = ProgressionChain::LatestAnswered(SaveData::Instance());
    if (!step || !AnswerImage) return;
    const AnswerPicture* next =
        NextInSequence(AnswerSequence(*step), AnswerImage->picture, NameOf());
    if (!next) return;
    PlaceMarker(next->marker);
    AnswerImage->picture = next->picture.Name(*this);
}

HOST_REGISTER_COMPONENT(AnswerButton);
