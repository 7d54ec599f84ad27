/*
 * Handles the in-game menu by changing SaveData, storing it and updating the button pictures. The
 * volume handler only records the level, which Fade::Update then applies to the sound channels.
 * Going home relies on the persistent Fade component to cover the scene change and later show the
 * interstitial.
 */
#include "shell/HomeVolumeButton.h"

#include <array>

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/SoundManager.h"
#include "shell/Fade.h"
#include "shell/ShellSounds.h"

namespace {

// The volume cycle: each level and the one a press of the volume button leads to.
struct VolumeStep {
    int current;
    int next;
};
// The cycle goes down and wraps from 0 to 4. Each level from 0 to 4 appears once as current, so
// StepFrom returns null only for a value outside that range.
constexpr std::array<VolumeStep, 5> kVolumeCycle{{
    {3, 2},
    {2, 1},
    {1, 0},
    {0, 4},
    {4, 3},
}};

const VolumeStep* StepFrom(int volume) {
    for (const VolumeStep& step : kVolumeCycle)
        if (step.current == volume) return &step;
    return nullptr;
}

void SetPicture(host::Image* image, const std::string& picture) {
    if (image) image->picture = picture;
}

}  // namespace

void HomeVolumeButton::Describe(host::Fields& f) {
    f("volumeButton", volumeButton);
    f("vol0", vol0);
    f("vol1", vol1);
    f("vol2", vol2);
    f("vol3", vol3);
    f("vol4", vol4);
    f("bgmOn", bgmOn);
    f("bgmOff", bgmOff);
    f("bgmImage", bgmImage);
    f.Method("HomeButton", [this] { HomeButton(); });
    f.Method("VolumeChange", [this] { VolumeChange(); });
    f.Method("BGMButton", [this] { BGMButton(); });
}

const std::string* HomeVolumeButton::VolumePicture(int volume) const {
    const std::array<const std::string*, 5> pictures{&vol0, &vol1, &vol2, &vol3, &vol4};
    if (volume < 0 || volume >= static_cast<int>(pictures.size())) return nullptr;
    return pictures[volume];
}

void HomeVolumeButton::Start() {
    img = volumeButton ? volumeButton->Get<host::Image>() : nullptr;
    const SaveData& record = SaveData::Instance();
    if (const std::string* picture = VolumePicture(record.volume)) SetPicture(img, *picture);
    // Only the off picture is set here; with music on, the image keeps the one it already has.
    if (!record.bgm) SetPicture(bgmImage, bgmOff);
}

void HomeVolumeButton::HomeButton() {
    Sound(kButtonClick);
    // The request is raised before the fade because Fade::PanelOff checks for it after the title
    // has faded in. Counting from the press, Load runs at 0.25 s, PanelOff at 0.5 s and the ad at
    // 0.9 s.
    RequestInterstitialAd();
    if (Fade::instance) Fade::instance->FadeOut();
    Invoke("Load", Fade::kFadeSeconds, [this] { Load(); });
}

void HomeVolumeButton::Load() {
    host::Engine& engine = GetEngine();
    engine.Sound().StopAllSE();
    engine.LoadScene("TitleScene");
    if (Fade::instance) Fade::instance->FadeIn();
    if (SaveData::Instance().bgm) PlayMusic();
}

void HomeVolumeButton::VolumeChange() {
    SaveData& record = SaveData::Instance();
    const VolumeStep* step = StepFrom(record.volume);
    if (!step) return;
    // The dereference relies on the table: its next values all lie in 0 to 4, where VolumePicture
    // does not return null.
    SetPicture(img, *VolumePicture(step->next));
    record.volume = step->next;
    record.Save();
    Sound(kButtonClick);
}

void HomeVolumeButton::BGMButton() {
    SaveData& record = SaveData::Instance();
    record.bgm = !record.bgm;
    record.Save();
    SetPicture(bgmImage, record.bgm ? bgmOn : bgmOff);
    if (record.bgm) {
        PlayMusic();
    } else {
        GetEngine().Sound().StopBGM();
    }
}

HOST_REGISTER_COMPONENT(HomeVolumeButton);
