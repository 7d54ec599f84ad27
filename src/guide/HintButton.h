#pragma once
#include <span>
#include <string>

#include "guide/PictureSequence.h"
#include "guide/ProgressionChain.h"
#include "host/Component.h"
#include "host/UI.h"

class SaveData;

// The hint viewer: the menu's hint button, the viewer's NEXT button and the unlock that a
// watched rewarded ad grants. The pictures of each step are the guide table's (GuidePictures).
class HintButton : public host::Component {
    HOST_COMPONENT(HintButton)
  public:
    host::Node* HintButtonCanvas = nullptr;  // the ad dialog for hints
    host::Node* HintCanvas = nullptr;        // the viewer
    host::Node* MenuCanvas = nullptr;        // the in-game menu
    host::Image* HintImage = nullptr;        // the picture on show
    host::Node* nextButton = nullptr;        // the viewer's NEXT button
    host::Text* pageText = nullptr;          // the page counter ("2/4")

    void Describe(host::Fields& f) override;
    void OnEnable() override;

    // The menu's hint button: the viewer when the current step's hint is unlocked, else the ad
    // dialog.
    void HintButtonClick();
    // Unlocks the hint of the first step that is neither done nor hint-unlocked, and saves.
    void ChangeHint();
    // One picture on in the hint of the latest hinted step (EXIT left out).
    void NextButton();

    // The hint pictures of a step in the order NEXT walks them.
    static std::span<const std::string> HintSequence(Step step);
    // The picture the step's hint opens on (empty when the table has no hint for it).
    static const std::string& FirstPicture(Step step);

  private:
    // Shows the picture at `index` of the step's hint, with its page.
    void Show(Step step, std::size_t index);
    // Seeing the axe hint reveals the axe.
    static void RevealAxe(SaveData& save);
};
