#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/UI.h"

// The title screen: prepares the title for the system language and the saved graphics quality
// and serves the title buttons (new game with its dialog, continue, quit, quality and the
// three-page how-to-play viewer). Every handler but NewGameYesButton starts with the click sound.
class TitleButton : public host::Component {
    HOST_COMPONENT(TitleButton)
  public:
    // Engine quality levels of the two choices.
    static constexpr int kHighQuality = 1;
    static constexpr int kLowQuality = 0;

    host::Node* NGCanvas = nullptr;       // the new-game confirmation dialog
    host::Node* High = nullptr;           // label shown while high quality is chosen
    host::Node* Low = nullptr;            // label shown while low quality is chosen
    host::Node* HtPCanvas = nullptr;      // the how-to-play viewer
    host::Image* HtP = nullptr;           // the page picture of the viewer
    std::vector<std::string> HtPen;       // "htp1en", "htp2en", "htp3en"
    std::vector<std::string> HtPja;       // "htp1ja", "htp2ja", "htp3ja"
    std::vector<host::Text*> ButtonText;  // captions of the title buttons
    std::string JapaneseFont;             // font of the captions in Japanese
    host::Node* TitleJP = nullptr;        // Japanese title art
    host::Node* TitleEN = nullptr;        // title art for every other language
    host::Node* NGWarning = nullptr;      // the dialog's lost-progress line

    void Describe(host::Fields& f) override;
    void Start() override;

    void NewGameButton();
    void NoButton();
    void NewGameYesButton();
    void LoadGame();
    void QuitGameButton();
    void ChangeQuality();
    void HtPButton();
    void ChangeHtP();
    // The scheduled step of LoadGame: loads the main scene behind the fade.
    void Load();

  private:
    void ShowQuality(bool lowQuality);
};
