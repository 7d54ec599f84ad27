/*
 * Drives the title and main scenes through scripted presses, then judges the interface by recorded
 * sounds, printed node states and texts, and the placement of dialog buttons. The presses within a
 * test build on each other, since a dialog opened by one line is used or closed by the next.
 * Expected looks are taken from the title's new game dialog and compared with the dialogs present
 * after the main scene loads.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SceneFixture.h"
#include "host/Engine.h"
#include "host/UI.h"

namespace {

class InterfaceScene : public SceneFixture {
  protected:
    // The count runs on from earlier presses, so callers compare a difference and not the total.
    int Clicks() const { return h.sound.CountOf("se", "SE/PButton"); }

    void LoadTitle() {
        std::string error;
        ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;
        h.engine.Frame();
    }

    // Presses the button and expects exactly one click sound from it.
    void ExpectOneClick(const std::string& button) {
        const int before = Clicks();
        Run("press " + button + "\nadvance 0.1\n");
        EXPECT_EQ(Clicks(), before + 1) << button;
    }
};

}  // namespace

TEST_F(InterfaceScene, EveryMenuDialogAndViewerButtonOfTheMainSceneClicks) {
    SaveData::Instance().H_Tongs = true;
    LoadMainScene();
    // The order is a path through the menus: viewer and dialog buttons come after the press that
    // brings them up, and HintButtonClick is pressed again once noButton has dismissed the answer
    // dialog. BGMButton appears twice in a row because its second press must click as well.
    for (const char* button :
         {"HintButtonClick", "HintNextButton", "HintCloseButton", "BGMButton", "BGMButton",
          "AnswerButtonClick", "noButton", "HintButtonClick", "HintCloseButton"})
        ExpectOneClick(button);
}

TEST_F(InterfaceScene, TheQuitDialogsButtonsClick) {
    LoadTitle();
    Run("press QuitGameButton\n");
    ExpectOneClick("QuitNoButton");
    // The dialog was dismissed by QuitNoButton, so the back key brings it up again for the Quit
    // press.
    Run("key back\nadvance 0.1\n");
    ExpectOneClick("Quit");
    EXPECT_TRUE(h.platform.quitRequested);
}

TEST_F(InterfaceScene, TheNewGameWarningShowsOnlyWhenTheRecordHoldsProgress) {
    LoadTitle();
    SaveData::Instance().volume = 1;  // a setting is no progress
    SaveData::Instance().bgm = false;
    Run("press NewGameButton\nadvance 0.1\n");
    EXPECT_NE(Run("print node NGMessage\n").find("active=true"), std::string::npos);
    EXPECT_NE(Run("print node NGWarning\n").find("active=false"), std::string::npos);
    // Dismisses the first message so that the same loaded title can be asked again. The second
    // answer differs without a reload, which shows that the record is examined at the press and
    // not when the scene loads.
    Run("press NoButton\n");
    SaveData::Instance().H_Tongs = true;
    Run("press NewGameButton\nadvance 0.1\n");
    EXPECT_NE(Run("print node NGWarning\n").find("active=true"), std::string::npos);
}

TEST_F(InterfaceScene, HowToPlayPagesCarryTheirTextAndTheLastPageCloses) {
    struct Case {
        host::SystemLanguage language;
        const char* next;
        const char* close;
        const char* lastPageStart;
    };
    for (const Case& c : {Case{host::SystemLanguage::English, "Next", "Close", "Stuck?"},
                          Case{host::SystemLanguage::Japanese, "次へ", "閉じる", "困ったら"}}) {
        // The language is set before the title loads, so each round starts with a fresh scene in
        // its own language.
        h.platform.language = c.language;
        LoadTitle();
        // Keeps the whole printed output of the first page; the same print after one page turn
        // must differ from it.
        const std::string first = Run("press HtPButton\nadvance 0.1\nprint text HtPText\n");
        EXPECT_EQ(Run("print text ChangeHtPText\n"),
                  std::string("ChangeHtPText text=") + c.next + "\n");
        EXPECT_NE(Run("press ChangeHtP\nadvance 0.1\nprint text HtPText\n"), first);
        EXPECT_EQ(Run("print text ChangeHtPText\n"),
                  std::string("ChangeHtPText text=") + c.next + "\n");
        // Second turn, from page two to page three: the button reads as next on the first two
        // pages and as close on the last.
        Run("press ChangeHtP\nadvance 0.1\n");
        // rfind with position 0 matches only at the start, so this tests a prefix and leaves the
        // rest of the page's text free.
        EXPECT_EQ(
            Run("print text HtPText\n").rfind(std::string("HtPText text=") + c.lastPageStart, 0),
            0u);
        EXPECT_EQ(Run("print text ChangeHtPText\n"),
                  std::string("ChangeHtPText text=") + c.close + "\n");
        Run("press ChangeHtP\nadvance 0.1\n");
        EXPECT_NE(Run("print node HtPCanvas\n").find("active=false"), std::string::npos);
    }
}

namespace {

// Where a dialog button sits and how it is coloured.
std::string Look(const host::Node* dialog, const char* button) {
    // A missing button yields a readable string instead of a null access, so the comparison fails
    // with the button's name in the message.
    const host::Node* b = dialog->Child(button);
    if (!b) return std::string("no ") + button;
    auto* rect = b->Get<host::RectTransform>();
    const host::Color c = b->Get<host::Image>()->color;
    std::ostringstream s;
    // Everything goes into one string, so a single comparison covers position, size and colour: a
    // button at (-100, 40), 200 by 80, in opaque white gives "-100,40 200x80 1,1,1,1".
    s << rect->anchoredPosition.x << "," << rect->anchoredPosition.y << " " << rect->sizeDelta.x
      << "x" << rect->sizeDelta.y << " " << c.r << "," << c.g << "," << c.b << "," << c.a;
    return s.str();
}

}  // namespace

TEST_F(InterfaceScene, EveryDialogHasAPanelAndItsYesAndNoInTheSamePlacesAndColours) {
    LoadTitle();
    const host::Node* newGame = h.engine.FindPath("TitleCanvas/NGCanvas");
    ASSERT_NE(newGame, nullptr);
    ASSERT_NE(newGame->Child("Panel"), nullptr);
    // The reference looks are kept as strings, so nothing below needs the title's nodes after the
    // scene changes.
    const std::string yes = Look(newGame, "NewGameYesButton");
    const std::string no = Look(newGame, "NoButton");
    // If yes and no looked the same, the comparisons below could not notice a dialog with the two
    // swapped.
    EXPECT_NE(yes, no);
    LoadMainScene();  // the quit dialog lives on with the fade
    struct Dialog {
        const char* path;
        const char* yes;
        const char* no;
    };
    for (const Dialog& d : {Dialog{"DontDestroyCanvas/QuitCanvas", "Quit", "QuitNoButton"},
                            Dialog{"GuideCanvas/HintButtonCanvas", "yesButton", "noButton"},
                            Dialog{"GuideCanvas/AnswerButtonCanvas", "yesButton", "noButton"}}) {
        const host::Node* dialog = h.engine.FindPath(d.path);
        ASSERT_NE(dialog, nullptr) << d.path;
        EXPECT_NE(dialog->Child("Panel"), nullptr) << d.path << " has no panel";
        EXPECT_EQ(Look(dialog, d.yes), yes) << d.path;
        EXPECT_EQ(Look(dialog, d.no), no) << d.path;
    }
}
