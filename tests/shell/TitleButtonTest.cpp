/*
 * Checks the title screen: new game, continue, the how-to-play pages, quality, language and the
 * quit dialog. A test first puts its settings into Record() or the platform language, because
 * Launch() loads the scene and runs the first frame, in which they must already show. It then
 * presses buttons by name and reads the sound calls, visible nodes, platform state and save file.
 * A scene change comes only after a delay, so tests that expect one advance the clock first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ShellFixture.h"
#include "shell/TitleButton.h"

namespace {

using TitleScreenTest = ShellFixture;

constexpr const char* kMusic = "BGM/Ruins of Green";

TEST_F(TitleScreenTest, NewGameWithMusicOffStartsMusicAndSavesItOn) {
    Record().bgm = false;
    Record().Save();
    Launch();
    ASSERT_EQ(Count("bgm", kMusic), 0);  // the launch leaves the music off
    Press("NewGameButton");
    EXPECT_TRUE(Shown("NGCanvas"));
    Press("NewGameYesButton");
    // Checked without waiting for the scene change: the music and the saved setting belong to the
    // confirmation, not to the next scene.
    EXPECT_EQ(Count("bgm", kMusic), 1);
    EXPECT_EQ(Saved("bgm"), "true");
}

TEST_F(TitleScreenTest, NewGameWithMusicOnDoesNotAskForItAgain) {
    Launch();
    ASSERT_EQ(Count("bgm", kMusic), 1);  // started at launch
    Press("NewGameButton");
    Press("NewGameYesButton");
    // Runs past the scene change, so that a late second request for the music would be counted
    // too.
    RunFor(1);
    EXPECT_EQ(Count("bgm", kMusic), 1);
}

TEST_F(TitleScreenTest, NewGameKeepsQualityResetsTheRestAndSavesBeforeTheSceneChanges) {
    // A volume other than the new record's 3 and some progress, so that a field the new game fails
    // to reset shows up in the comparison.
    Record().volume = 1;
    Record().C_Tongs = true;
    Record().item_Tongs = true;
    Record().H_Door1 = true;
    Record().Barrels[2] = true;
    Record().Save();
    Launch();
    Press("ChangeQuality");  // low quality
    ASSERT_EQ(h.platform.qualityLevel, TitleButton::kLowQuality);
    Press("NewGameButton");
    Press("NewGameYesButton");

    // A default record with only the quality changed. SavedText() flushes before it reads, and
    // comparing the whole text catches any other value that survived.
    SaveData expected;
    expected.LowQuality = true;
    EXPECT_EQ(SavedText(), expected.Serialize());
    EXPECT_EQ(Record().volume, 3);
    // Still the title here, which proves that the save came first; the change follows within the
    // next 0.3 s.
    EXPECT_EQ(h.engine.ActiveScene(), "TitleScene");
    RunFor(0.3);
    EXPECT_EQ(h.engine.ActiveScene(), "MainScene");
}

TEST_F(TitleScreenTest, ContinueWithoutSaveFileStartsNewRecordAndWritesNothing) {
    Launch();
    Press("LoadGame");
    RunFor(1);
    EXPECT_EQ(h.engine.ActiveScene(), "MainScene");
    EXPECT_EQ(Record(), SaveData{});
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(TitleScreenTest, NoButtonClosesTheNewGameDialogAndChangesNothing) {
    Launch();
    Press("NewGameButton");
    Press("NoButton");
    EXPECT_FALSE(Shown("NGCanvas"));
    EXPECT_EQ(h.engine.ActiveScene(), "TitleScene");
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    // One click for each of the two presses and no further effect.
    EXPECT_EQ(h.sound.PlayedEffects(), (std::vector<std::string>{"SE/PButton", "SE/PButton"}));
}

// A language with the pictures of its pages in the order they must appear.
struct PagingCase {
    host::SystemLanguage language;
    std::vector<std::string> pages;
};

class HowToPlayTest : public ShellFixture, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(HowToPlayTest, ShowsThreePagesInOrderThenCloses) {
    h.platform.language = GetParam().language;
    Launch();
    Press("HtPButton");
    // Each page is checked before the press that leaves it, so the third press is the one that has
    // to close the canvas.
    for (const std::string& page : GetParam().pages) {
        ASSERT_TRUE(Shown("HtPCanvas"));
        EXPECT_EQ(Picture("HtP"), page);
        Press("ChangeHtP");
    }
    EXPECT_FALSE(Shown("HtPCanvas"));
    // One click for opening and three for turning the pages.
    EXPECT_EQ(Count("se", "SE/PButton"), 4);
}

// Other has to show the English pages, so the fallback is covered along with the two languages
// that have art.
INSTANTIATE_TEST_SUITE_P(
    Languages, HowToPlayTest,
    ::testing::Values(PagingCase{host::SystemLanguage::English, {"htp1en", "htp2en", "htp3en"}},
                      PagingCase{host::SystemLanguage::Other, {"htp1en", "htp2en", "htp3en"}},
                      PagingCase{host::SystemLanguage::Japanese, {"htp1ja", "htp2ja", "htp3ja"}}));

TEST_F(TitleScreenTest, NextPageOnAnUnknownPictureDoesNothing) {
    Launch();
    Press("HtPButton");
    // Puts in a picture that is none of the pages. The press must then neither turn to a page nor
    // close the canvas as it does after the last one.
    Node("HtP")->Get<host::Image>()->picture = "cover";
    Press("ChangeHtP");
    EXPECT_TRUE(Shown("HtPCanvas"));
    EXPECT_EQ(Picture("HtP"), "cover");
}

TEST_F(TitleScreenTest, QualityTwiceReturnsToTheFirstChoiceAndSavesBothTimes) {
    Launch();
    ASSERT_TRUE(Shown("High"));
    Press("ChangeQuality");
    EXPECT_EQ(Saved("LowQuality"), "true");
    // Level 0 is low quality and level 1 is high; the High and Low nodes must swap along with it.
    EXPECT_EQ(h.platform.qualityLevel, 0);
    EXPECT_FALSE(Shown("High"));
    EXPECT_TRUE(Shown("Low"));
    Press("ChangeQuality");
    EXPECT_EQ(Saved("LowQuality"), "false");
    EXPECT_EQ(h.platform.qualityLevel, 1);
    EXPECT_TRUE(Shown("High"));
    EXPECT_FALSE(Shown("Low"));
}

TEST_F(TitleScreenTest, LaunchAppliesTheSavedLowQuality) {
    Record().LowQuality = true;
    Record().Save();
    Launch();
    EXPECT_EQ(h.platform.qualityLevel, 0);
    EXPECT_FALSE(Shown("High"));
    EXPECT_TRUE(Shown("Low"));
}

TEST_F(TitleScreenTest, JapaneseShowsJapaneseArtAndSetsTheCaptionFont) {
    h.platform.language = host::SystemLanguage::Japanese;
    Launch();
    EXPECT_TRUE(Shown("TitleJP"));
    EXPECT_FALSE(Shown("TitleEN"));
    const TitleButton* title = Node("TitleButton")->Get<TitleButton>();
    // With an empty list the loop below would pass without checking a single caption.
    ASSERT_FALSE(title->ButtonText.empty());
    for (const host::Text* text : title->ButtonText) {
        EXPECT_EQ(text->font, title->JapaneseFont) << text->N().name;
        EXPECT_EQ(text->fontStyle, "Normal") << text->N().name;
        const auto* rect = text->N().Get<host::RectTransform>();
        EXPECT_EQ(rect->OffsetMin(), host::Vec2(0)) << text->N().name;
    }
}

TEST_F(TitleScreenTest, OtherLanguagesShowEnglishArtAndKeepTheCaptions) {
    h.platform.language = host::SystemLanguage::Other;
    Launch();
    EXPECT_FALSE(Shown("TitleJP"));
    EXPECT_TRUE(Shown("TitleEN"));
    // Japanese sets its captions to Normal, so Bold shows that this one was left alone.
    EXPECT_EQ(Node("NewGameText")->Get<host::Text>()->fontStyle, "Bold");
}

TEST_F(TitleScreenTest, QuitButtonOpensTheQuitDialogWhoseButtonsHideItOrQuit) {
    Launch();
    Press("QuitGameButton");
    EXPECT_TRUE(Shown("QuitCanvas"));
    Press("QuitNoButton");
    EXPECT_FALSE(Shown("QuitCanvas"));
    // Checked before the dialog is opened again, so the request at the end can only come from the
    // second round.
    EXPECT_FALSE(h.platform.quitRequested);
    Press("QuitGameButton");
    Press("Quit");
    EXPECT_TRUE(h.platform.quitRequested);
}

}  // namespace
