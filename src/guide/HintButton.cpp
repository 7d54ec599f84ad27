/*
 * Opens the hint viewer or the ad dialog, unlocks hints and steps through a step's pictures. The
 * unlocked hints live in SaveData and the pictures in the GuidePictures table. No page index is
 * kept: the picture name in HintImage marks the place, so NextButton depends on Show having set
 * it.
 */
#include "guide/HintButton.h"

#include "core/SaveData.h"
#include "guide/GuidePictures.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "inventory/ItemListCameraController.h"

void HintButton::Describe(host::Fields& f) {
    f("HintButtonCanvas", HintButtonCanvas);
    f("HintCanvas", HintCanvas);
    f("MenuCanvas", MenuCanvas);
    f("HintImage", HintImage);
    f("nextButton", nextButton);
    f("pageText", pageText);
    f.Method("HintButtonClick", [this] { HintButtonClick(); });
    f.Method("NextButton", [this] { NextButton(); });
}

std::span<const std::string> HintButton::HintSequence(Step step) {
    return GuidePictures::Game().Of(step).hint;
}

const std::string& HintButton::FirstPicture(Step step) {
    // Static, so the returned reference outlives the call when a step has no pictures.
    static const std::string none;
    const auto sequence = HintSequence(step);
    return sequence.empty() ? none : sequence.front();
}

void HintButton::Show(Step step, std::size_t index) {
    // Also catches an empty sequence, as left by a faulty table row; picture and page text then
    // stay as they were.
    if (index >= HintSequence(step).size()) return;
    if (HintImage) HintImage->picture = HintSequence(step)[index];
    if (pageText) pageText->SetText(PageLabel(index, HintSequence(step).size()));
}

void HintButton::OnEnable() {
    if (auto step = ProgressionChain::LatestHinted(SaveData::Instance())) Show(*step, 0);
}

void HintButton::HintButtonClick() {
    const Step step = ProgressionChain::CurrentStep(SaveData::Instance());
    if (nextButton) nextButton->SetActive(step != Step::EXIT);
    // The row's `hint` is a pointer to a SaveData member, so this reads the current step's own
    // unlock flag.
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
    // Saves even when no step was left to unlock.
    save.Save();
}

void HintButton::RevealAxe(SaveData& save) {
    // The same as the first tap on the gap where the axe lies.
    if (auto* list = ItemListCameraController::instance; list && list->Axe1)
        list->Axe1->SetActive(true);
    // Set even when there is no item list to show the axe in, so the save still records the
    // reveal.
    save.Axe0 = true;
}

void HintButton::NextButton() {
    const auto step = ProgressionChain::LatestHinted(SaveData::Instance(), Step::EXIT);
    if (!step || !HintImage) return;
    const auto sequence = HintSequence(*step);
    const auto nameOf = [](const std::string& name) -> const std::string& { return name; };
    // The remainder wraps the last picture to the first: with 3 pictures, index 2 goes to 0. A
    // picture name that isn't in this sequence leaves the viewer unchanged.
    if (const auto at = FindInSequence(sequence, HintImage->picture, nameOf))
        Show(*step, (*at + 1) % sequence.size());
}

HOST_REGISTER_COMPONENT(HintButton);
