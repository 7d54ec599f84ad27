/*
 * Checks how the table of hint and answer pictures for each step is read from JSON. Most tests
 * start from a generated complete table, change a row, wrap the result under "steps" and parse its
 * text, then look at the rows or at the error. The last test reads the game's own file instead and
 * holds its names against the picture catalogue.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "guide/GuidePictures.h"
#include "host/PictureCatalog.h"

namespace {

using nlohmann::json;

// A table in which every step shows one hint picture and one marked answer picture.
json WholeTable() {
    json steps = json::object();
    // The rows come from the chain itself, so a step added there is covered without a change here.
    // A marked answer entry is the picture name, a kind letter, then width, height, x and y: here
    // 128 by 100 at (1, 2).
    for (const ChainStep& row : ProgressionChain::Steps())
        steps[row.name] = {{"hint", {"h"}}, {"answer", {{"a", "M", 128, 100, 1, 2}}}};
    return steps;
}

// The faults of a table that must not read.
std::string Faults(const json& steps) {
    GuidePictures table;
    std::string error;
    // An unexpected success is recorded as a failure but does not stop the test; the error text is
    // returned either way for the caller to search.
    EXPECT_FALSE(table.Parse(json{{"steps", steps}}.dump(), error));
    return error;
}

TEST(GuideTableTest, ReadsMarkersFixedAndFittedAndNone) {
    json steps = WholeTable();
    // One row carries all three shapes of an answer entry: "F" reads as a fixed marker, "M" as one
    // that is not fixed, and a name alone as no marker.
    steps["Tongs"] = {
        {"hint", {"h0", "h1"}},
        {"answer", {{"a0", "F", 200, 400, 169, -30}, {"a1"}, {"a2", "M", 128, 100, -5.5, 7}}}};
    GuidePictures table;
    std::string error;
    ASSERT_TRUE(table.Parse(json{{"steps", steps}}.dump(), error)) << error;
    const StepPictures& tongs = table.Of(Step::Tongs);
    EXPECT_EQ(tongs.hint, (std::vector<std::string>{"h0", "h1"}));
    ASSERT_EQ(tongs.answer.size(), 3u);
    ASSERT_TRUE(tongs.answer[0].marker);
    EXPECT_TRUE(tongs.answer[0].marker->fixed);
    EXPECT_EQ(tongs.answer[0].marker->y, -30);
    EXPECT_EQ(tongs.answer[1].picture, "a1");
    EXPECT_FALSE(tongs.answer[1].marker);
    ASSERT_TRUE(tongs.answer[2].marker);
    EXPECT_FALSE(tongs.answer[2].marker->fixed);
    // -5.5 has an exact binary form, so comparing for equality is sound, and the half shows that
    // positions are not rounded to whole numbers.
    EXPECT_EQ(tongs.answer[2].marker->x, -5.5f);
}

// A broken row is reported by its step and left empty; the other rows still read.
TEST(GuideTableTest, ReportsEveryBrokenRowByItsStep) {
    struct Case {
        const char* what;
        json row;  // the Bucket row; null leaves it out
        const char* fault;
    };
    // The outer braces make a list with one entry. The JSON library turns a list into an object
    // only if each element is a pair that starts with a string, so this entry of six values stays
    // an array.
    const json marked = {{"a", "M", 128, 100, 0, 0}};
    const Case cases[] = {
        {"missing", nullptr, "step \"Bucket\" is missing"},
        {"no hint", {{"answer", marked}}, "step \"Bucket\" needs \"hint\""},
        {"empty hint", {{"hint", json::array()}, {"answer", marked}}, "needs \"hint\""},
        {"hint not names", {{"hint", {1}}, {"answer", marked}}, "needs \"hint\""},
        {"empty answer", {{"hint", {"h"}}, {"answer", json::array()}}, "needs \"answer\""},
        {"unknown kind",
         {{"hint", {"h"}}, {"answer", {{"a", "X", 1, 2, 3, 4}}}},
         "needs \"answer\""},
        {"short rectangle",
         {{"hint", {"h"}}, {"answer", {{"a", "M", 1, 2, 3}}}},
         "needs \"answer\""},
        {"rectangle not numbers",
         {{"hint", {"h"}}, {"answer", {{"a", "M", "1", 2, 3, 4}}}},
         "needs \"answer\""},
        {"not an object", {"h"}, "step \"Bucket\" is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json steps = WholeTable();
        // Storing the null would leave the key in the table with a null value, which is a
        // different case from a step that is absent.
        if (c.row.is_null())
            steps.erase("Bucket");
        else
            steps["Bucket"] = c.row;
        GuidePictures table;
        std::string error;
        EXPECT_FALSE(table.Parse(json{{"steps", steps}}.dump(), error));
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // Parse returns false and still fills the table, so the broken row is checked for being
        // empty and Coin0 for keeping its one generated picture.
        EXPECT_TRUE(table.Of(Step::Bucket).hint.empty());
        EXPECT_TRUE(table.Of(Step::Bucket).answer.empty());
        EXPECT_EQ(table.Of(Step::Coin0).hint.size(), 1u);
    }
}

TEST(GuideTableTest, RejectsUnknownStepsAndAFileWithoutTheTable) {
    json steps = WholeTable();
    // The copied row is valid in itself, so the name, one letter short, is the only fault in the
    // table.
    steps["Tong"] = steps["Tongs"];
    EXPECT_NE(Faults(steps).find("\"Tong\" is no step"), std::string::npos);
    // An empty object, a list at the top, a "steps" that is a list and text that is not JSON must
    // all end in the same message.
    for (const char* text : {"{}", "[]", "{\"steps\": []}", "not json"}) {
        GuidePictures table;
        std::string error;
        EXPECT_FALSE(table.Parse(text, error)) << text;
        EXPECT_NE(error.find("no \"steps\" object"), std::string::npos) << text;
    }
}

// The game's own table: every step has a hint and an answer, and every picture they name is in
// the catalogue.
TEST(GuideTableTest, GameTableNamesCataloguedPicturesForEveryStep) {
    GuidePictures table;
    std::string error;
    ASSERT_TRUE(table.Load(std::string(ESCAPEROOM_ASSETS) + "/pictures.json", error)) << error;
    PictureCatalog catalog;
    ASSERT_TRUE(catalog.Load(std::string(ESCAPEROOM_ASSETS) + "/pictures.json", error)) << error;
    // The table and the catalogue are read from the same file, so the table's key must not turn up
    // as a picture.
    EXPECT_EQ(catalog.Find(std::string(kStepsKey)), nullptr);
    for (const ChainStep& row : ProgressionChain::Steps()) {
        SCOPED_TRACE(row.name);
        const StepPictures& pictures = table.Of(row.step);
        EXPECT_FALSE(pictures.hint.empty());
        EXPECT_FALSE(pictures.answer.empty());
        for (const std::string& name : pictures.hint)
            EXPECT_NE(catalog.Find(name), nullptr) << name;
        for (const AnswerPicture& p : pictures.answer)
            EXPECT_NE(catalog.Find(p.picture), nullptr) << p.picture;
    }
}

}  // namespace
