/*
 * Drives the answer viewer: a fixed table gives each step an ordered run of pictures with optional
 * markers, and the component shows one picture of a run at a time. ProgressionChain picks the step
 * from the save data: the click uses the current step, OnEnable and NextButton the latest answered
 * one, ChangeAnswer the answer target. The page position is not stored; NextButton recovers it by
 * finding the name that Show put into AnswerImage. Show sets picture and page text while
 * PlaceMarker handles the marker, so a caller that wants both must call both.
 */
#include "guide/AnswerButton.h"

#include <vector>

#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"

namespace {

using A = AnswerButton;

// One step's run of pictures. The marker is stored with the entry and not with the picture because
// steps share pictures: the first wTongs picture carries a 200 by 400 marker at (169, -30) for
// Step::Tongs, but a 128 by 100 one at (170, -153) for Step::WornKey.
struct AnswerRow {
    Step step;
    std::vector<AnswerPicture> pictures;
};

// Leaves the fifth MarkerRect field at its default, which is the only difference from F. As x and
// y are the centre, M(383, 357, -25, 0) reaches from -216.5 to 166.5 across and from -178.5 to
// 178.5 upwards.
constexpr std::optional<MarkerRect> M(float width, float height, float x, float y) {
    return MarkerRect{width, height, x, y};
}
// A rectangle the game fixes: the picture's shot is aimed so that its thing falls inside.
constexpr std::optional<MarkerRect> F(float width, float height, float x, float y) {
    // The trailing true marks the rectangle as fixed. PlaceMarker does not read that field, so
    // both kinds are drawn the same way. F(200, 400, 169, -30) covers 69 to 269 across and -230 to
    // 170 upwards.
    return MarkerRect{width, height, x, y, true};
}
// An entry with this value has no marker, and PlaceMarker hides the marker node for it. It has the
// same type as the results of M and F, so it can stand in their place in a row or in a conditional
// expression.
constexpr std::optional<MarkerRect> kNone = std::nullopt;

// The answer of every step, in chain order: the pictures NEXT walks, the first one first, each
// with the marker it carries in that step: width, height and centre (x, y) in the viewer. F marks
// the rectangles the game fixes; the M ones enclose their thing as the picture's shot shows it.
// clang-format off
const std::vector<AnswerRow>& AnswerRows() {
    // Built once, on the first call, and kept unchanged for the rest of the run, which is what
    // keeps the spans from AnswerSequence valid. Rows are found by position, so a new row must go
    // in at the index equal to its Step value. Within one row a picture may appear only once,
    // because NextButton tells the pages apart by name alone.
    static const std::vector<AnswerRow> rows = {
        {Step::Tongs, {{Pic(&A::wTongs, 0), F(200, 400, 169, -30)}, {Pic(&A::wTongs, 1), F(256, 256, -129, -141)}, {Pic(&A::wTongs, 2), F(450, 200, 0, 77)}}},
        {Step::SmallRock, {{Pic(&A::wTongs, 0), F(200, 400, 169, -30)}, {Pic(&A::wSmallRock, 0), M(383, 357, -25, 0)}, {Pic(&A::wSmallRock, 1), M(371, 356, -30, 0)}}},
        {Step::Towel, {{Pic(&A::wSmallRock, 0), M(383, 357, -25, 0)}, {Pic(&A::wTowel), M(358, 357, 16, 0)}}},
        {Step::Bucket, {{Pic(&A::wBucket, 0), M(128, 100, -84, 35)}, {Pic(&A::wBucket, 1), M(289, 357, 74, 0)}}},
        {Step::Coin0, {{Pic(&A::wBucket, 0), F(256, 256, -118, 86)}, {Pic(&A::wCoin0), F(128, 128, -20, -20)}}},
        {Step::WornKey, {{Pic(&A::wTongs, 0), M(128, 100, 170, -153)}, {Pic(&A::wWornKey, 0), M(281, 137, -30, -100)}, {Pic(&A::wWornKey, 1), M(276, 356, -80, 0)}, {Pic(&A::wWornKey, 2), kNone}}},
        {Step::Door1, {{Pic(&A::wTongs, 0), M(128, 172, 255, -59)}, {Pic(&A::wDoor1, 0), M(243, 356, -55, 0)}, {Pic(&A::wDoor1, 1), kNone}}},
        {Step::HammerWood, {{Pic(&A::wHammerWood, 0), M(472, 282, 0, -22)}, {Pic(&A::wHammerWood, 1), M(128, 100, 170, 18)}, {Pic(&A::wHammerWood, 2), M(472, 248, 0, -36)}}},
        {Step::Coin1, {{Pic(&A::wHammerWood, 1), M(128, 100, -163, 70)}, {Pic(&A::wCoin1, 0), M(392, 356, -26, 0)}, {Pic(&A::wCoin1, 1), M(375, 356, 24, 0)}}},
        {Step::Order, {{Pic(&A::wOrder, 0), F(256, 128, 129, -60)}, {Pic(&A::wOrder, 1), F(256, 256, -94, 55)}, {Pic(&A::wOrder, 2), kNone}, {Pic(&A::wOrder, 3), F(256, 128, -140, -100)}, {Pic(&A::wOrder, 4), kNone}, {Pic(&A::wOrder, 5), kNone}}},
        {Step::Push, {{Pic(&A::wOrder, 3), M(235, 128, -145, -100)}, {Pic(&A::wPush, 0), kNone}, {Pic(&A::wPush, 1), M(143, 357, 61, 0)}, {Pic(&A::wPush, 2), M(147, 146, 102, -51)}, {Pic(&A::wPush, 3), kNone}, {Pic(&A::wPush, 4), kNone}}},
        {Step::Towel_Water, {{Pic(&A::wPush, 1), M(143, 357, 61, 0)}, {Pic(&A::wPush, 2), M(246, 103, -63, -117)}, {Pic(&A::wPush, 3), M(472, 326, 0, 14)}, {Pic(&A::wTowel_Water), kNone}}},
        {Step::Bucket_Water, {{Pic(&A::wPush, 1), M(143, 357, 61, 0)}, {Pic(&A::wPush, 2), M(246, 103, -63, -117)}, {Pic(&A::wPush, 3), M(472, 326, 0, 14)}, {Pic(&A::wBucket_Water), kNone}}},
        {Step::NFLid, {{Pic(&A::wNFLid, 0), M(216, 205, 115, -11)}, {Pic(&A::wNFLid, 1), M(202, 189, 110, -1)}, {Pic(&A::wNFLid, 2), kNone}, {Pic(&A::wNFLid, 3), kNone}}},
        {Step::NFBucket, {{Pic(&A::wNFLid, 0), M(252, 142, -88, -29)}, {Pic(&A::wNFLid, 1), M(216, 155, -102, -50)}, {Pic(&A::wNFBucket, 0), kNone}, {Pic(&A::wNFBucket, 1), kNone}}},
        {Step::NFHint, {{Pic(&A::wNFHint, 0), M(472, 326, 0, 14)}, {Pic(&A::wWornKey, 0), M(150, 153, -62, 91)}, {Pic(&A::wNFHint, 1), kNone}, {Pic(&A::wNFHint, 2), kNone}}},
        {Step::NumberF, {{Pic(&A::wNumberF, 0), M(472, 266, 0, -15)}, {Pic(&A::wNumberF, 1), M(472, 246, 0, -45)}, {Pic(&A::wNumberF, 2), kNone}, {Pic(&A::wNumberF, 3), kNone}, {Pic(&A::wNumberF, 4), kNone}, {Pic(&A::wNumberF, 5), kNone}, {Pic(&A::wNumberF, 6), kNone}, {Pic(&A::wNumberF, 7), kNone}}},
        {Step::Bridge, {{Pic(&A::wPush, 1), M(143, 357, 61, 0)}, {Pic(&A::wPush, 2), M(128, 202, 26, 71)}, {Pic(&A::wBridge, 0), kNone}, {Pic(&A::wBridge, 1), kNone}}},
        {Step::Coin2, {{Pic(&A::wCoin2, 0), M(472, 283, 0, 31)}, {Pic(&A::wCoin2, 1), M(386, 357, -13, 0)}, {Pic(&A::wCoin2, 2), M(374, 356, -25, 0)}, {Pic(&A::wCoin2, 3), M(424, 356, -13, 0)}, {Pic(&A::wCoin2, 4), M(424, 356, -13, 0)}, {Pic(&A::wCoin2, 5), M(424, 356, -13, 0)}}},
        {Step::CoinBox, {{Pic(&A::wCoinBox, 0), M(321, 357, 27, 0)}, {Pic(&A::wCoinBox, 1), M(470, 100, 1, 18)}, {Pic(&A::wCoinBox, 2), M(470, 248, 1, -49)}, {Pic(&A::wCoinBox, 3), kNone}}},
        {Step::Snake, {{Pic(&A::wSnake, 0), M(188, 356, 95, 0)}, {Pic(&A::wSnake, 1), M(472, 293, 0, -16)}, {Pic(&A::wSnake, 2), M(472, 293, 0, -16)}, {Pic(&A::wSnake, 3), kNone}}},
        {Step::R0DL, {{Pic(&A::wR0DL, 0), M(472, 347, 0, 5)}, {Pic(&A::wR0DL, 1), M(472, 333, 0, 10)}, {Pic(&A::wR0DL, 2), M(262, 356, -44, 0)}, {Pic(&A::wR0DL, 3), kNone}}},
        {Step::R5DL, {{Pic(&A::wR5DL, 0), F(200, 350, 0, 10)}, {Pic(&A::wR5DL, 1), F(128, 100, -107, -214)}, {Pic(&A::wR5DL, 2), F(350, 128, -5, -31)}}},
        {Step::Bar, {{Pic(&A::wBar, 0), M(219, 218, -41, 22)}, {Pic(&A::wBar, 1), kNone}}},
        {Step::BB0, {{Pic(&A::wBar, 0), M(195, 184, 105, -57)}, {Pic(&A::wBB0), kNone}}},
        {Step::Color, {{Pic(&A::wCoin2, 2), M(374, 356, -25, 0)}, {Pic(&A::wColor, 0), kNone}, {Pic(&A::wColor, 1), M(472, 100, 0, -70)}, {Pic(&A::wColor, 2), kNone}, {Pic(&A::wColor, 3), kNone}, {Pic(&A::wColor, 4), kNone}, {Pic(&A::wColor, 5), kNone}}},
        {Step::Door3, {{Pic(&A::wDoor3, 0), M(425, 357, 13, 0)}, {Pic(&A::wDoor3, 1), kNone}, {Pic(&A::wDoor3, 2), kNone}}},
        {Step::Axe, {{Pic(&A::wAxe, 0), M(337, 356, -51, 0)}, {Pic(&A::wAxe, 1), M(325, 356, -65, 0)}, {Pic(&A::wAxe, 2), kNone}, {Pic(&A::wAxe, 3), kNone}}},
        {Step::PourFlour, {{Pic(&A::wPourFlour, 0), M(398, 357, -30, 0)}, {Pic(&A::wPourFlour, 1), M(472, 354, 0, 0)}, {Pic(&A::wPourFlour, 2), kNone}, {Pic(&A::wPourFlour, 3), kNone}}},
        {Step::Position, {{Pic(&A::wPosition, 0), M(398, 357, -30, 0)}, {Pic(&A::wPosition, 1), M(273, 356, 50, 0)}, {Pic(&A::wPosition, 2), kNone}, {Pic(&A::wPosition, 3), M(246, 230, 17, -58)}, {Pic(&A::wPosition, 4), kNone}, {Pic(&A::wPosition, 5), kNone}}},
        {Step::Mesh, {{Pic(&A::wMesh, 0), M(466, 357, -2, 0)}, {Pic(&A::wMesh, 1), M(348, 357, 0, 0)}, {Pic(&A::wMesh, 2), kNone}}},
        {Step::EXIT, {{Pic(&A::wEXIT, 0), kNone}, {Pic(&A::wEXIT, 1), kNone}}},
        {Step::CI, {{Pic(&A::wCI, 0), M(472, 279, 0, -12)}, {Pic(&A::wCI, 1), kNone}, {Pic(&A::wCI, 2), M(143, 100, -4, 134)}, {Pic(&A::wCI, 3), M(343, 356, -10, 0)}, {Pic(&A::wCI, 4), kNone}}},
        {Step::Number, {{Pic(&A::wNumber, 0), M(275, 356, -24, 0)}, {Pic(&A::wNumber, 1), kNone}, {Pic(&A::wNumber, 2), kNone}, {Pic(&A::wNumber, 3), M(472, 335, 0, 10)}, {Pic(&A::wNumber, 4), kNone}, {Pic(&A::wNumber, 5), kNone}, {Pic(&A::wNumber, 6), kNone}}},
        {Step::Order5, {{Pic(&A::wOrder5, 0), M(472, 114, 0, -7)}, {Pic(&A::wOrder5, 1), kNone}, {Pic(&A::wOrder5, 2), M(260, 124, -96, -25)}, {Pic(&A::wOrder5, 3), M(472, 329, 0, 1)}, {Pic(&A::wOrder5, 4), kNone}, {Pic(&A::wOrder5, 5), kNone}}},
        {Step::LanternDoor, {{Pic(&A::wPosition, 3), M(128, 111, 21, 103)}, {Pic(&A::wLanternDoor, 0), M(128, 357, -5, 0)}, {Pic(&A::wLanternDoor, 1), kNone}, {Pic(&A::wLanternDoor, 2), kNone}}},
        {Step::Lantern, {{Pic(&A::wLantern, 0), M(210, 357, -21, 0)}, {Pic(&A::wLantern, 1), kNone}, {Pic(&A::wLantern, 2), kNone}}},
        {Step::WoodenWall, {{Pic(&A::wWoodenWall, 0), M(128, 357, 9, 0)}, {Pic(&A::wCoin2, 1), M(386, 357, -13, 0)}, {Pic(&A::wWoodenWall, 1), M(239, 356, 47, 0)}, {Pic(&A::wWoodenWall, 2), kNone}}},
        {Step::PutRaft, {{Pic(&A::wPutRaft, 0), M(469, 209, -2, 67)}, {Pic(&A::wPutRaft, 1), M(472, 326, 0, 14)}, {Pic(&A::wPutRaft, 2), kNone}}},
        {Step::Lighting, {{Pic(&A::wLighting, 0), M(472, 291, 0, -26)}, {Pic(&A::wLighting, 1), M(128, 100, 197, 106)}, {Pic(&A::wLighting, 2), kNone}, {Pic(&A::wLighting, 3), kNone}}},
        {Step::ABCD, {{Pic(&A::wABCD, 0), M(472, 268, 0, -30)}, {Pic(&A::wABCD, 1), M(472, 246, 0, 27)}, {Pic(&A::wABCD, 2), M(472, 241, 0, -18)}}},
        {Step::Push4, {{Pic(&A::wOrder5, 2), M(205, 124, 120, 73)}, {Pic(&A::wPush4, 0), kNone}, {Pic(&A::wLighting, 1), M(348, 225, -4, 4)}, {Pic(&A::wPush4, 1), kNone}, {Pic(&A::wPush4, 2), kNone}, {Pic(&A::wPush4, 3), kNone}, {Pic(&A::wPush4, 4), kNone}, {Pic(&A::wPush4, 5), kNone}}},
        {Step::PDoor, {{Pic(&A::wCI, 2), M(159, 295, -3, -28)}, {Pic(&A::wPDoor, 0), M(285, 356, 72, 0)}, {Pic(&A::wPDoor, 1), M(311, 356, -37, 0)}, {Pic(&A::wPDoor, 2), kNone}}},
        {Step::Gear0, {{Pic(&A::wGear0, 0), M(128, 100, -164, -95)}, {Pic(&A::wGear0, 1), M(342, 356, -18, 0)}, {Pic(&A::wGear0, 2), kNone}}},
        {Step::Color2, {{Pic(&A::wGear0, 0), M(141, 100, 149, -112)}, {Pic(&A::wColor2, 0), kNone}, {Pic(&A::wColor2, 1), kNone}, {Pic(&A::wColor2, 2), M(158, 108, 128, -100)}, {Pic(&A::wColor2, 3), kNone}, {Pic(&A::wColor2, 4), kNone}}},
        {Step::SetGears, {{Pic(&A::wGear0, 0), M(167, 189, -23, 24)}, {Pic(&A::wSetGears, 0), kNone}, {Pic(&A::wSetGears, 1), M(405, 356, 1, 0)}, {Pic(&A::wSetGears, 2), kNone}}},
        {Step::PlasticPanel, {{Pic(&A::wPlasticPanel, 0), M(262, 357, 95, 0)}, {Pic(&A::wPlasticPanel, 1), M(211, 357, -29, 0)}, {Pic(&A::wPlasticPanel, 2), M(472, 121, 0, 34)}, {Pic(&A::wPlasticPanel, 3), M(472, 269, 0, 22)}}},
        {Step::SetPlasticPanel, {{Pic(&A::wPlasticPanel, 0), M(262, 357, 95, 0)}, {Pic(&A::wSetPlasticPanel, 0), kNone}, {Pic(&A::wSetPlasticPanel, 1), kNone}}},
        {Step::Number2, {{Pic(&A::wColor2, 2), M(200, 222, -67, 51)}, {Pic(&A::wNumber2, 0), M(472, 330, 0, 11)}, {Pic(&A::wNumber2, 1), kNone}, {Pic(&A::wNumber2, 2), M(142, 100, -150, 65)}, {Pic(&A::wNumber2, 3), kNone}, {Pic(&A::wNumber2, 4), kNone}}},
        {Step::ButtonLid, {{Pic(&A::wButtonLid, 0), M(295, 357, -54, 0)}, {Pic(&A::wButtonLid, 1), M(472, 279, 0, -34)}, {Pic(&A::wButtonLid, 2), M(472, 279, 0, -34)}, {Pic(&A::wButtonLid, 3), kNone}}},
        {Step::Dewater, {{Pic(&A::wButtonLid, 0), M(295, 357, -54, 0)}, {Pic(&A::wDewater, 0), M(128, 100, 37, 139)}, {Pic(&A::wDewater, 1), M(366, 356, -47, 0)}}},
        {Step::Push9, {{Pic(&A::wPush9, 0), M(132, 134, 126, -136)}, {Pic(&A::wPush9, 1), M(344, 356, 47, 0)}, {Pic(&A::wPush9, 2), kNone}, {Pic(&A::wPush9, 3), kNone}, {Pic(&A::wPush9, 4), kNone}, {Pic(&A::wPush9, 5), kNone}, {Pic(&A::wPush9, 6), kNone}, {Pic(&A::wPush9, 7), kNone}}},
        {Step::Ladder0, {{Pic(&A::wPush9, 0), F(256, 300, -149, -17)}, {Pic(&A::wPush9, 3), F(200, 350, 175, 70)}, {Pic(&A::wPush9, 6), F(150, 150, -10, -60)}, {Pic(&A::wLadder0), F(128, 256, -98, -31)}}},
        {Step::Ladder1, {{Pic(&A::wPush9, 0), F(256, 300, -149, -17)}, {Pic(&A::wPush9, 3), F(200, 350, -175, 70)}, {Pic(&A::wPush9, 4), F(150, 150, -5, -86)}, {Pic(&A::wLadder1), F(128, 128, -36, -34)}}},
        {Step::Handle0, {{Pic(&A::wHandle0, 0), M(405, 356, -3, 0)}, {Pic(&A::wHandle0, 1), M(472, 268, 0, 37)}, {Pic(&A::wHandle0, 2), M(472, 284, 0, 3)}, {Pic(&A::wHandle0, 3), M(472, 284, 0, 3)}}},
        {Step::PAxe, {{Pic(&A::wPush9, 0), M(247, 100, -149, -125)}, {Pic(&A::wDewater, 0), M(128, 100, -51, 1)}, {Pic(&A::wPAxe, 0), M(185, 356, -25, 0)}, {Pic(&A::wPAxe, 1), M(276, 356, -13, 0)}, {Pic(&A::wPAxe, 2), kNone}}},
        {Step::Push25, {{Pic(&A::wPush9, 0), M(247, 100, -149, -125)}, {Pic(&A::wPush25, 0), M(472, 235, 0, 16)}, {Pic(&A::wPush25, 1), kNone}, {Pic(&A::wPush25, 2), kNone}, {Pic(&A::wPush25, 3), kNone}, {Pic(&A::wPush25, 4), kNone}}},
        {Step::SetLightBulb, {{Pic(&A::wSetLightBulb, 0), M(229, 105, 31, 108)}, {Pic(&A::wSetLightBulb, 1), M(358, 356, -33, 0)}, {Pic(&A::wSetLightBulb, 2), M(358, 356, -33, 0)}, {Pic(&A::wSetLightBulb, 3), kNone}}},
        {Step::Order2, {{Pic(&A::wNumber2, 2), M(243, 100, 1, 76)}, {Pic(&A::wOrder2, 0), kNone}, {Pic(&A::wOrder2, 1), kNone}, {Pic(&A::wSetLightBulb, 0), M(209, 231, 33, -57)}, {Pic(&A::wOrder2, 2), kNone}, {Pic(&A::wOrder2, 3), kNone}}},
        {Step::Lever, {{Pic(&A::wLever, 0), M(378, 356, 33, 0)}, {Pic(&A::wLever, 1), M(148, 356, -18, 0)}, {Pic(&A::wLever, 2), kNone}}},
        {Step::Ladder2, {{Pic(&A::wLadder2, 0), M(399, 356, 29, 0)}, {Pic(&A::wLadder2, 1), M(195, 356, 74, 0)}, {Pic(&A::wLadder2, 2), M(322, 357, -26, 0)}, {Pic(&A::wLadder2, 3), kNone}}},
        {Step::Barrels, {{Pic(&A::wSetLightBulb, 0), kNone}, {Pic(&A::wBarrels, 0), F(450, 256, 0, -93)}, {Pic(&A::wBarrels, 1), kNone}, {Pic(&A::wBarrels, 2), F(600, 256, 0, -5)}, {Pic(&A::wBarrels, 3), kNone}}},
        {Step::Color3, {{Pic(&A::wPush9, 3), F(300, 400, 10, 65)}, {Pic(&A::wPush9, 5), F(128, 128, 10, -110)}, {Pic(&A::wColor3, 0), kNone}, {Pic(&A::wColor3, 1), kNone}, {Pic(&A::wColor3, 2), F(650, 200, 0, -75)}, {Pic(&A::wColor3, 3), F(400, 150, 0, -165)}, {Pic(&A::wColor3, 4), kNone}}},
        {Step::Order6, {{Pic(&A::wOrder6, 0), M(433, 356, 5, 0)}, {Pic(&A::wOrder6, 1), kNone}, {Pic(&A::wOrder6, 2), M(300, 302, 134, -3)}, {Pic(&A::wOrder6, 3), kNone}, {Pic(&A::wOrder6, 4), kNone}, {Pic(&A::wOrder6, 5), kNone}}},
        {Step::SetLadder, {{Pic(&A::wSetLadder, 0), M(128, 356, 4, 0)}, {Pic(&A::wSetLadder, 1), kNone}, {Pic(&A::wSetLadder, 2), kNone}}},
        {Step::SetRotHandle, {{Pic(&A::wSetRotHandle, 0), M(128, 247, 3, 49)}, {Pic(&A::wSetRotHandle, 1), kNone}, {Pic(&A::wSetRotHandle, 2), kNone}, {Pic(&A::wSetRotHandle, 3), M(472, 319, 0, -14)}, {Pic(&A::wSetRotHandle, 4), kNone}}},
        {Step::Rotation, {{Pic(&A::wSetRotHandle, 0), F(256, 256, -18, 49)}, {Pic(&A::wSetRotHandle, 1), kNone}, {Pic(&A::wRotation, 0), kNone}, {Pic(&A::wRotation, 1), kNone}, {Pic(&A::wOrder6, 2), F(128, 128, 198, 36)}, {Pic(&A::wRotation, 2), kNone}, {Pic(&A::wRotation, 3), kNone}}},
    };
    return rows;
}
// clang-format on

}  // namespace

