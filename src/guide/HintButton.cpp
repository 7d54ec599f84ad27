#include "guide/HintButton.h"

#include <vector>

#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "inventory/ItemListCameraController.h"

namespace {

using H = HintButton;

struct HintRow {
    Step step;
    std::vector<PictureRef<H>> pictures;
};

// The hint of every step, in chain order: the pictures NEXT walks, the first one first. EXIT
// has a single picture and is never paged.
// clang-format off
const std::vector<HintRow>& HintRows() {
    static const std::vector<HintRow> rows = {
        {Step::Tongs, {Pic(&H::wTongs, 0), Pic(&H::wTongs, 1), Pic(&H::wTongs, 2)}},
        {Step::SmallRock, {Pic(&H::wTongs, 0), Pic(&H::wSmallRock, 0), Pic(&H::wSmallRock, 1)}},
        {Step::Towel, {Pic(&H::wSmallRock, 0), Pic(&H::wTowel)}},
        {Step::Bucket, {Pic(&H::wBucket, 0), Pic(&H::wBucket, 1)}},
        {Step::Coin0, {Pic(&H::wBucket, 0), Pic(&H::wCoin0)}},
        {Step::WornKey, {Pic(&H::wTongs, 0), Pic(&H::wWornKey, 0), Pic(&H::wWornKey, 1)}},
        {Step::Door1, {Pic(&H::wTongs, 0), Pic(&H::wDoor1)}},
        {Step::HammerWood, {Pic(&H::wHammerWood, 0), Pic(&H::wHammerWood, 1), Pic(&H::wHammerWood, 2)}},
        {Step::Coin1, {Pic(&H::wHammerWood, 1), Pic(&H::wCoin1, 0), Pic(&H::wCoin1, 1)}},
        {Step::Order, {Pic(&H::wOrder, 0), Pic(&H::wOrder, 1), Pic(&H::wOrder, 2), Pic(&H::wOrder, 3)}},
        {Step::Push, {Pic(&H::wOrder, 3), Pic(&H::wPush, 0), Pic(&H::wPush, 1), Pic(&H::wPush, 2), Pic(&H::wPush, 3)}},
        {Step::Towel_Water, {Pic(&H::wPush, 1), Pic(&H::wPush, 2), Pic(&H::wPush, 3)}},
        {Step::Bucket_Water, {Pic(&H::wPush, 1), Pic(&H::wPush, 2), Pic(&H::wPush, 3)}},
        {Step::NFLid, {Pic(&H::wNFLid, 0), Pic(&H::wNFLid, 1), Pic(&H::wNFLid, 2)}},
        {Step::NFBucket, {Pic(&H::wNFLid, 0), Pic(&H::wNFLid, 1), Pic(&H::wNFBucket)}},
        {Step::NFHint, {Pic(&H::wNFHint, 0), Pic(&H::wWornKey, 0), Pic(&H::wNFHint, 1)}},
        {Step::NumberF, {Pic(&H::wNumberF, 0), Pic(&H::wNumberF, 1), Pic(&H::wNumberF, 2), Pic(&H::wNumberF, 3), Pic(&H::wNumberF, 4)}},
        {Step::Bridge, {Pic(&H::wPush, 1), Pic(&H::wPush, 2), Pic(&H::wBridge)}},
        {Step::Coin2, {Pic(&H::wCoin2, 0), Pic(&H::wCoin2, 1), Pic(&H::wCoin2, 2), Pic(&H::wCoin2, 3), Pic(&H::wCoin2, 4)}},
        {Step::CoinBox, {Pic(&H::wCoinBox, 0), Pic(&H::wCoinBox, 1), Pic(&H::wCoinBox, 2)}},
        {Step::Snake, {Pic(&H::wSnake, 0), Pic(&H::wSnake, 1), Pic(&H::wSnake, 2)}},
        {Step::R0DL, {Pic(&H::wR0DL, 0), Pic(&H::wR0DL, 1), Pic(&H::wR0DL, 2)}},
        {Step::R5DL, {Pic(&H::wR5DL, 0), Pic(&H::wR5DL, 1)}},
        {Step::Bar, {Pic(&H::wBar, 0), Pic(&H::wBar, 1)}},
        {Step::BB0, {Pic(&H::wBar, 0), Pic(&H::wBB0)}},
        {Step::Color, {Pic(&H::wCoin2, 2), Pic(&H::wColor, 0), Pic(&H::wColor, 1), Pic(&H::wColor, 2), Pic(&H::wColor, 3)}},
        {Step::Door3, {Pic(&H::wDoor3, 0), Pic(&H::wDoor3, 1)}},
        {Step::Axe, {Pic(&H::wAxe, 0), Pic(&H::wAxe, 1), Pic(&H::wAxe, 2)}},
        {Step::PourFlour, {Pic(&H::wPourFlour, 0), Pic(&H::wPourFlour, 1), Pic(&H::wPourFlour, 2)}},
        {Step::Position, {Pic(&H::wPosition, 0), Pic(&H::wPosition, 1), Pic(&H::wPosition, 2), Pic(&H::wPosition, 3)}},
        {Step::Mesh, {Pic(&H::wMesh, 0), Pic(&H::wMesh, 1)}},
        {Step::EXIT, {Pic(&H::wEXIT)}},
        {Step::CI, {Pic(&H::wCI, 0), Pic(&H::wCI, 1), Pic(&H::wCI, 2)}},
        {Step::Number, {Pic(&H::wNumber, 0), Pic(&H::wNumber, 1), Pic(&H::wNumber, 2), Pic(&H::wNumber, 3), Pic(&H::wNumber, 4), Pic(&H::wNumber, 5)}},
        {Step::Order5, {Pic(&H::wOrder5, 0), Pic(&H::wOrder5, 1), Pic(&H::wOrder5, 2)}},
        {Step::LanternDoor, {Pic(&H::wPosition, 3), Pic(&H::wLanternDoor, 0), Pic(&H::wLanternDoor, 1)}},
        {Step::Lantern, {Pic(&H::wLantern, 0), Pic(&H::wLantern, 1)}},
        {Step::WoodenWall, {Pic(&H::wWoodenWall, 0), Pic(&H::wCoin2, 1), Pic(&H::wWoodenWall, 1)}},
        {Step::PutRaft, {Pic(&H::wPutRaft, 0), Pic(&H::wPutRaft, 1)}},
        {Step::Lighting, {Pic(&H::wLighting, 0), Pic(&H::wLighting, 1), Pic(&H::wLighting, 2)}},
        {Step::ABCD, {Pic(&H::wABCD, 0), Pic(&H::wABCD, 1), Pic(&H::wABCD, 2)}},
        {Step::Push4, {Pic(&H::wOrder5, 2), Pic(&H::wPush4, 0), Pic(&H::wLighting, 1), Pic(&H::wPush4, 1), Pic(&H::wPush4, 2)}},
        {Step::PDoor, {Pic(&H::wCI, 2), Pic(&H::wPDoor, 0), Pic(&H::wPDoor, 1)}},
        {Step::Gear0, {Pic(&H::wGear0, 0), Pic(&H::wGear0, 1)}},
        {Step::Color2, {Pic(&H::wGear0, 0), Pic(&H::wColor2, 0), Pic(&H::wCI, 2), Pic(&H::wColor2, 1)}},
        {Step::SetGears, {Pic(&H::wGear0, 0), Pic(&H::wSetGears, 0), Pic(&H::wSetGears, 1)}},
        {Step::PlasticPanel, {Pic(&H::wPlasticPanel, 0), Pic(&H::wPlasticPanel, 1), Pic(&H::wPlasticPanel, 2), Pic(&H::wPlasticPanel, 3)}},
        {Step::SetPlasticPanel, {Pic(&H::wPlasticPanel, 0), Pic(&H::wSetPlasticPanel)}},
        {Step::Number2, {Pic(&H::wColor2, 1), Pic(&H::wNumber2, 0), Pic(&H::wNumber2, 1), Pic(&H::wNumber2, 2)}},
        {Step::ButtonLid, {Pic(&H::wButtonLid, 0), Pic(&H::wButtonLid, 1), Pic(&H::wButtonLid, 2)}},
        {Step::Dewater, {Pic(&H::wButtonLid, 0), Pic(&H::wDewater, 0), Pic(&H::wDewater, 1)}},
        {Step::Push9, {Pic(&H::wPush9, 0), Pic(&H::wPush9, 1), Pic(&H::wPush9, 2), Pic(&H::wPush9, 3)}},
        {Step::Ladder0, {Pic(&H::wPush9, 0), Pic(&H::wLadder0, 0), Pic(&H::wLadder0, 1), Pic(&H::wLadder0, 2)}},
        {Step::Ladder1, {Pic(&H::wPush9, 0), Pic(&H::wPush9, 3), Pic(&H::wLadder1, 0), Pic(&H::wLadder1, 1)}},
        {Step::Handle0, {Pic(&H::wHandle0, 0), Pic(&H::wHandle0, 1), Pic(&H::wHandle0, 2)}},
        {Step::PAxe, {Pic(&H::wPush9, 0), Pic(&H::wDewater, 0), Pic(&H::wPAxe, 0), Pic(&H::wPAxe, 1)}},
        {Step::Push25, {Pic(&H::wPush9, 0), Pic(&H::wPush25, 0), Pic(&H::wPush25, 1), Pic(&H::wPush25, 2)}},
        {Step::SetLightBulb, {Pic(&H::wSetLightBulb, 0), Pic(&H::wSetLightBulb, 1), Pic(&H::wSetLightBulb, 2)}},
        {Step::Order2, {Pic(&H::wNumber2, 2), Pic(&H::wOrder2, 0), Pic(&H::wOrder2, 1)}},
        {Step::Lever, {Pic(&H::wLever, 0), Pic(&H::wLever, 1)}},
        {Step::Ladder2, {Pic(&H::wLadder2, 0), Pic(&H::wLadder2, 1), Pic(&H::wLadder2, 2)}},
        {Step::Barrels, {Pic(&H::wSetLightBulb, 0), Pic(&H::wBarrels, 0), Pic(&H::wBarrels, 1)}},
        {Step::Color3, {Pic(&H::wPush9, 3), Pic(&H::wColor3, 0), Pic(&H::wColor3, 1), Pic(&H::wColor3, 2)}},
        {Step::Order6, {Pic(&H::wOrder6, 0), Pic(&H::wOrder6, 1), Pic(&H::wOrder6, 2), Pic(&H::wOrder6, 3)}},
        {Step::SetLadder, {Pic(&H::wSetLadder, 0), Pic(&H::wSetLadder, 1)}},
        {Step::SetRotHandle, {Pic(&H::wSetRotHandle, 0), Pic(&H::wSetRotHandle, 1), Pic(&H::wSetRotHandle, 2), Pic(&H::wSetRotHandle, 3)}},
        {Step::Rotation, {Pic(&H::wSetRotHandle, 0), Pic(&H::wSetRotHandle, 1), Pic(&H::wRotation, 0), Pic(&H::wRotation, 1), Pic(&H::wOrder6, 2), Pic(&H::wRotation, 2)}},
    };
    return rows;
}
// clang-format on

}  // namespace

