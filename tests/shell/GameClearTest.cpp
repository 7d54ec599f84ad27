/*
 * Plays the end-of-game sequence in the headless main scene and checks when each step happens. Two
 * tests start it through GC() on the component that Clear() finds, then step the engine clock and
 * read the recorded sound calls, the canvases and the panel's alpha. The third starts nothing and
 * only checks the caption that entering the scene in Japanese has prepared.
 */
#include <gtest/gtest.h>

#include "shell/AwakeScript.h"
#include "shell/GameClear.h"
#include "shell/ShellFixture.h"

namespace {

using GameClearTest = ShellFixture;

constexpr double kFrame = 1.0 / 60;

// Dereferences AwakeScript::instance unchecked, so it may be called only after EnterMainScene().
GameClear* Clear() {
    return AwakeScript::instance->N().Get<GameClear>();
}

// 0 s: music fades, panel in, first clear screen; 0.75 s: fanfare on the opaque panel, the
// other screens, panel out over 1 s and no longer blocking.
TEST_F(GameClearTest, ClearSequenceRunsOnItsTimelineAndSavesNothing) {
    EnterMainScene();
    ASSERT_NE(AwakeScript::instance, nullptr);
    GameClear* clear = Clear();
    ASSERT_NE(clear, nullptr);
    const double t0 = h.engine.Time();
    clear->GC();
    EXPECT_EQ(h.sound.calls.back().kind, "bgm-fade");
    EXPECT_FLOAT_EQ(h.sound.calls.back().delay, 0.5f);
    EXPECT_TRUE(Shown("PanelCanvas"));
    EXPECT_TRUE(Shown("ClearCanvas (0)"));
    EXPECT_FALSE(Shown("ClearCanvas (1)"));

    // Looking one frame before and again at 0.75 s pins the fanfare to a single frame.
    RunTo(t0 + 0.75 - kFrame);
    EXPECT_EQ(Count("se", "SE/img11GameClear"), 0);
    EXPECT_FLOAT_EQ(clear->PanelCanvas->alpha, 1);
    RunTo(t0 + 0.75);
    EXPECT_EQ(Count("se", "SE/img11GameClear"), 1);
    EXPECT_NEAR(LastTime("se", "SE/img11GameClear"), t0 + 0.75, 1e-6);
    EXPECT_TRUE(Shown("Canvas"));
    EXPECT_TRUE(Shown("ClearCanvas (1)"));
    EXPECT_TRUE(Shown("BackGroundCanvas"));
    EXPECT_FALSE(clear->PanelCanvas->blocksRaycasts);
    // Half way through the one-second fade-out, so alpha must lie strictly between 0 and 1.
    RunTo(t0 + 0.75 + 0.5);
    EXPECT_GT(clear->PanelCanvas->alpha, 0);
    EXPECT_LT(clear->PanelCanvas->alpha, 1);
    RunTo(t0 + 1.75 + kFrame);
    EXPECT_FLOAT_EQ(clear->PanelCanvas->alpha, 0);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(GameClearTest, ClearScreenButtonCanBePressedWhileThePanelFadesAndGoesHome) {
    EnterMainScene();
    Clear()->GC();
    // 0.2 s into the fade-out: the panel is still partly visible but no longer blocks raycasts.
    RunFor(0.75 + 0.2);
    Press("ClearHomeButton");
    EXPECT_TRUE(InterstitialAdScript::iAd);
    RunFor(0.5);
    EXPECT_EQ(h.engine.ActiveScene(), "TitleScene");
}

TEST_F(GameClearTest, JapaneseSetsTheFontOfTheClearButtonCaption) {
    h.platform.language = host::SystemLanguage::Japanese;
    EnterMainScene();
    const host::Text* caption = Clear()->ButtonText;
    EXPECT_EQ(caption->font, Clear()->JapaneseFont);
    EXPECT_EQ(caption->fontStyle, "Normal");
    EXPECT_EQ(caption->N().Get<host::RectTransform>()->OffsetMin(), host::Vec2(0));
}

}  // namespace
