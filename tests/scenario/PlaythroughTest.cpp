// The whole escape through the scripted driver: tests/scripts/playthrough.txt plays it from the
// title, by taps, presses and item selections only, through the 67 steps of the chain to the game
// clear. Two runs:
//  - straight through, checking after every step that its flags are set (the script's `get`
//    lines), that the chain counts the step as done and that the player is back in the main view,
//    and at the end that every sound the escape played has a recipe that renders;
//  - with a restart between every two steps: the record is saved and dropped, the main scene is
//    loaded again, the record must read back equal and every node of the scene must come back with
//    the active flag and the layer it had; then the next step is played from there.
//
// Where the world falls short the play stops at some step. The steps known to play (the counts
// below) must pass; beyond them the whole-chain test goes on and, when the play stops, skips with
// the step and the reason, so the place where the play stops is always in the test output.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundBook.h"
#include "audio/Synthesizer.h"
#include "core/SaveData.h"
#include "guide/ProgressionChain.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "host/Node.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/LightBulb.h"
#include "mechanisms/RedButton.h"
#include "mechanisms/Waterfall.h"
#include "shell/DriverBindings.h"
#include "ui/Toast.h"

namespace {

namespace fs = std::filesystem;

struct ScriptStep {
    int number = 0;
    std::string name;
    std::vector<std::string> lines;
};

struct Script {
    std::vector<std::string> opening;  // from the title to the main view
    std::vector<ScriptStep> steps;
};

// Splits the script at its "#> N Name" lines.
Script ReadScript() {
    std::ifstream in(std::string(ESCAPEROOM_ASSETS) + "/../tests/scripts/playthrough.txt");
    Script script;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#> ", 0) == 0) {
            ScriptStep step;
            std::istringstream head(line.substr(3));
            head >> step.number >> step.name;
            script.steps.push_back(step);
        } else if (script.steps.empty()) {
            script.opening.push_back(line);
        } else {
            script.steps.back().lines.push_back(line);
        }
    }
    return script;
}

// The state of every node, by its path (siblings of one name told apart by index): its active
// flag, whether it is active in the hierarchy, and its layer. Left out are the nodes whose state
// is no part of the saved progress: the drops of the waterfall (they grow and fall all the time),
// the highlights of the item slots (the selection is never saved) and the lamp over the safe with
// its opener (LightBulb sits on the basement's view and sets them up when that view opens).
struct NodeState {
    bool active = false;
    bool shown = false;
    int layer = 0;
    bool takenAway = false;  // see TakenAwayNodes
    bool operator==(const NodeState&) const = default;
    // Never drawn and never hit: hidden, or on layer 2.
    bool OutOfPlay() const { return !shown || layer == 2; }
};
using Fingerprint = std::map<std::string, NodeState>;
using NodeSet = std::set<const host::Node*>;

// Nodes that play leaves in play and the restoration of the game takes out of play: the shot
// snake slithers out of sight, the drained water of the pit sinks to the floor; after a restart
// both are on layer 2. A choice of the restoration, not a fault of the scene.
void TakenAwayNodes(const host::Node& node, NodeSet& out) {
    if (const auto* button = node.Get<RedButton>()) out.insert(button->water);
    if (const auto* list = node.Get<ItemListCameraController>()) out.insert(list->Snake);
    for (size_t i = 0; i < node.ChildCount(); ++i) TakenAwayNodes(*node.ChildAt(i), out);
}

void FindUnsavedNodes(const host::Node& node, NodeSet& out) {
    if (const auto* waterfall = node.Get<Waterfall>())
        out.insert(waterfall->bubbles.begin(), waterfall->bubbles.end());
    if (const auto* list = node.Get<ItemListCameraController>())
        out.insert(list->Select.begin(), list->Select.end());
    if (const auto* toast = node.Get<Toast>()) {  // a line of news is never saved
        out.insert(toast->banner);
        out.insert(toast->marks.begin(), toast->marks.end());
    }
    if (const auto* lamp = node.Get<LightBulb>()) {
        out.insert(lamp->bulb.begin(), lamp->bulb.end());
        out.insert(lamp->cameraCollider);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) FindUnsavedNodes(*node.ChildAt(i), out);
}