// The strings reach the host as written, so renaming a C++ member does not rename them. Size, Pos
// and rectTransform are described as well, but values set from outside do not last: PlaceMarker
// overwrites the first two whenever it shows a marker, and Start replaces the third when Circle is
// set.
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
    f("pageText", pageText);
    f("lockMark", lockMark);
    f.Method("AnswerButtonClick", [this] { AnswerButtonClick(); });
    f.Method("NextButton", [this] { NextButton(); });
}

// Returns a view into the static table, not a copy, so it is cheap enough to call repeatedly, as
// Show does.
std::span<const AnswerPicture> AnswerButton::AnswerSequence(Step step) {
    // The Step value is the row index, and neither the range nor the row's own step field is
    // checked. The row order must therefore match the enum exactly.
    return AnswerRows()[static_cast<int>(step)].pictures;
}

// Gives FindInSequence the way to turn a table entry into a picture name. The table is shared and
// holds only references to members, so the names have to be read from this instance. Because the
// return type is deduced, this definition must stay above the methods that use it.
auto AnswerButton::NameOf() const {
    // The written return type keeps the result a reference; plain deduction would make a new
    // string for each entry compared. The lambda holds this, so it must not outlive the component.
    return [this](const AnswerPicture& p) -> const std::string& { return p.picture.Name(*this); };
}

