/*
 * Serves the title screen's buttons, with SaveData holding the choices and Fade carrying out the
 * move to the main scene. Both ways into the game meet in LoadGame, which fades out and then lets
 * Load hand over to Fade::Loada. The how-to-play viewer keeps no page counter: the picture on
 * display is its state.
 */
#include "shell/TitleButton.h"

#include <array>
#include <string_view>

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "shell/Fade.h"
#include "shell/Language.h"
#include "shell/ShellSounds.h"

namespace {

void SetShown(host::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// How-to-play paging: the page shown now and what the next press does.
enum class Pages { English, Japanese, None };
struct PageTurn {
    std::string_view shown;
    Pages pages;  // None: the viewer closes
    size_t next;
};
// Rows are matched by the picture's name. From "htp2ja" a press shows HtPja[2], which is "htp3ja",
// and the next press finds None and closes the viewer.
constexpr std::array<PageTurn, 6> kPageTurns{{
    {"htp1en", Pages::English, 1},
    {"htp1ja", Pages::Japanese, 1},
    {"htp2en", Pages::English, 2},
    {"htp2ja", Pages::Japanese, 2},
    {"htp3en", Pages::None, 0},
    {"htp3ja", Pages::None, 0},
}};

// Whether a new game would lose anything: the record differs from a new one in more than the
// three settings, which a new game keeps or resets on its own.
bool HasProgress(const SaveData& record) {
    // The settings are copied into a fresh record so that they cannot count as a difference. A
    // player who only changed the volume therefore gets false.
    SaveData fresh;
    fresh.volume = record.volume;
    fresh.bgm = record.bgm;
    fresh.LowQuality = record.LowQuality;
    return !(fresh == record);
}

}  // namespace

void TitleButton::Describe(host::Fields& f) {
    f("NGCanvas", NGCanvas);
    f("High", High);
    f("Low", Low);
    f("HtPCanvas", HtPCanvas);
    f("HtP", HtP);
    f("HtPen", HtPen);
    f("HtPja", HtPja);
    f("ButtonText", ButtonText);
    f("JapaneseFont", JapaneseFont);
    f("TitleJP", TitleJP);
    f("TitleEN", TitleEN);
    f("NGWarning", NGWarning);
    f.Method("NewGameButton", [this] { NewGameButton(); });
    f.Method("NoButton", [this] { NoButton(); });
    f.Method("NewGameYesButton", [this] { NewGameYesButton(); });
    f.Method("LoadGame", [this] { LoadGame(); });
    f.Method("QuitGameButton", [this] { QuitGameButton(); });
    f.Method("ChangeQuality", [this] { ChangeQuality(); });
    f.Method("HtPButton", [this] { HtPButton(); });
    f.Method("ChangeHtP", [this] { ChangeHtP(); });
}

void TitleButton::Start() {
    const bool low = SaveData::Instance().LowQuality;
    // The saved choice is pushed to the platform here, which lets NewGameYesButton read it back
    // from there later.
    GetEngine().GetPlatform().SetQualityLevel(low ? kLowQuality : kHighQuality);
    ShowQuality(low);
    // Only the unwanted title art is hidden. Other languages return early, so their captions keep
    // the fonts they came with.
    if (!IsJapanese()) {
        SetShown(TitleJP, false);
        return;
    }
    SetShown(TitleEN, false);
    for (host::Text* text : ButtonText) ApplyJapaneseFont(text, JapaneseFont);
}

void TitleButton::ShowQuality(bool lowQuality) {
    SetShown(High, !lowQuality);
    SetShown(Low, lowQuality);
}

void TitleButton::NewGameButton() {
    Sound(kButtonClick);
    // The warning is set before the dialog appears and is recomputed at each press, so it reflects
    // the current record.
    SetShown(NGWarning, HasProgress(SaveData::Instance()));
    SetShown(NGCanvas, true);
}

void TitleButton::NoButton() {
    Sound(kButtonClick);
    SetShown(NGCanvas, false);
}

void TitleButton::NewGameYesButton() {
    SaveData& record = SaveData::Instance();
    // The reset turns the music setting on.
    if (!record.bgm) PlayMusic();
    // The music test above must come before this call, since the reset changes bgm. The quality
    // can be read afterwards because it comes from the platform, which Start and ChangeQuality
    // keep in step with the record.
    record.Delete();
    // The quality choice survives the reset.
    record.LowQuality = GetEngine().GetPlatform().QualityLevel() != kHighQuality;
    record.Save();
    // LoadGame supplies the click sound as well as the fade.
    LoadGame();
}

void TitleButton::LoadGame() {
    Sound(kButtonClick);
    if (Fade::instance) Fade::instance->FadeOut();
    // Waits for the full fade-out, so the scene change happens behind an opaque panel.
    Invoke("Load", Fade::kFadeSeconds, [this] { Load(); });
}

void TitleButton::Load() {
    if (Fade::instance) Fade::instance->Loada();
}

void TitleButton::QuitGameButton() {
    Sound(kButtonClick);
    // The dialog is looked up by name at each press; if the node or its child is absent, only the
    // click happens.
    host::Node* persistent = GetEngine().Find("DontDestroyCanvas");
    SetShown(persistent ? persistent->Child("QuitCanvas") : nullptr, true);
}

void TitleButton::ChangeQuality() {
    Sound(kButtonClick);
    const bool low = !SaveData::Instance().LowQuality;
    ShowQuality(low);
    GetEngine().GetPlatform().SetQualityLevel(low ? kLowQuality : kHighQuality);
    SaveData::Instance().LowQuality = low;
    SaveData::Instance().Save();
}

void TitleButton::HtPButton() {
    Sound(kButtonClick);
    SetShown(HtPCanvas, true);
    const std::vector<std::string>& pages = IsJapanese() ? HtPja : HtPen;
    // Reopening the viewer goes back to the first page, wherever it was closed.
    if (HtP && !pages.empty()) HtP->picture = pages[0];
}

void TitleButton::ChangeHtP() {
    Sound(kButtonClick);
    if (!HtP) return;
    for (const PageTurn& turn : kPageTurns) {
        if (turn.shown != HtP->picture) continue;
        if (turn.pages == Pages::None) {
            SetShown(HtPCanvas, false);
            return;
        }
        // The list follows the page on display, not the system language. If it is too short for
        // the next page, the picture stays as it is.
        const std::vector<std::string>& pages = turn.pages == Pages::English ? HtPen : HtPja;
        if (turn.next < pages.size()) HtP->picture = pages[turn.next];
        return;
    }
}

HOST_REGISTER_COMPONENT(TitleButton);
