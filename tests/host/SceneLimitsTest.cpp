/*
 * Checks that the scene loader turns down oversized, cyclic or unreadable scenes quickly and with
 * a clear message, and that large valid ones still load in time. Small helpers build the JSON
 * text, and the fixture writes it to a temporary folder of its own. The table of bad scenes runs
 * through a single parameterized test that loads Main.json. The tests after it cover the exact
 * depth limit, file faults and two big valid scenes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "host/HeadlessHost.h"
#include "host/SceneJson.h"
#include "host/SceneLoader.h"

using namespace host;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The time a load may take: a second, with room for the sanitizer build's and an emulator's
// slowdown.
#if defined(__SANITIZE_ADDRESS__) || defined(ESCAPEROOM_EMULATED)
constexpr auto kFast = std::chrono::seconds(15);
#else
constexpr auto kFast = std::chrono::seconds(1);
#endif

// Reserves the full length first, since some callers ask for hundreds of thousands of copies. Zero
// times gives an empty string.
std::string Repeat(const std::string& part, int times) {
    std::string out;
    out.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// Nodes nested depth deep, with inner (a node list's members) inside the innermost one.
std::string NestedNodes(int depth, const std::string& inner = "") {
    // A depth of 2 with inner X gives {"name":"n","children":[{"name":"n","children":[X]}]}. A
    // node thus adds two levels of JSON nesting, an object and an array.
    return Repeat(R"({"name":"n","children":[)", depth) + inner + Repeat("]}", depth);
}

// Takes the members of the node list without brackets, so several nodes are passed joined by
// commas.
std::string Scene(const std::string& nodes) {
    return R"({"nodes":[)" + nodes + "]}";
}

// The members "m0":0, "m1":0, ... of an object.
std::string Members(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
    return out;
}

// Gives sibling nodes named r0, r1 and so on, up to count - 1, without a trailing comma.
std::string Roots(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? ",{\"name\":\"r" : "{\"name\":\"r") + std::to_string(i) + "\"}";
    return out;
}

class SceneLimits : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "scene-limits-XXXXXX").string();
        // mkdtemp replaces the X's in place and therefore needs a writable buffer. The folder is
        // new for each test, so files of one cannot turn up in another.
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a loader opens the file.
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    fs::path dir;
};

// One bad scene: its files (the first one is loaded), a phrase of the message it must fail with.
struct BadScene {
    const char* name;
    // A function rather than the finished files, so a case's large text is built when its test
    // runs and not when the table is registered.
    std::function<std::map<std::string, std::string>()> files;
    const char* message;
};

// gtest calls this to show the parameter; without it a failure would print the struct's raw bytes.
void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.name;
}

class BadScenes : public SceneLimits, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, FailFastWithTheirMessage) {
    const auto files = GetParam().files();
    for (const auto& [name, text] : files) Write(name, text);
    // The folder and the pipe are made for every case, though just two include them. A pipe
    // without a writer would block a plain open for reading, so the loader has to notice its kind
    // beforehand.
    fs::create_directories(dir / "folder.json");
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0644), 0);

    // Started after the files are written, so that the limit applies to loading alone.
    const auto start = Clock::now();
    SceneLoader loader;
    std::vector<std::unique_ptr<Node>> roots;
    EXPECT_FALSE(loader.LoadFile((dir / "Main.json").string(), roots));
    EXPECT_LT(Clock::now() - start, kFast);
    // A failed load must hand over no nodes, not even those built before the fault.
    EXPECT_TRUE(roots.empty());
    EXPECT_NE(loader.ErrorText().find(GetParam().message), std::string::npos)
        << loader.ErrorText().substr(0, 2000);
    // The loader stops after 1000 faults; the one entry more leaves room for the line saying that
    // it stopped.
    EXPECT_LE(loader.Errors().size(), 1001u);
}

// For cases that need no second file.
std::map<std::string, std::string> Main(const std::string& text) {
    return {{"Main.json", text}};
}

// Files Main.json, F1.json ... F<levels>.json, each including the next one `times` times.
std::map<std::string, std::string> FanOut(int levels, int times) {
    // FanOut(2, 2) has Main include F1 twice and F1 include F2 twice, which makes 6 includes. With
    // 8 levels of 4 there are 4 + 16 + 64 and so on, 87380 in all from nine tiny files, well past
    // the limit of 2000. With 20 levels of 1 it is a plain chain that passes the depth limit of
    // 16.
    std::map<std::string, std::string> files;
    for (int level = 0; level < levels; ++level) {
        const std::string next = "F" + std::to_string(level + 1) + ".json";
        const std::string include = R"({"include":")" + next + R"("})";
        std::string nodes = include;
        for (int i = 1; i < times; ++i) nodes += "," + include;
        files[level == 0 ? "Main.json" : "F" + std::to_string(level) + ".json"] = Scene(nodes);
    }
    files["F" + std::to_string(levels) + ".json"] = Scene(R"({"name":"Leaf"})");
    return files;
}

// Several values sit where a careless reading would let them pass: layer 4294967296 is 2^32, which
// cut to 32 bits becomes 0, a legal layer, and 200001 roots are one more than allowed. The last
// lambda turns a case's name into the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScenes,
    ::testing::Values(
        BadScene{"ChildrenTenThousandDeep", [] { return Main(Scene(NestedNodes(10000))); },
                 "not valid JSON: nested deeper than 256 levels"},
        BadScene{
            "ArraysThreeHundredThousandDeep",
            [] { return Main(R"({"nodes":)" + Repeat("[", 300000) + Repeat("]", 300000) + "}"); },
            "nested deeper than 256 levels"},
        BadScene{"NodesDeepThroughIncludes",
                 [] {
                     std::map<std::string, std::string> files;
                     // Three files of 60 nested nodes give 180, over the limit of 128, which is
                     // passed at the ninth node of D2.json. A single file stays below both limits:
                     // its 60 nodes make about 120 JSON levels of the 256 allowed. So the node
                     // depth has to be counted across includes.
                     for (int i = 0; i < 3; ++i) {
                         const std::string next =
                             R"({"include":"D)" + std::to_string(i + 1) + R"(.json"})";
                         files[i == 0 ? "Main.json" : "D" + std::to_string(i) + ".json"] =
                             Scene(NestedNodes(60, next));
                     }
                     files["D3.json"] = Scene(R"({"name":"Leaf"})");
                     return files;
                 },
                 "nodes nested more than 128 deep"},
        BadScene{"IncludesItselfThreeTimes",
                 [] {
                     // The second entry spells the same file differently.
                     return Main(Scene(R"({"include":"Main.json"},{"include":"./Main.json"},)"
                                       R"({"include":"Main.json"})"));
                 },
                 "Main.json\" includes itself"},
        BadScene{"IncludeCycleThroughAnotherFile",
                 [] {
                     // Neither file names itself; the loop closes through the other one.
                     auto files = Main(Scene(R"({"include":"Other.json"})"));
                     files["Other.json"] = Scene(R"({"include":"Main.json"})");
                     return files;
                 },
                 "includes itself"},
        BadScene{"IncludesNestedTooDeep", [] { return FanOut(20, 1); },
                 "includes nested more than 16 deep"},
        BadScene{"IncludeFanOut", [] { return FanOut(8, 4); }, "more than 2000 includes"},
        BadScene{"IncludedDirectory", [] { return Main(Scene(R"({"include":"folder.json"})")); },
                 "folder.json: the scene file is a directory, not a file"},
        BadScene{"IncludedFifo", [] { return Main(Scene(R"({"include":"pipe.json"})")); },
                 "pipe.json: the scene file is a FIFO, not a file"},
        BadScene{"IncludedMissing", [] { return Main(Scene(R"({"include":"gone.json"})")); },
                 "gone.json: the scene file does not exist"},
        BadScene{"LayerBeyondTheIntegers",
                 [] { return Main(Scene(R"({"name":"A","layer":4294967296})")); },
                 "layer: must be an integer from 0 to 31"},
        BadScene{"LayerBeyondSixtyFourBits",
                 [] { return Main(Scene(R"({"name":"A","layer":18446744073709551615})")); },
                 "layer: must be an integer from 0 to 31"},
        BadScene{"TooManyNodes", [] { return Main(Scene(Roots(200001))); },
                 "more than 200000 nodes in one scene"},
        BadScene{"HundredThousandMembers",
                 [] { return Main(Scene(R"({"name":"A",)" + Members(100000) + "}")); },
                 "more than 1000 faults; the rest of the scene is not looked at"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneJsonDepth, TwoHundredFiftySixLevelsParseAndOneMoreDoesNot) {
    SceneJson doc;
    std::string error;
    // The last depth that is allowed, followed by the first that is not, so a limit off by one in
    // either direction fails.
    EXPECT_TRUE(SceneJson::Parse(Repeat("[", 256) + Repeat("]", 256), doc, error)) << error;
    EXPECT_FALSE(SceneJson::Parse(Repeat("[", 257) + Repeat("]", 257), doc, error));
    EXPECT_EQ(error, "nested deeper than 256 levels");
}

TEST_F(SceneLimits, MainSceneThatIsAFolderIsReportedAsOne) {
    // The table covers an included folder; here the path given to LoadFile is the folder itself.
    fs::create_directories(dir / "Main.json");
    SceneLoader loader;
    std::vector<std::unique_ptr<Node>> roots;
    EXPECT_FALSE(loader.LoadFile((dir / "Main.json").string(), roots));
    EXPECT_NE(loader.ErrorText().find("is a directory"), std::string::npos) << loader.ErrorText();
}

// An included file that exists but cannot be read says so (not "not valid JSON"). Runs as an
// unprivileged user in a child, since root reads any file.
TEST_F(SceneLimits, UnreadableIncludeIsReportedAsUnreadable) {
    constexpr uid_t kNobody = 65534;
    Write("Main.json", Scene(R"({"include":"Locked.json"})"));
    Write("Locked.json", Scene(R"({"name":"A"})"));
    fs::permissions(dir / "Locked.json", fs::perms::none);
    // mkdtemp gives access to the owner alone. The child may run as another user, who must still
    // get into the folder and read Main.json, so that Locked.json is the one file refused.
    fs::permissions(dir, fs::perms::all);
    auto load = [&] {
        // Gives up root if the tests run as root. The exit codes tell the outcomes apart: 3 the
        // user could not be changed, 4 the scene loaded after all, 0 it failed as hoped.
        if (::getuid() == 0 && ::setuid(kNobody) != 0) std::_Exit(3);
        SceneLoader loader;
        std::vector<std::unique_ptr<Node>> roots;
        if (loader.LoadFile((dir / "Main.json").string(), roots)) std::_Exit(4);
        // EXPECT_EXIT matches its pattern against the child's standard error, so the message is
        // sent there.
        std::fprintf(stderr, "%s\n", loader.ErrorText().c_str());
        // Ends the child at once, without running the exit handlers or static destructors it
        // shares with the parent.
        std::_Exit(0);
    };
    // load() runs in a child process, so the change of user does not touch the tests that follow.
    EXPECT_EXIT(load(), ::testing::ExitedWithCode(0),
                "Locked.json: the scene file cannot be read: Permission denied");
}

// Keys and roots load in linear time: large but valid scenes load, run and go within a second.
TEST_F(SceneLimits, HundredThousandRootsLoadRunAndGoQuickly) {
    Write("Wide.json", Scene(Roots(100000)));
    const auto start = Clock::now();
    {
        // The host lives in an inner block, so destroying its 100000 nodes is part of the time
        // measured below.
        HeadlessHost h;
        h.engine.sceneFolder = dir.string();
        std::string error;
        ASSERT_TRUE(h.engine.LoadSceneNow("Wide", &error)) << error;
        // The last of the roots, which are numbered from 0.
        EXPECT_NE(h.engine.Find("r99999"), nullptr);
        h.engine.Frame();
    }
    EXPECT_LT(Clock::now() - start, kFast);
}

TEST_F(SceneLimits, HundredThousandRepeatedKeysKeepTheirFirstPlaceAndLastValue) {
    std::string members;
    // The final round writes 99999 % 32 = 31, so the 7 that follows can only come from the last
    // key.
    for (int i = 0; i < 100000; ++i) members += R"("layer":)" + std::to_string(i % 32) + ",";
    Write("Keys.json", Scene(R"({"name":"A",)" + members + R"("active":false,"layer":7})"));
    const auto start = Clock::now();
    SceneLoader loader;
    std::vector<std::unique_ptr<Node>> roots;
    ASSERT_TRUE(loader.LoadFile((dir / "Keys.json").string(), roots)) << loader.ErrorText();
    EXPECT_LT(Clock::now() - start, kFast);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->layer, 7);
    EXPECT_FALSE(roots[0]->ActiveSelf());
}

}  // namespace