// Looks the transform up once so that PlaceMarker need not do it on each page. Without Circle the
// field keeps the value it had.
void AnswerButton::Start() {
    if (Circle) rectTransform = Circle->Get<host::RectTransform>();
}

// Availability is asked again on each update, so the button follows changes in the save data
// without any caller having to report them.
void AnswerButton::Update() {
    EnableAnswerButton();
}

void AnswerButton::EnableAnswerButton() {
    // A single value drives both the button and the lock mark, so the two cannot disagree: the
    // button is usable exactly when the mark is to be hidden.
    const bool available = ProgressionChain::AnswerAvailable(SaveData::Instance());
    if (answerButton) answerButton->interactable = available;
    // The mark should be active only when no answer is available, so equal values mean that it is
    // in the wrong state. With available true and the mark active it is switched off; on the next
    // update the values differ and SetActive is not called again.
    if (lockMark && lockMark->ActiveSelf() == available) lockMark->SetActive(!available);
}

// Index counts from 0 and must be below the length of the step's sequence; it is not checked here.
// Callers pass 0 or an index already wrapped by NextButton, so a sequence needs at least one
// picture.
void AnswerButton::Show(Step step, std::size_t index) {
    // This name is also the viewer's memory of its page. Writing a name that is not in the step's
    // sequence would make NextButton stop responding.
    if (AnswerImage) AnswerImage->picture = AnswerSequence(step)[index].picture.Name(*this);
    if (pageText) pageText->SetText(PageLabel(index, AnswerSequence(step).size()));
}

