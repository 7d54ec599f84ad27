#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/UI.h"

// The end of the escape: the music fades away, a panel fades over the scene, the clear screens
// come up with the fanfare and the panel fades back out. Nothing is saved. It sits on the node of
// AwakeScript: AwakeScript::instance->N().Get<GameClear>()->GC().
class GameClear : public host::Component {
    HOST_COMPONENT(GameClear)
  public:
    // From GC to GC2: the panel is fully opaque by then.
    static constexpr double kSecondHalfDelay = 0.75;

    std::vector<host::Node*> ClearCanvas;      // element 0 shown first, element 1 with the fanfare
    host::CanvasGroup* PanelCanvas = nullptr;  // the panel that fades over the scene
    host::Node* Canvas = nullptr;              // shown with the fanfare
    host::Node* BackGroundCanvas = nullptr;    // background shown with the fanfare
    host::Text* ButtonText = nullptr;          // caption of the clear screen's button
    std::string JapaneseFont;                  // font of the caption in Japanese

    void Describe(host::Fields& f) override;
    void Start() override;

    // Starts the clear sequence (called by the last lock).
    void GC();
    // The second half: fanfare, clear screens, the panel fades out.
    void GC2();
};
