#include "guide/AnswerButton.h"

#include "core/SaveData.h"
#include "guide/PictureSequence.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Node.h"

void AnswerButton::Describe(host::Fields& f) {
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

namespace {

const std::string& NameOf(const AnswerPicture& p) {
    return p.picture;
}

}  // namespace

std::span<const AnswerPicture> AnswerButton::AnswerSequence(Step step) {
    return GuidePictures::Game().Of(step).answer;
}

void AnswerButton::Start() {
    if (Circle) rectTransform = Circle->Get<host::RectTransform>();
}

void AnswerButton::Update() {
    EnableAnswerButton();
}

void AnswerButton::EnableAnswerButton() {
    const bool available = ProgressionChain::AnswerAvailable(SaveData::Instance());
    if (answerButton) answerButton->interactable = available;
    if (lockMark && lockMark->ActiveSelf() == available) lockMark->SetActive(!available);
}

void AnswerButton::Show(Step step, std::size_t index) {
    if (index >= AnswerSequence(step).size()) return;
    if (AnswerImage) AnswerImage->picture = AnswerSequence(step)[index].picture;
    if (pageText) pageText->SetText(PageLabel(index, AnswerSequence(step).size()));
}

void AnswerButton::OnEnable() {
    // Also on the menu's opening, so that its first frame does not show a stale button.
    EnableAnswerButton();
    if (auto step = ProgressionChain::LatestAnswered(SaveData::Instance()); step && AnswerImage)
        Show(*step, 0);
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
        FindInSequence(AnswerSequence(step), ProgressionChain::Row(step).firstPicture, NameOf);
    PlaceMarker(first ? AnswerSequence(step)[*first].marker : std::nullopt);
    OpenViewerOrAdDialog(SaveData::Instance().*ProgressionChain::Row(step).answer, MenuCanvas,
                         AnswerCanvas, AnswerButtonCanvas);
}

void AnswerButton::ChangeAnswer() {
    SaveData& save = SaveData::Instance();
    if (auto step = ProgressionChain::AnswerTarget(save)) {
        if (AnswerImage) Show(*step, 0);
        save.*ProgressionChain::Row(*step).answer = true;
    }
    save.Save();
}

void AnswerButton::NextButton() {
    const auto step = ProgressionChain::LatestAnswered(SaveData::Instance());
    if (!step || !AnswerImage) return;
    const auto sequence = AnswerSequence(*step);
    const auto at = FindInSequence(sequence, AnswerImage->picture, NameOf);
    if (!at) return;
    const std::size_t next = (*at + 1) % sequence.size();
    PlaceMarker(sequence[next].marker);
    Show(*step, next);
}

HOST_REGISTER_COMPONENT(AnswerButton);
