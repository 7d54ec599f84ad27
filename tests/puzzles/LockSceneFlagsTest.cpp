/*
 * Loads a one-node scene text with a number lock and checks how the lock's named flags are turned
 * into members of the progress record. Good names must give the matching member pointers and the
 * open pose; a missing or unknown name must make the whole load fail with a message that names the
 * field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "host/SceneLoader.h"
#include "puzzles/NumberLocks.h"

namespace {

// The fields are pasted straight after the type, so the argument must be empty or begin with a
// comma to keep the text valid JSON.
std::string Scene(const std::string& lockFields) {
    return R"({ "nodes": [ { "name": "Box", "components": [ { "type": "BoxFormNPanel1")" +
           lockFields + " } ] } ] }";
}

}  // namespace

TEST(LockSceneFlags, NamesBecomeTheRecordsFlagsAndPose) {
    host::HeadlessHost h;
    host::SceneLoader loader;
    std::vector<std::unique_ptr<host::Node>> roots;
    ASSERT_TRUE(loader.LoadText(Scene(R"(, "flag": "C_NumberF",
        "prerequisites": ["C_NFBucket", "C_NFHint"],
        "openPosition": [0.5, -1, 2], "openAngles": [0, 15, 0])"),
                                "Box.json", roots))
        << loader.ErrorText();
    const auto* panel = roots.front()->Get<BoxFormNPanel1>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Flags().flag, &SaveData::C_NumberF);
    // The vectors are compared element by element, so the prerequisites must also keep the order
    // of the scene text.
    EXPECT_EQ(panel->Flags().prerequisites,
              (std::vector<locks::Flag>{&SaveData::C_NFBucket, &SaveData::C_NFHint}));
    EXPECT_EQ(panel->openPose.position, host::Vec3(0.5f, -1, 2));
    EXPECT_EQ(panel->openPose.euler, host::Vec3(0, 15, 0));
}

TEST(LockSceneFlags, AFlagTheRecordDoesNotHaveRejectsTheScene) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // In the last case the first prerequisite is good and the second differs from it in one
    // letter's case, so each name is looked up exactly and one bad entry is enough to reject the
    // scene.
    const Case cases[] = {
        {"", "BoxFormNPanel1.flag: a lock names its own flag"},
        {R"(, "flag": "C_NumberFF")",
         "BoxFormNPanel1.flag: \"C_NumberFF\" is no flag of the record"},
        // a field of the record that is no flag
        {R"(, "flag": "volume")", "BoxFormNPanel1.flag: \"volume\" is no flag of the record"},
        {R"(, "flag": "C_NumberF", "prerequisites": ["C_NFLid", "C_NFlid"])",
         "BoxFormNPanel1.prerequisites: \"C_NFlid\" is no flag of the record"},
    };
    host::HeadlessHost h;
    for (const Case& c : cases) {
        host::SceneLoader loader;
        std::vector<std::unique_ptr<host::Node>> roots;
        EXPECT_FALSE(loader.LoadText(Scene(c.fields), "Box.json", roots)) << c.fields;
        // A rejected scene hands back no nodes, not even the box itself.
        EXPECT_TRUE(roots.empty());
        EXPECT_NE(loader.ErrorText().find(c.message), std::string::npos) << c.fields << "\n"
                                                                         << loader.ErrorText();
    }
}