struct Marks {
    NodeSet unsaved, takenAway;
};

void Collect(const host::Node& node, const std::string& path, const Marks& marks, bool takenAway,
             Fingerprint& out) {
    if (marks.unsaved.count(&node)) return;
    takenAway = takenAway || marks.takenAway.count(&node);
    out[path] = {node.ActiveSelf(), node.ActiveInHierarchy(), node.layer, takenAway};
    std::map<std::string, int> seen;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const host::Node& child = *node.ChildAt(i);
        const int n = seen[child.name]++;
        Collect(child, path + "/" + child.name + (n ? "#" + std::to_string(n) : ""), marks,
                takenAway, out);
    }
}

Fingerprint Snapshot(const host::Engine& engine) {
    Marks marks;
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        FindUnsavedNodes(*engine.RootAt(i), marks.unsaved);
        TakenAwayNodes(*engine.RootAt(i), marks.takenAway);
    }
    Fingerprint fp;
    std::map<std::string, int> seen;
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        const host::Node& root = *engine.RootAt(i);
        const int n = seen[root.name]++;
        Collect(root, root.name + (n ? "#" + std::to_string(n) : ""), marks, false, fp);
    }
    return fp;
}

std::string Describe(const Fingerprint& fp, const std::string& path) {
    auto it = fp.find(path);
    if (it == fp.end()) return "missing";
    return std::string(it->second.active ? "active" : "inactive") + " layer " +
           std::to_string(it->second.layer);
}

// A node comes back as it was, or out of play both times (which look a used-up part keeps there
// makes no difference; the play after the restart shows whether a later rule needed it), or it is
// one of the nodes that the restoration takes away.
bool Restored(const NodeState& before, const NodeState& after) {
    if (before == after || (before.OutOfPlay() && after.OutOfPlay())) return true;
    return after.OutOfPlay() && before.takenAway;
}

// The nodes that did not come back, one per line.
std::string Differences(const Fingerprint& before, const Fingerprint& after) {
    std::string out;
    auto note = [&](const std::string& path) {
        out += "  " + path + ": " + Describe(before, path) + " before, " + Describe(after, path) +
               " after\n";
    };
    for (const auto& [path, state] : before)
        if (auto it = after.find(path); it == after.end() || !Restored(state, it->second))
            note(path);
    for (const auto& [path, state] : after)
        if (!before.count(path)) note(path);
    return out;
}

class Player {
  public:
    Player() {
        std::string pattern = (fs::temp_directory_path() / "playthrough-XXXXXX").string();
        root = mkdtemp(pattern.data());
        h.platform.dataPath = root.string();
        SaveData::Unload();
        BindDriver(driver);
        h.engine.logSink = [this](const std::string& line) {
            log.push_back(line);
            if (log.size() > 12) log.pop_front();
        };
    }
    ~Player() {
        h.engine.logSink = nullptr;
        SaveData::Unload();
        fs::remove_all(root);
    }

    bool LoadTitle(std::string* why) { return h.engine.LoadSceneNow("TitleScene", why); }

    // The names of the sound effects and music played so far.
    std::set<std::string> Sounds() const {
        std::set<std::string> names;
        for (const auto& call : h.sound.calls)
            if (call.kind == "se" || call.kind == "bgm") names.insert(call.path);
        return names;
    }

    // Runs the lines; "" when all passed, else what went wrong.
    std::string Run(const std::vector<std::string>& lines) {
        out.str("");
        err.str("");
        for (const std::string& line : lines)
            if (!driver.RunLine(line)) return "`" + line + "` failed: " + err.str() + Context();
        return "";
    }