void AnswerButton::OnEnable() {
    // Also on the menu's opening, so that its first frame does not show a stale button.
    EnableAnswerButton();
    // Reopening goes back to the first page of the latest answered step, wherever the viewer was
    // left. With no answered step, or without AnswerImage, picture and page text stay as they are.
    // The marker is not touched here.
    if (auto step = ProgressionChain::LatestAnswered(SaveData::Instance()); step && AnswerImage)
        Show(*step, 0);
}

// An empty marker hides the node; a filled one shows it and moves it. Without Circle nothing
// changes, not even Size and Pos.
void AnswerButton::PlaceMarker(const std::optional<MarkerRect>& marker) {
    if (!Circle) return;
    // SetActive is called only when the visibility really changes, so paging between two marked
    // pictures moves the node without switching it off and on.
    if (Circle->ActiveSelf() != marker.has_value()) Circle->SetActive(marker.has_value());
    if (!marker) return;
    // Size and Pos are kept even if there is no transform to apply them to, and they hold the last
    // shown marker while the node is hidden.
    Size = {marker->width, marker->height};
    Pos = {marker->x, marker->y, 0};
    if (rectTransform) {
        rectTransform->sizeDelta = Size;
        // Pos has three components with z fixed at 0, while the anchored position takes two, hence
        // the conversion.
        rectTransform->anchoredPosition = host::Vec2(Pos);
    }
}

