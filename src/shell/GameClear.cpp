/*
 * Runs the ending in two timed halves. GC covers the scene with the panel, and GC2 swaps in the
 * clear screens behind it before revealing them.
 */
#include "shell/GameClear.h"

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/SoundManager.h"
#include "host/Tween.h"
#include "shell/Language.h"

namespace {
constexpr float kMusicFadeSeconds = 0.5f;
constexpr double kPanelInSeconds = 0.25;
constexpr double kPanelOutSeconds = 1;

void Show(const std::vector<host::Node*>& nodes, size_t i) {
    if (i < nodes.size() && nodes[i]) nodes[i]->SetActive(true);
}
void Show(host::Node* node) {
    if (node) node->SetActive(true);
}
}  // namespace

void GameClear::Describe(host::Fields& f) {
    f("ClearCanvas", ClearCanvas);
    f("PanelCanvas", PanelCanvas);
    f("Canvas", Canvas);
    f("BackGroundCanvas", BackGroundCanvas);
    f("ButtonText", ButtonText);
    f("JapaneseFont", JapaneseFont);
}

void GameClear::Start() {
    if (IsJapanese()) ApplyJapaneseFont(ButtonText, JapaneseFont);
}

void GameClear::GC() {
    GetEngine().Sound().FadeOutBGM(kMusicFadeSeconds);
    // The panel is enabled and its node activated before the tween, so the fade has something
    // visible to act on.
    if (PanelCanvas) {
        PanelCanvas->SetEnabled(true);
        Show(PanelCanvas->GetNode());
    }
    Show(ClearCanvas, 0);
    if (PanelCanvas) host::Tweens::Fade(PanelCanvas, 1, kPanelInSeconds);
    // The fade-in takes 0.25 s, so the panel stays opaque for another 0.5 s before GC2 runs.
    Invoke("GC2", kSecondHalfDelay, [this] { GC2(); });
}

void GameClear::GC2() {
    Sound("SE/img11GameClear");
    Show(Canvas);
    Show(ClearCanvas, 1);
    Show(BackGroundCanvas);
    if (!PanelCanvas) return;
    host::Tweens::Fade(PanelCanvas, 0, kPanelOutSeconds);
    // Input passes through at once, without waiting for the one-second fade-out to end.
    PanelCanvas->blocksRaycasts = false;
}

HOST_REGISTER_COMPONENT(GameClear);