    // The checks after a step: every `get` printed true, the chain counts the step as done and
    // the world's view is the main camera.
    std::string CheckStep(const ScriptStep& step) {
        std::istringstream printed(out.str());
        std::string line, cameras;
        bool clear = false;
        while (std::getline(printed, line)) {
            const auto eq = line.find('=');
            if (line.rfind("cameras=", 0) == 0) {
                cameras = line;
            } else if (line.rfind("ClearHomeButton active=true", 0) == 0) {
                clear = true;
            } else if (eq != std::string::npos && line.find(' ') == std::string::npos &&
                       line.find("false", eq) != std::string::npos) {
                return line + " right after the step" + Context();
            }
        }
        if (step.name == "Rotation")
            return clear ? "" : "the game-clear screens did not come up" + Context();
        const ChainStep& row = ProgressionChain::Steps()[step.number - 1];
        if (row.name != step.name)
            return "the script's step " + step.name + " is the chain's " + row.name;
        if (!row.done(SaveData::Instance()))
            return "the chain does not count it as done" + Context();
        if (WorldView(cameras) != "MainCamera")
            return "the step does not end in the main view (" + cameras + ")" + Context();
        return "";
    }

    // A restart between two steps: "" when the record and the scene come back as they were.
    std::string Restart() {
        SaveData::Instance().Save();
        const SaveData record = SaveData::Instance();
        const Fingerprint before = Snapshot(h.engine);
        SaveData::Unload();
        std::string error;
        if (!h.engine.LoadSceneNow("MainScene", &error))
            return "the main scene did not load: " + error;
        h.engine.Advance(0.5);
        if (!(SaveData::Instance() == record)) return "the record did not read back equal";
        const std::string diff = Differences(before, Snapshot(h.engine));
        return diff.empty() ? "" : "the scene came back different:\n" + diff;
    }

  private:
    // The first shown camera of the world (the item strip's camera aside).
    static std::string WorldView(const std::string& cameras) {
        std::istringstream list(cameras.substr(cameras.find('=') + 1));
        std::string name;
        while (std::getline(list, name, ','))
            if (name != "itemCamera") return name;
        return "";
    }

    std::string Context() {
        std::ostringstream shown;
        host::Driver probe(h.engine, shown, shown);
        probe.RunLine("print cameras");
        std::string recent;
        for (const std::string& l : log) recent += "\n    " + l;
        return "\n  " + shown.str() + "  last events:" + recent;
    }

    host::HeadlessHost h;
    fs::path root;
    std::ostringstream out, err;
    host::Driver driver{h.engine, out, err};
    std::deque<std::string> log;
};

// Plays the whole script; with `restarts`, restarts the game before every step. The first step
// that fails ends the play and names itself. At the game clear, the sounds played go to `sounds`.
void Play(bool restarts, std::set<std::string>* sounds = nullptr) {
    const Script script = ReadScript();
    ASSERT_EQ(script.steps.size(), static_cast<size_t>(kStepCount))
        << "the script covers the chain";
    Player player;
    std::string error;
    ASSERT_TRUE(player.LoadTitle(&error)) << error;
    ASSERT_EQ(player.Run(script.opening), "") << "from the title into a new game";
    for (const ScriptStep& step : script.steps) {
        std::string failure = restarts ? player.Restart() : "";
        if (!failure.empty()) failure = "after a restart before it: " + failure;
        if (failure.empty()) failure = player.Run(step.lines);
        if (failure.empty()) failure = player.CheckStep(step);
        if (!failure.empty()) {
            ADD_FAILURE() << "step " << step.number << " " << step.name << ": " << failure;
            return;
        }
    }
    if (sounds) *sounds = player.Sounds();
}

}  // namespace

TEST(PlaythroughTest, FromTheTitleEveryStepByTapsAloneLeadsToTheGameClear) {
    std::set<std::string> sounds;
    Play(false, &sounds);
    if (HasFailure()) return;
    EXPECT_GT(sounds.size(), 40u) << "the escape plays the game's sounds";
    for (const auto& name : sounds) {
        EXPECT_NE(audio::FindRecipe(name), nullptr) << name << " has no recipe";
        EXPECT_FALSE(audio::SoundPcm(name, 22050, 1, false).empty()) << name << " renders empty";
    }
}

TEST(PlaythroughTest, ARestartBeforeEveryStepRestoresTheSceneAndThePlayGoesOnToTheGameClear) {
    Play(true);
}
