/*
 * Checks the translated texts from two sides: what the loaded scenes show in Japanese, and how the
 * text table itself loads, looks up and rejects entries. The screen tests gather the text
 * components of the scene trees, hidden ones included, and compare them with the game's own table.
 * The table tests write small files into a temporary folder and remove it at the end.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "host/Engine.h"
#include "host/Node.h"
#include "host/TextTable.h"
#include "host/UI.h"
#include "shell/AwakeScript.h"

namespace {

// Every text of a tree, hidden ones too: a dialog that is closed now is shown later.
void CollectTexts(const host::Node* node, const host::Node* skip,
                  std::vector<const host::Text*>& out) {
    // Returning here drops the whole subtree of the skipped node, not just its own text. A null
    // skip matches no node, so everything is collected.
    if (node == skip) return;
    if (auto* t = node->Get<host::Text>()) out.push_back(t);
    for (size_t i = 0; i < node->ChildCount(); ++i) CollectTexts(node->ChildAt(i), skip, out);
}

// A run of three or more Latin letters: an English word (dial letters and digits are single).
bool HasLatinWord(const std::string& text) {
    int run = 0;
    // The unsigned type matters: std::isalpha is undefined for negative values, which the bytes of
    // Japanese UTF-8 text would be as signed chars. "A1B2" never gets past a run of 1 and "OK"
    // stops at 2, while "Yes" reaches 3.
    for (unsigned char c : text) {
        run = std::isalpha(c) ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

class JapaneseScreensTest : public SceneFixture {
  protected:
    // The language is changed after the base set-up but before a test loads its scene, so the
    // scene comes up in Japanese.
    void SetUp() override {
        SceneFixture::SetUp();
        h.platform.language = host::SystemLanguage::Japanese;
    }

    // The texts of every root of the loaded scenes but the English-only language node.
    std::vector<const host::Text*> Texts() {
        const host::Node* english = nullptr;
        // Without the script instance or a second entry, english stays null and no subtree is left
        // out.
        if (AwakeScript::instance && AwakeScript::instance->tmp.size() > 1)
            english = AwakeScript::instance->tmp[1];
        std::vector<const host::Text*> texts;
        for (size_t i = 0; i < h.engine.RootCount(); ++i)
            CollectTexts(h.engine.RootAt(i), english, texts);
        return texts;
    }

    void ExpectNoEnglish() {
        std::set<std::string> english;
        // Entries that read the same in both languages are left out, since their English form is
        // also correct on a Japanese screen.
        for (const auto& [key, texts] : host::TextTable::Game().Entries())
            if (!texts.first.empty() && texts.first != texts.second) english.insert(texts.first);
        const auto texts = Texts();
        // Keeps the loop from passing on a scene that yielded hardly any texts.
        ASSERT_GT(texts.size(), 10u);
        for (const host::Text* t : texts) {
            // This whole-text match catches short leftovers such as "No", which the three-letter
            // test below lets through.
            EXPECT_EQ(english.count(t->text), 0u) << t->N().name << ": " << t->text;
            EXPECT_FALSE(HasLatinWord(t->text)) << t->N().name << ": " << t->text;
            EXPECT_GE(t->fontSize, 36) << t->N().name << " is too small to read";
        }
    }
};

}  // namespace

TEST_F(JapaneseScreensTest, TheTitleShowsNoEnglishWordAndNoSmallText) {
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;
    h.engine.Frame();
    ExpectNoEnglish();
}

TEST_F(JapaneseScreensTest, TheMainSceneShowsNoEnglishWordAndNoSmallText) {
    LoadMainScene();
    ExpectNoEnglish();
}

TEST(TextTable, LoadsBothLanguagesAndRejectsABrokenEntry) {
    const auto dir = std::filesystem::temp_directory_path() / "texttable-test";
    std::filesystem::create_directories(dir);
    const auto write = [&](const std::string& body) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is handed to Load. Each call replaces the previous file.
        std::ofstream(dir / "texts.json") << body;
        return (dir / "texts.json").string();
    };
    host::TextTable table;
    std::string error;
    ASSERT_TRUE(table.Load(write(R"({ // a comment
        "a": {"en": "Yes", "ja": "はい"}, "b": {"en": "Gears"} })"),
                           error));
    EXPECT_EQ(table.Find("a", host::SystemLanguage::Japanese), "はい");
    // A language outside the two falls back to English, but a missing Japanese text gives nullopt
    // and not the English one.
    EXPECT_EQ(table.Find("a", host::SystemLanguage::Other), "Yes");
    EXPECT_EQ(table.Find("b", host::SystemLanguage::Japanese), std::nullopt);
    EXPECT_EQ(table.Find("missing", host::SystemLanguage::English), std::nullopt);

    EXPECT_FALSE(table.Load(write(R"({"a": {"en": 3}})"), error));
    EXPECT_NE(error.find("\"a\""), std::string::npos) << error;
    // "a" was present after the first load, so a failed load does not keep the old entries.
    EXPECT_FALSE(table.Has("a"));
    EXPECT_FALSE(table.Load((dir / "none.json").string(), error));
    std::filesystem::remove_all(dir);
}

TEST(TextTable, ASceneTextWithAnUnknownKeyIsAFaultOfTheScene) {
    host::HeadlessHost h;
    const auto dir = std::filesystem::temp_directory_path() / "texttable-scene";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Keys.json") << R"({ "nodes": [ { "name": "C",
        "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "T", "components": [ { "type": "Text", "key": "no.such" } ] },
                      { "name": "U", "components": [ { "type": "Text", "key": "button.yes" } ] } ] } ] })";
    // The scene name "Keys" resolves to Keys.json in this folder. The load must fail, and the
    // error must name both the field and the unknown key.
    h.engine.sceneFolder = dir.string();
    std::string error;
    EXPECT_FALSE(h.engine.LoadSceneNow("Keys", &error));
    EXPECT_NE(error.find("Text.key"), std::string::npos) << error;
    EXPECT_NE(error.find("no.such"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}