// Prepares the marker for the step's opening picture, then hands the step's answer flag and the
// canvases to OpenViewerOrAdDialog. The picture itself is not set here; OnEnable and ChangeAnswer
// do that.
void AnswerButton::AnswerButtonClick() {
    const Step step = ProgressionChain::CurrentStep(SaveData::Instance());
    // The row's firstPicture is looked up by name because the marker is stored in the sequence,
    // not in the chain row.
    const auto first =
        FindInSequence(AnswerSequence(step), ProgressionChain::Row(step).firstPicture, NameOf());
    // A first picture that is not in the sequence hides the marker, so one left over from another
    // step does not stay on screen.
    PlaceMarker(first ? AnswerSequence(step)[*first].marker : kNone);
    // The row's answer is a pointer to a SaveData member. The call and the dot bind tighter than
    // the .* operator, so the row is read first and its member pointer is then applied to the save
    // data.
    OpenViewerOrAdDialog(SaveData::Instance().*ProgressionChain::Row(step).answer, MenuCanvas,
                         AnswerCanvas, AnswerButtonCanvas);
}

// Unlocks an answer: shows the target step's first picture, sets its answer flag and saves. The
// step is handed to Show directly, so the display does not depend on the flag being set already.
void AnswerButton::ChangeAnswer() {
    SaveData& save = SaveData::Instance();
    if (auto step = ProgressionChain::AnswerTarget(save)) {
        if (AnswerImage) Show(*step, 0);
        // Set even without AnswerImage, so the unlock is recorded whether or not there is a
        // picture to update.
        save.*ProgressionChain::Row(*step).answer = true;
    }
    // Comes after the flag so that the record written includes it. It also runs when there is no
    // target step.
    save.Save();
}

// Moves one page on within the latest answered step, wrapping from the last picture to the first,
// and updates marker, picture and page text together.
void AnswerButton::NextButton() {
    const auto step = ProgressionChain::LatestAnswered(SaveData::Instance());
    if (!step || !AnswerImage) return;
    const auto sequence = AnswerSequence(*step);
    const auto at = FindInSequence(sequence, AnswerImage->picture, NameOf());
    // The shown picture may not belong to this step's sequence. In that case there is no position
    // to advance from, and the viewer stays as it is.
    if (!at) return;
    // Step::Tongs has three pictures, so index 0 leads to 1, 1 to 2, and 2 to (2 + 1) % 3 = 0. The
    // size cannot be 0 here, because a picture was found in the sequence.
    const std::size_t next = (*at + 1) % sequence.size();
    PlaceMarker(sequence[next].marker);
    Show(*step, next);
}

HOST_REGISTER_COMPONENT(AnswerButton);
