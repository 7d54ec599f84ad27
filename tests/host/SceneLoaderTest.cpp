/*
 * Feeds scene JSON to the loader and checks both outcomes: a node tree with wired components, or
 * exact error messages and no nodes. The string cases call LoadText, which hands back detached
 * roots, so references and handlers can be inspected before a scene is attached. The last case
 * writes files and loads them through the engine, where includes and the replacement of the active
 * scene come into play.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "host/HeadlessHost.h"
#include "host/Physics.h"
#include "host/PressHandler.h"
#include "host/Renderables.h"
#include "host/SceneLoader.h"
#include "host/UI.h"

using namespace host;

namespace {

// A failed load must leave roots empty, so no half-built tree reaches the caller. The EXPECT
// checks are non-fatal, so the messages are returned even if one of them fails.
std::vector<std::string> Errors(const std::string& text) {
    SceneLoader loader;
    std::vector<std::unique_ptr<Node>> roots;
    EXPECT_FALSE(loader.LoadText(text, "Broken.json", roots));
    EXPECT_TRUE(roots.empty());
    return loader.Errors();
}

}  // namespace

TEST(SceneLoader, BuildsNodesTransformsComponentsReferencesAndHandlers) {
    HeadlessHost h;
    // The journal is shared by all Probes, so entries from an earlier test would spoil the checks
    // below.
    Probe::Journal().clear();
    // Mixes accepted forms: a comment, a color without alpha (read back as 1), a list of handlers
    // for down and a lone object for up. The target path starts at a root and passes through the
    // inactive Shelf, so lookup must not skip inactive nodes.
    const std::string text = R"({
      // comments are allowed
      "materials": { "LoaderRed": { "color": [1, 0, 0] } },
      "nodes": [
        { "name": "Room", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 8,
          "children": [
            { "name": "Shelf", "active": false, "mesh": "Cube", "material": "LoaderRed",
              "children": [ { "name": "Tongs", "components": [ { "type": "BoxCollider", "size": [1, 2, 3] } ] } ] }
          ] },
        { "name": "Logic", "components": [
            { "type": "Probe", "tag": "logic", "count": 4, "target": "Room/Shelf/Tongs", "values": [1, 2] },
            { "type": "PressHandler", "down": [ { "target": "Logic", "method": "HitWith", "arg": 7 } ],
              "up": { "target": "Logic", "method": "Hit" } } ] }
      ] })";
    SceneLoader loader;
    std::vector<std::unique_ptr<Node>> roots;
    ASSERT_TRUE(loader.LoadText(text, "Good.json", roots)) << loader.ErrorText();
    ASSERT_EQ(roots.size(), 2u);
    Node* room = roots[0].get();
    EXPECT_EQ(room->layer, 8);
    EXPECT_NEAR(room->LocalEulerAngles().y, 90, 1e-3);
    Node* tongs = room->FindPath("Shelf/Tongs");
    ASSERT_NE(tongs, nullptr);
    EXPECT_EQ(tongs->Get<BoxCollider>()->size, Vec3(1, 2, 3));
    EXPECT_EQ(room->Child("Shelf")->Get<MeshRenderer>()->GetMaterial()->color, Color(1, 0, 0, 1));
    auto* probe = roots[1]->Get<Probe>();
    EXPECT_EQ(probe->target, tongs);
    EXPECT_EQ(probe->count, 4);
    EXPECT_EQ(probe->values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Probe::Journal().empty());  // nothing runs before the scene is attached
    auto* press = roots[1]->Get<PressHandler>();
    // Calling the stored handlers directly needs no input events; arg 7 reaches HitWith and gives
    // "logic.Hit7".
    press->down[0]();
    press->up[0]();
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"logic.Hit7", "logic.Hit"}));
    EXPECT_FALSE(room->Child("Shelf")->ActiveSelf());
}

TEST(SceneLoader, RejectsEachFaultWithFileNodePathAndField) {
    struct Row {
        // Only the array; the loop wraps it in an object under "nodes". Each row holds one fault,
        // so its single message can be compared whole.
        const char* nodes;
        const char* expected;
    } rows[] = {
        {R"([{"name": "A", "components": [{"type": "NoSuchThing"}]}])",
         "Broken.json: node \"A\": component NoSuchThing: unknown component type"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "colour": 1}]}]}])",
         "Broken.json: node \"A/B\": Probe.colour: unknown field"},
        {R"([{"name": "A", "components": [{"type": "Probe", "target": "A/Missing"}]}])",
         "Broken.json: node \"A\": Probe.target: no node at path \"A/Missing\""},
        {R"([{"name": "A", "components": [{"type": "Probe", "count": "three"}]}])",
         "Broken.json: node \"A\": Probe.count: must be an integer"},
        {R"([{"name": "A", "components": [{"type": "Camera", "fieldOfView": [1]}]}])",
         "Broken.json: node \"A\": Camera.fieldOfView: must be a number"},
        {R"([{"name": "A", "components": [{"type": "DemoBox", "label": "A"}]}])",
         "Broken.json: node \"A\": DemoBox.label: node \"A\" has no Text"},
        {R"([{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "method": "Nope"}]}]}])",
         "Broken.json: node \"A\": Button.onClick: node \"A\" has no handler \"Nope\""},
        {R"([{"name": "A", "positon": [0, 0, 0]}])",
         "Broken.json: node \"A\": \"positon\": unknown member of a node"},
        {R"([{"name": "A", "mesh": "Cube", "material": "NeverDefinedMaterial"}])",
         "Broken.json: node \"A\": MeshRenderer.materials: no material named "
         "\"NeverDefinedMaterial\""},
    };
    for (auto& r : rows) {
        auto errors = Errors(std::string("{\"nodes\": ") + r.nodes + "}");
        ASSERT_EQ(errors.size(), 1u) << r.nodes;
        EXPECT_EQ(errors[0], r.expected);
    }
    // The array and the outer object are never closed. Searching with rfind from position 0 makes
    // this a prefix test, which leaves the parser's own detail free to vary.
    EXPECT_EQ(
        Errors("{\"nodes\": [ {\"name\": \"A\"} ")[0].rfind("Broken.json: not valid JSON: ", 0),
        0u);
}

// A has two faults in one component (a fractional count and a numeric tag) and B has one (layer
// 40), so stopping at the first fault, or the first faulty node, would give fewer than three.
TEST(SceneLoader, ReportsEveryFaultOfAFileAtOnce) {
    auto errors = Errors(R"({"nodes": [
        {"name": "A", "components": [{"type": "Probe", "count": 1.5, "tag": 3}]},
        {"name": "B", "layer": 40}]})");
    EXPECT_EQ(errors.size(), 3u);
}

TEST(SceneLoader, BrokenSceneLeavesTheCurrentSceneRunning) {
    HeadlessHost h;
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("escaperoom-loader-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "parts");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the engine reads it.
    std::ofstream(dir / "Good.json")
        << R"({"nodes": [{"name": "Kept"}, {"include": "parts/More.json"}]})";
    // The included node refers to Kept, which is defined in the including file, so references must
    // resolve over the merged tree.
    std::ofstream(dir / "parts/More.json")
        << R"({"nodes": [{"name": "Included", "components": [{"type": "Probe", "target": "Kept"}]}]})";
    std::ofstream(dir / "Bad.json")
        << R"({"nodes": [{"name": "X", "components": [{"type": "Probe", "target": "Nowhere"}]}]})";
    h.engine.sceneFolder = dir.string();
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("Good", &error)) << error;
    EXPECT_EQ(h.engine.Find("Included")->Get<Probe>()->target, h.engine.Find("Kept"));
    // The bad reference is found before the old scene is given up: Good stays active with its
    // nodes, and X never enters the tree.
    EXPECT_FALSE(h.engine.LoadSceneNow("Bad", &error));
    EXPECT_NE(error.find("Bad.json: node \"X\": Probe.target"), std::string::npos) << error;
    EXPECT_EQ(h.engine.ActiveScene(), "Good");
    EXPECT_NE(h.engine.Find("Kept"), nullptr);
    EXPECT_EQ(h.engine.Find("X"), nullptr);
    std::filesystem::remove_all(dir);
}
