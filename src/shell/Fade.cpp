/*
 * Drives scene changes from one component that survives them, chaining its steps through Invoke:
 * Loada leads to FadeIn, FadeIn to PanelOff, and PanelOff to Ad when one was requested. The static
 * flag and the per-component owner mark together keep a single persistent copy. Update polls the
 * saved volume, so code that changes the setting does not have to call the sound manager itself.
 */
#include "shell/Fade.h"

#include <array>

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "host/SoundManager.h"
#include "host/Tween.h"
#include "shell/ShellSounds.h"

Fade* Fade::instance = nullptr;
bool Fade::created = false;

namespace {

// Base volumes of the two channels for each volume level; other levels change nothing.
struct VolumeLevel {
    float effects;
    float music;
};
// The index is the level. Level 3, for example, gives effects 1.35 and music 0.45.
constexpr std::array<VolumeLevel, 5> kVolumeLevels{{
    {0.0f, 0.0f},
    {0.45f, 0.15f},
    {0.9f, 0.3f},
    {1.35f, 0.45f},
    {1.8f, 0.6f},
}};

constexpr int kAndroidFrameRate = 30;
constexpr double kFadeInDelay = 0.01;

void ApplyVolume(int volume) {
    if (volume < 0 || volume >= static_cast<int>(kVolumeLevels.size())) return;
    host::SoundManager& sound = host::Engine::Current().Sound();
    sound.SetBaseVolumeSE(kVolumeLevels[volume].effects);
    sound.SetBaseVolumeBGM(kVolumeLevels[volume].music);
}

}  // namespace

void Fade::Describe(host::Fields& f) {
    f("fadePanelCanvas", fadePanelCanvas);
    f("fadePanel", fadePanel);
    f("quiteCanvas", quiteCanvas);
    f.Method("Quit", [this] { Quit(); });
    f.Method("QuitNoButton", [this] { QuitNoButton(); });
}

void Fade::Awake() {
    // A later copy finds the pointer set and leaves it alone, so callers keep reaching the first
    // one.
    if (!instance) instance = this;
    if (created) {
        // A later load of the title scene brought another copy.
        GetEngine().Destroy(GetNode());
        return;
    }
    GetEngine().DontDestroyOnLoad(GetNode());
    created = true;
    persistentOwner = true;
}

void Fade::Start() {
    if (SaveData::Instance().bgm) PlayMusic();
    host::Platform& platform = GetEngine().GetPlatform();
    if (platform.Kind() == host::PlatformKind::Android)
        platform.SetTargetFrameRate(kAndroidFrameRate);
}

void Fade::Update() {
    ApplyVolume(SaveData::Instance().volume);
    if (GetEngine().GetInput().BackKeyDown() && quiteCanvas) quiteCanvas->SetActive(true);
}

void Fade::OnDestroy() {
    if (instance == this) instance = nullptr;
    // A duplicate has persistentOwner false, so its destruction does not reset the flag while the
    // first copy still lives.
    if (persistentOwner) created = false;
}

void Fade::FadeOut() {
    // Taps are blocked before the fade begins, so no button can be pressed during the transition.
    if (fadePanel) fadePanel->raycastTarget = true;
    if (fadePanelCanvas) host::Tweens::Fade(fadePanelCanvas, 1, kFadeSeconds);
}

void Fade::FadeIn() {
    if (fadePanelCanvas) host::Tweens::Fade(fadePanelCanvas, 0, kFadeSeconds);
    Invoke("PanelOff", kFadeSeconds, [this] { PanelOff(); });
}

void Fade::PanelOff() {
    if (fadePanel) fadePanel->raycastTarget = false;
    if (InterstitialAdRequested()) Invoke("Ad", kAdDelay, [this] { Ad(); });
}

void Fade::Loada() {
    GetEngine().LoadScene("MainScene");
    // The timer belongs to this persistent component, so it outlives the scene that LoadScene
    // replaces.
    Invoke("FadeIn", kFadeInDelay, [this] { FadeIn(); });
}

void Fade::Quit() {
    GetEngine().GetPlatform().Quit();
}

void Fade::QuitNoButton() {
    if (quiteCanvas) quiteCanvas->SetActive(false);
}

void Fade::Ad() {
    interstitialAdScript = ShowInterstitialAd();
}

HOST_REGISTER_COMPONENT(Fade);

void FadeOutScreen() {
    if (Fade::instance) Fade::instance->FadeOut();
}

void FadeInScreen() {
    if (Fade::instance) Fade::instance->FadeIn();
}

void ClearFadePanel() {
    if (Fade::instance && Fade::instance->fadePanelCanvas)
        Fade::instance->fadePanelCanvas->alpha = 0;
}
