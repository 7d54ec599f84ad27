/*
 * Checks the caption texts of the guide's pictures against a table of the combinations. For each
 * step in the table it looks up every hint picture and the last answer picture in the catalog, and
 * searches their English and Japanese captions for the solution as plain text.
 */
#include <gtest/gtest.h>

#include <string>

#include "guide/AnswerButton.h"
#include "guide/HintButton.h"
#include "host/PictureCatalog.h"

namespace {

// The solution of each step that is a combination, as the captions write it.
struct Solution {
    Step step;
    const char* en;
    const char* ja;
};

// The texts are matched literally, including case, spaces and separators: "4 7 2" does not match
// "4, 7, 2". Rewording a solution in a caption means changing its row here too.
const Solution kSolutions[] = {
    {Step::Order, "L, C, R, R, C", "L・C・R・R・C"},
    {Step::Push, "1, 3, 4", "1・3・4"},
    {Step::NumberF, "4 7 2", "4・7・2"},
    {Step::Color, "red, blue, yellow, green", "赤・青・黄・緑"},
    {Step::Position, "2, 0, 3", "2・0・3"},
    {Step::CI, "E X I T", "E・X・I・T"},
    {Step::Number, "8 1 5", "8・1・5"},
    {Step::Order5, "fox, frog, owl, crow, boar", "キツネ・カエル・フクロウ・カラス・イノシシ"},
    {Step::Push4, "2 and 3", "2番目と3番目"},
    {Step::Color2, "yellow, green, blue", "黄・緑・青"},
    {Step::Number2, "2 6 0 9", "2・6・0・9"},
    {Step::Push9, "top row and the middle column", "上の列と真ん中の列"},
    {Step::Push25, ".XXX. / X...X / X...X / .X.X. / ..X..",
     ".XXX. / X...X / X...X / .X.X. / ..X.."},
    {Step::Order2, "left, left, right, right, left, right", "左・左・右・右・左・右"},
    {Step::Color3, "red, green, blue, yellow, green, red", "赤・緑・青・黄・緑・赤"},
    {Step::Order6, "upper left, lower left, lower right, upper right, lower left, upper left",
     "左上・左下・右下・右上・左下・左上"},
    {Step::Rotation, "270°", "270°"},
};

// True only if both languages give the solution. The hint check cannot use its negation, which
// would accept a hint that gives it away in just one language.
bool Says(const PictureEntry& e, const char* en, const char* ja) {
    return e.captionEn.find(en) != std::string::npos && e.captionJa.find(ja) != std::string::npos;
}

// A hint points the way and keeps the combination back; the answer's last picture gives it, in
// both languages.
TEST(GuideCaptionsTest, HintsKeepTheSolutionAndAnswersEndOnIt) {
    PictureCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(std::string(ESCAPEROOM_ASSETS) + "/pictures.json", error)) << error;
    for (const Solution& s : kSolutions) {
        SCOPED_TRACE(ProgressionChain::Row(s.step).name);
        for (const std::string& p : HintButton::HintSequence(s.step)) {
            const PictureEntry* e = catalog.Find(p);
            // Stops the test at a picture missing from the catalog, before its entry is
            // dereferenced.
            ASSERT_NE(e, nullptr) << p;
            EXPECT_EQ(e->captionEn.find(s.en), std::string::npos) << p;
            EXPECT_EQ(e->captionJa.find(s.ja), std::string::npos) << p;
        }
        // Only the last picture has to give the solution; the earlier ones are not checked.
        const std::string last = AnswerButton::AnswerSequence(s.step).back().picture;
        const PictureEntry* e = catalog.Find(last);
        ASSERT_NE(e, nullptr) << last;
        EXPECT_TRUE(Says(*e, s.en, s.ja)) << last << ": " << e->captionEn << " / " << e->captionJa;
    }
}

}  // namespace
