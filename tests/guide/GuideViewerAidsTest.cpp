#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "guide/ChainState.h"
#include "guide/GuideScene.h"
#include "host/UI.h"

namespace {

using namespace guide_paths;

std::string TextAt(const GuideScene& g, const std::string& path) {
    const host::Text* t = g.At(path)->Get<host::Text>();
    return t ? t->text : "<no text>";
}

// Both viewers count their pages: the first picture on opening, then each NEXT, back to 1.
TEST(GuideViewerAidsTest, PageCounterFollowsBothViewers) {
    GuideScene g;
    g.hint->ChangeHint();  // Tongs: three hint pictures
    EXPECT_EQ(TextAt(g, "GuideCanvas/HintCanvas/HintPage"), "1/3");
    g.hint->NextButton();
    EXPECT_EQ(TextAt(g, "GuideCanvas/HintCanvas/HintPage"), "2/3");
    g.hint->NextButton();
    g.hint->NextButton();
    EXPECT_EQ(TextAt(g, "GuideCanvas/HintCanvas/HintPage"), "1/3");

    DoneBefore(SaveData::Instance(), Step::Order);  // six answer pictures
    g.answer->ChangeAnswer();
    EXPECT_EQ(TextAt(g, "GuideCanvas/AnswerCanvas/AnswerPage"), "1/6");
    for (int i = 0; i < 5; ++i) g.answer->NextButton();
    EXPECT_EQ(TextAt(g, "GuideCanvas/AnswerCanvas/AnswerPage"), "6/6");
}

// The answer button shows its lock exactly while it cannot be pressed; a tap on the lock says
// why, for a while.
TEST(GuideViewerAidsTest, LockedAnswerButtonShowsItsLockAndSaysWhy) {
    const std::string lock = std::string(kAnswerButton) + "/AnswerLock";
    const std::string notice = std::string(kAnswerButton) + "/AnswerLockedNotice";
    GuideScene g;
    g.engine.Frame();
    EXPECT_FALSE(g.answer->answerButton->interactable);
    EXPECT_TRUE(g.Shown(lock));
    g.Click(lock);
    EXPECT_TRUE(g.Shown(notice));
    EXPECT_EQ(TextAt(g, notice + "/AnswerLockedText"), "Unlock the hint for this step first");
    EXPECT_FALSE(g.Shown(std::string(kAnswerDialog)));
    g.Advance(3);
    EXPECT_FALSE(g.Shown(notice));

    SaveData::Instance().H_Tongs = true;
    g.engine.Frame();
    EXPECT_TRUE(g.answer->answerButton->interactable);
    EXPECT_FALSE(g.Shown(lock));
}

}  // namespace