void HintButton::Describe(host::Fields& f) {
    DescribeStepPictures(f, *this);
    f("HintButtonCanvas", HintButtonCanvas);
    f("HintCanvas", HintCanvas);
    f("MenuCanvas", MenuCanvas);
    f("HintImage", HintImage);
    f("nextButton", nextButton);
    f("pageText", pageText);
    f.Method("HintButtonClick", [this] { HintButtonClick(); });
    f.Method("NextButton", [this] { NextButton(); });
}

std::span<const PictureRef<H>> HintButton::HintSequence(Step step) const {
    return HintRows()[static_cast<int>(step)].pictures;
}

const std::string& HintButton::FirstPicture(Step step) const {
    return HintSequence(step).front().Name(*this);
}

void HintButton::Show(Step step, std::size_t index) {
    if (HintImage) HintImage->picture = HintSequence(step)[index].Name(*this);
    if (pageText) pageText->SetText(PageLabel(index, HintSequence(step).size()));
}

void HintButton::OnEnable() {
    if (auto step = ProgressionChain::LatestHinted(SaveData::Instance())) Show(*step, 0);
}

void HintButton::HintButtonClick() {
    const Step step = ProgressionChain::CurrentStep(SaveData::Instance());
    if (nextButton) nextButton->SetActive(step != Step::EXIT);
    OpenViewerOrAdDialog(SaveData::Instance().*ProgressionChain::Row(step).hint, MenuCanvas,
                         HintCanvas, HintButtonCanvas);
}

void HintButton::ChangeHint() {
    SaveData& save = SaveData::Instance();
    if (auto step = ProgressionChain::HintTarget(save)) {
        Show(*step, 0);
        save.*ProgressionChain::Row(*step).hint = true;
        if (*step == Step::Axe) RevealAxe(save);
    }
    save.Save();
}

void HintButton::RevealAxe(SaveData& save) {
    // The same as the first tap on the gap where the axe lies.
    if (auto* list = ItemListCameraController::instance; list && list->Axe1)
        list->Axe1->SetActive(true);
    save.Axe0 = true;
}

void HintButton::NextButton() {
    const auto step = ProgressionChain::LatestHinted(SaveData::Instance(), Step::EXIT);
    if (!step || !HintImage) return;
    const auto sequence = HintSequence(*step);
    const auto nameOf = [this](const PictureRef<H>& p) -> const std::string& {
        return p.Name(*this);
    };
    if (const auto at = FindInSequence(sequence, HintImage->picture, nameOf))
        Show(*step, (*at + 1) % sequence.size());
}

HOST_REGISTER_COMPONENT(HintButton);
