/*
 * Plays a stuck player's whole visit to the guide through the text driver, as a script would. The
 * record is set to the step Ladder1, then the hint and the answer are each unlocked with an ad,
 * paged round and closed, and finally opened again. Printed output is compared as text, while the
 * marker and the ad count are read from the GuideScene that the driver acts on. The parts build on
 * each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "guide/GuideScene.h"
#include "host/Driver.h"
#include "shell/DriverBindings.h"

namespace {

// Runs driver commands and returns what they printed; a failing command fails the test.
std::string Script(host::Driver& d, std::ostringstream& out, const std::string& script) {
    // The driver keeps writing to this one stream, so it is emptied first and the result holds
    // only this script's output.
    out.str("");
    std::istringstream in(script);
    EXPECT_TRUE(d.Run(in)) << script;
    return out.str();
}

// The player has done everything before taking the second ladder.
std::string StuckAtLadder1() {
    // SetGears is stored as two flags, one for each gear, so they are set here and the loop skips
    // that step's name.
    std::string script = "set C_SetGear0 true\nset C_SetGear1 true\n";
    for (const ChainStep& row : ProgressionChain::Steps()) {
        // Steps come in playing order, so stopping here leaves Ladder1 and the later ones
        // untouched.
        if (row.step == Step::Ladder1) break;
        if (row.step != Step::SetGears) script += std::string("set C_") + row.name + " true\n";
    }
    return script;
}

TEST(GuideDriverFlowTest, StuckPlayerBuysHintThenAnswerPagesBothAndReopensThemForFree) {
    GuideScene g;
    std::ostringstream out, err;
    host::Driver d(g.engine, out, err);
    BindDriver(d);
    Script(d, out, StuckAtLadder1());
    // The step's hint is not unlocked yet, so its answer cannot be opened.
    EXPECT_EQ(Script(d, out, "print interactable AnswerButtonClick\n"),
              "AnswerButtonClick interactable=false\n");

    // The hint, paid with an ad, then paged round.
    EXPECT_EQ(Script(d, out,
                     "press HintButtonClick\npress yesButton\nadvance 2\nget H_Ladder1\n"
                     "print image HintImage\n"
                     "press HintNextButton\nprint image HintImage\n"
                     "press HintNextButton\nprint image HintImage\n"
                     "press HintNextButton\nprint image HintImage\n"
                     "press HintNextButton\nprint image HintImage\n"
                     "press HintCloseButton\nprint interactable AnswerButtonClick\n"),
              "H_Ladder1=true\n"
              "HintImage image=wPush9A0\nHintImage image=wPush9A3\nHintImage image=wPush9A4\n"
              "HintImage image=wLadder1A0\nHintImage image=wPush9A0\n"
              "AnswerButtonClick interactable=true\n");

    // The answer, paid with an ad, with the marker on every picture.
    EXPECT_EQ(Script(d, out,
                     "press AnswerButtonClick\npress yesButton\nadvance 2\nget A_Ladder1\n"
                     "print image AnswerImage\nprint node Circle\n"),
              "A_Ladder1=true\nAnswerImage image=wPush9A0\n"
              "Circle active=true layer=0 pos=(0,0,0) euler=(0,0,0)\n");
    EXPECT_EQ(g.MarkerPos(), host::Vec2(-149, -17));
    Script(d, out, "press AnswerNextButton\n");
    EXPECT_EQ(g.AnswerPicture(), "wPush9A3");
    // On the left, at x = -175: Ladder0 marks the same picture at x = 175, so this also shows that
    // the marker follows the current step.
    EXPECT_EQ(g.MarkerPos(), host::Vec2(-175, 70));
    EXPECT_EQ(g.MarkerSize(), host::Vec2(200, 350));
    // From the second of four pictures, three presses show wPush9A4, wLadder1A0 and then the first
    // one again.
    Script(d, out, "press AnswerNextButton\npress AnswerNextButton\npress AnswerNextButton\n");
    EXPECT_EQ(g.AnswerPicture(), "wPush9A0");
    Script(d, out, "press AnswerCloseButton\n");
    // One ad for the hint and one for the answer; paging and closing load none.
    EXPECT_EQ(g.ads.loads, 2);

    // Both open again without an ad, on their first pictures.
    EXPECT_EQ(Script(d, out,
                     "press HintButtonClick\nprint image HintImage\nprint node HintButtonCanvas\n"
                     "press HintCloseButton\n"
                     "press AnswerButtonClick\nprint image AnswerImage\n"
                     "print node AnswerButtonCanvas\nprint node AnswerCanvas\n"),
              "HintImage image=wPush9A0\n"
              "HintButtonCanvas active=false layer=0 pos=(0,0,0) euler=(0,0,0)\n"
              "AnswerImage image=wPush9A0\n"
              "AnswerButtonCanvas active=false layer=0 pos=(0,0,0) euler=(0,0,0)\n"
              "AnswerCanvas active=true layer=0 pos=(0,0,0) euler=(0,0,0)\n");
    // Still two, so reopening used the unlocks already in the record.
    EXPECT_EQ(g.ads.loads, 2);
    EXPECT_TRUE(g.MarkerShown());
    // The marker is back on the first picture's place, not left where paging had moved it.
    EXPECT_EQ(g.MarkerPos(), host::Vec2(-149, -17));
}

}  // namespace
