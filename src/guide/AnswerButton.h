#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "guide/PictureSequence.h"
#include "guide/ProgressionChain.h"
#include "host/Component.h"
#include "host/Math.h"
#include "host/UI.h"

class AnswerButton;

// Where the marker circle lies on an answer picture, in layout units of the viewer.
// A fixed rectangle stays where it is and the picture is aimed to match it; the others are
// fitted to the picture.
struct MarkerRect {
    float width, height, x, y;
    bool fixed = false;
};

// One picture of an answer sequence and the marker it carries in that step (none: hidden).
struct AnswerPicture {
    PictureRef<AnswerButton> picture;
    std::optional<MarkerRect> marker;
};

// The answer viewer: the menu's answer button (enabled only while an unlocked hint belongs to an
// unfinished step), the viewer's NEXT button with the marker laid over each picture, and the
// unlock that a watched rewarded ad grants. The pictures are named by the scene.
class AnswerButton : public host::Component {
    HOST_COMPONENT(AnswerButton)
  public:
    std::vector<std::string> wRotation, wSetRotHandle, wSetLadder, wOrder6, wColor3, wBarrels,
        wLadder2, wLever, wOrder2, wSetLightBulb, wPush25, wPAxe, wHandle0;
    std::string wLadder1, wLadder0;
    std::vector<std::string> wPush9, wDewater, wButtonLid, wNumber2, wSetPlasticPanel,
        wPlasticPanel, wSetGears, wColor2, wGear0, wPDoor, wPush4, wABCD, wLighting, wPutRaft,
        wWoodenWall, wLantern, wLanternDoor, wOrder5, wNumber, wCI, wEXIT, wMesh, wPosition,
        wPourFlour, wAxe, wDoor3, wColor;
    std::string wBB0;
    std::vector<std::string> wBar, wR5DL, wR0DL, wSnake, wCoinBox, wCoin2, wBridge, wNumberF,
        wNFHint, wNFBucket, wNFLid;
    std::string wBucket_Water, wTowel_Water;
    std::vector<std::string> wPush, wOrder, wCoin1, wHammerWood, wDoor1, wWornKey;
    std::string wCoin0;
    std::vector<std::string> wBucket;
    std::string wTowel;
    std::vector<std::string> wSmallRock, wTongs;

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
    // The name of an answer picture as the scene set it.
    auto NameOf() const;
};
