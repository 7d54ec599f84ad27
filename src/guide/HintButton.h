#pragma once
#include <span>
#include <string>
#include <vector>

#include "guide/PictureSequence.h"
#include "guide/ProgressionChain.h"
#include "host/Component.h"
#include "host/UI.h"

class SaveData;

// The hint viewer: the menu's hint button, the viewer's NEXT button and the unlock that a
// watched rewarded ad grants. The pictures are named by the scene, one field per step.
class HintButton : public host::Component {
    HOST_COMPONENT(HintButton)
  public:
    std::vector<std::string> wRotation, wSetRotHandle, wSetLadder, wOrder6, wColor3, wBarrels,
        wLadder2, wLever, wOrder2, wSetLightBulb, wPush25, wPAxe, wHandle0, wLadder1, wLadder0,
        wPush9, wDewater, wButtonLid, wNumber2;
    std::string wSetPlasticPanel;
    std::vector<std::string> wPlasticPanel, wSetGears, wColor2, wGear0, wPDoor, wPush4, wABCD,
        wLighting, wPutRaft, wWoodenWall, wLantern, wLanternDoor, wOrder5, wNumber, wCI;
    std::string wEXIT;
    std::vector<std::string> wMesh, wPosition, wPourFlour, wAxe, wDoor3, wColor;
    std::string wBB0;
    std::vector<std::string> wBar, wR5DL, wR0DL, wSnake, wCoinBox, wCoin2;
    std::string wBridge;
    std::vector<std::string> wNumberF, wNFHint;
    std::string wNFBucket;
    std::vector<std::string> wNFLid, wPush, wOrder, wCoin1, wHammerWood;
    std::string wDoor1;
    std::vector<std::string> wWornKey;
    std::string wCoin0;
    std::vector<std::string> wBucket;
    std::string wTowel;
    std::vector<std::string> wSmallRock, wTongs;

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
    std::span<const PictureRef<HintButton>> HintSequence(Step step) const;
    // The picture the step's hint opens on.
    const std::string& FirstPicture(Step step) const;

  private:
    // Shows the picture at `index` of the step's hint, with its page.
    void Show(Step step, std::size_t index);
    // Seeing the axe hint reveals the axe.
    static void RevealAxe(SaveData& save);
};
