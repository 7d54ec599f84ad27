#pragma once
#include <optional>
#include <span>
#include <string>

#include "guide/GuidePictures.h"
#include "guide/ProgressionChain.h"
#include "host/Component.h"
#include "host/Math.h"
#include "host/UI.h"

// The answer viewer: the menu's answer button (enabled only while an unlocked hint belongs to an
// unfinished step), the viewer's NEXT button with the marker laid over each picture, and the
// unlock that a watched rewarded ad grants. The pictures and markers of each step are the guide
// table's (GuidePictures).
class AnswerButton : public host::Component {
    HOST_COMPONENT(AnswerButton)
  public:
    host::Button* answerButton = nullptr;          // the menu's answer button
    host::Node* AnswerButtonCanvas = nullptr;      // the ad dialog for answers
    host::Node* AnswerCanvas = nullptr;            // the viewer
    host::Node* MenuCanvas = nullptr;              // the in-game menu
    host::Image* AnswerImage = nullptr;            // the picture on show
    host::Node* nextButton = nullptr;              // the viewer's NEXT button
    host::Node* Circle = nullptr;                  // the marker
    host::Vec2 Size{0};                            // size of the marker last placed
    host::Vec3 Pos{0};                             // position of the marker last placed
    host::RectTransform* rectTransform = nullptr;  // the layout rectangle of Circle
    host::Text* pageText = nullptr;                // the page counter ("2/4")
    host::Node* lockMark = nullptr;                // shown over the answer button while locked

    void Describe(host::Fields& f) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The menu's answer button: places the marker for the current step's first picture, then
    // opens the viewer when its answer is unlocked, else the ad dialog.
    void AnswerButtonClick();
    // Unlocks the answer of the first step that is neither done nor answer-unlocked, and saves.
    void ChangeAnswer();
    // One picture on in the answer of the latest answered step, with its marker.
    void NextButton();

    // The answer pictures of a step in the order NEXT walks them, with their markers.
    static std::span<const AnswerPicture> AnswerSequence(Step step);

  private:
    // Enabled exactly while some unlocked hint belongs to an unfinished step.
    void EnableAnswerButton();
    void PlaceMarker(const std::optional<MarkerRect>& marker);
    // Shows the picture at `index` of the step's answer, with its page.
    void Show(Step step, std::size_t index);
};
