// Random play through the driver with a fixed seed: taps on what the shown cameras see, taps
// anywhere, button presses, item slot presses and back keys, for half an hour of game time from
// several points of the escape. What must hold all along:
//  - nothing crashes (the sanitizer build runs this too);
//  - every item held has its step done (item_X implies C_X);
//  - once a sequence has ended and its scheduled opening had time to run, the player can leave
//    the view: one view is shown, and a back button can be pressed or it is the main view;
//  - the save file always reads back equal to the live record;
//  - the monkey really plays: at least 80 percent of the simulated time passes in the main scene.
// While a sequence or a fade runs the monkey drums on the screen: taps on everything in reach and
// on Back, which must neither strand the player nor break the scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "SlowBuild.h"
#include "core/SaveData.h"
#include "host/Camera.h"
#include "host/Driver.h"
#include "host/FingerTap.h"
#include "host/HeadlessHost.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/UI.h"
#include "shell/AwakeScript.h"
#include "shell/DriverBindings.h"

using namespace host;

namespace {

// Simulated minutes of play per area. The sanitizer build and the emulated AArch64 build run
// every frame several times slower; there a shorter session looks for memory and platform faults.
constexpr double kMinutes = kSlowBuild ? 8 : 30;

namespace fs = std::filesystem;

class Monkey {
  public:
    Monkey(HeadlessHost& h, unsigned seed) : h(h), rng(seed), driver(h.engine, out, err) {
        BindDriver(driver);
        h.engine.logSink = [this](const std::string& line) { Watch(line); };
    }

    // Plays for `minutes` of game time; returns the first broken rule, or "".
    std::string Play(double minutes) {
        const double end = h.engine.Time() + minutes * 60;
        while (h.engine.Time() < end) {
            const double before = h.engine.Time();
            const bool inGame = AwakeScript::instance != nullptr;
            if (h.engine.Time() < drumUntil)
                Drum();
            else
                Act();
            if (inGame && AwakeScript::instance) inMainScene += h.engine.Time() - before;
            played += h.engine.Time() - before;
            if (trace) {
                std::string shown;
                for (Camera* c : h.engine.ShownCameras()) shown += c->N().name + ",";
                std::fprintf(stderr, "%.2f %s | %s\n", h.engine.Time(), last.c_str(),
                             shown.c_str());
            }
            for (Camera* c : h.engine.ShownCameras())
                if (c->Draws(kDefaultLayer)) {
                    views.insert(c->N().name);
                    break;
                }
            if (std::string broken = Check(); !broken.empty()) return broken;
        }
        return "";
    }

    // From the title: continue the saved game, as a player would (saying No to a quit dialog
    // that a back key during the fade opened).
    void Continue() {
        driver.Advance(1);
        if (h.engine.Find("QuitNoButton")) driver.Press("QuitNoButton");
        if (h.engine.Find("LoadGame")) driver.Press("LoadGame");
        driver.Advance(1);
    }
    // The share of the played time spent in the main scene.
    double MainSceneShare() const { return played > 0 ? inMainScene / played : 0; }

    int actions = 0;
    bool trace = std::getenv("MONKEY_TRACE") != nullptr;  // prints every action
    std::string last;                                     // the last action, for the trace
    std::set<std::string> views;                          // the top world camera after each action
    std::string scenes;  // scenes loaded while playing (home and back)

  private:
    void Watch(const std::string& line) {
        std::istringstream in(line);
        double t;
        std::string kind, what;
        in >> t >> kind >> what;
        if (kind == "seq-start") {
            ++running;
            drumUntil = t + 2;
        }
        if (kind == "invoke" && what.rfind("Fade.", 0) == 0) drumUntil = t + 0.5;
        if (kind == "seq-end" && --running == 0) checkAt = t + 1.5;  // let "Open" run
        if (kind == "scene") {
            running = 0;
            drumNodes.clear();
            drumNodesAt = -1;
            scenes += what + " ";
        }
    }

    // The nodes a finger can tap now, each with the point it taps (screen pixels).
    std::vector<std::pair<Node*, Vec2>> TappableNodes() const {
        std::vector<std::pair<Node*, Vec2>> out;
        FingerTap finger(h.engine, 8);  // a coarse look is enough to pick a target
        std::string why;
        for (Collider* c : h.engine.Colliders()) {
            Node* n = c->GetNode();
            if (!c->IsLive() || !((kTapMask >> n->layer) & 1)) continue;
            if (auto p = finger.Aim(*n, why)) out.emplace_back(n, *p);
        }
        return out;
    }

    std::vector<Node*> PressableButtons() const {
        std::vector<Node*> out;
        for (Canvas* canvas : h.engine.Canvases()) {
            if (!canvas->IsLive()) continue;
            std::vector<Node*> stack{canvas->GetNode()};
            while (!stack.empty()) {
                Node* n = stack.back();
                stack.pop_back();
                if (!n->ActiveInHierarchy()) continue;
                // Quitting would end the run.
                auto* b = n->Get<Button>();
                if (b && b->IsLive() && b->IsInteractable() &&
                    n->name.find("Yes") == std::string::npos)
                    out.push_back(n);
                for (size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->ChildAt(i));
            }
        }
        return out;
    }

    template <class T>
    T Pick(const std::vector<T>& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
    }

    // A finger drumming during a sequence or a fade: a tap on anything in reach or on Back.
    void Drum() {
        ++actions;
        // What is in reach changes little within a burst: looked up once per burst.
        if (drumNodesAt != drumUntil) {
            drumNodes = TappableNodes();
            drumNodesAt = drumUntil;
        }
        if (std::uniform_int_distribution<int>(0, 2)(rng) > 0 && !drumNodes.empty()) {
            const auto [n, point] = Pick(drumNodes);
            last = "drum " + n->name;
            driver.TapAt(Reference(point));
        } else if (h.engine.Find("BackButton")) {
            last = "drum BackButton";
            driver.Press("BackButton");
        }
        driver.Advance(0.05);
    }

    void Act() {
        ++actions;
        if (!AwakeScript::instance) {  // home was pressed (a random tap can hit it)
            Continue();
            return;
        }
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
        if (roll < 45) {
            auto nodes = TappableNodes();
            if (!nodes.empty()) {
                const auto [n, point] = Pick(nodes);
                last = "tap " + n->name;
                driver.TapAt(Reference(point));
            }
        } else if (roll < 60) {
            std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
            const Vec2 p{x(rng), y(rng)};
            last = "tap-at " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
            driver.TapAt(p);
        } else if (roll < 80) {
            auto buttons = PressableButtons();
            if (!buttons.empty()) {
                last = "press " + Pick(buttons)->name;
                driver.Press(last.substr(6));
            }
        } else if (roll < 92) {
            const std::string slot = "ItemListBtn (" + std::to_string(roll % 5) + ")";
            last = "press " + slot;
            if (h.engine.Find(slot)) driver.Press(slot);
        } else if (roll < 94) {
            last = "key back";
            driver.Back();
        } else {
            last = "advance";
            driver.Advance(std::uniform_real_distribution<double>(0.1, 4)(rng));
        }
        driver.Advance(0.1);
    }

    Vec2 Reference(Vec2 screen) const {
        return {screen.x * 1080.0f / h.platform.screenWidth,
                screen.y * 1920.0f / h.platform.screenHeight};
    }

    std::string Check() {
        SaveData& live = SaveData::Instance();
        for (std::string_view name : SaveData::FieldNames()) {
            if (name.rfind("item_", 0) != 0) continue;
            const std::string done = "C_" + std::string(name.substr(5));
            if (live.GetField(name) == "true" && live.GetField(done) == "false")
                return std::string(name) + " is held but " + done + " is not set";
        }
        const fs::path file = fs::path(h.platform.dataPath) / "SaveData";
        SaveData::Flush();
        if (fs::exists(file)) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            SaveData read;
            if (!read.ReadFrom(text.str()) || !(read == live))
                return "the save file does not read back as the live record";
        }
        if (checkAt > 0 && h.engine.Time() >= checkAt && running == 0) {
            checkAt = 0;
            if (!CanLeaveTheView()) return "a sequence ended and left the player stuck";
        }
        return "";
    }

    bool CanLeaveTheView() const {
        AwakeScript* a = AwakeScript::instance;
        if (!a) return true;  // not in the main scene
        int views = 0;
        for (Camera* c : h.engine.ShownCameras()) views += c->Draws(kDefaultLayer) ? 1 : 0;
        if (views != 1) return false;
        if (a->maincamera && a->maincamera->ActiveInHierarchy()) return true;
        if (a->backButton && a->backButton->IsLive() && a->backButton->IsInteractable())
            return true;
        for (Node* n : PressableButtons())
            if (n->name.find("Back") != std::string::npos) return true;
        return false;
    }

    HeadlessHost& h;
    std::mt19937 rng;
    std::ostringstream out, err;
    Driver driver;
    int running = 0;
    double checkAt = 0;
    double drumUntil = 0;
    double drumNodesAt = -1;
    std::vector<std::pair<Node*, Vec2>> drumNodes;
    double inMainScene = 0, played = 0;
};

struct Area {
    const char* name;
    int doneSteps;  // how many of the record's C_ flags are set at the start, in record order
};

void PrintTo(const Area& a, std::ostream* os) {
    *os << a.name;
}

class MonkeyPlay : public ::testing::TestWithParam<Area> {};

}  // namespace

TEST_P(MonkeyPlay, HalfAnHourOfRandomPlayKeepsTheGameSound) {
    const Area area = GetParam();
    const fs::path dir =
        fs::temp_directory_path() /
        ("escaperoom-monkey-" + std::string(area.name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    HeadlessHost h;
    h.platform.dataPath = dir.string();
    SaveData::Unload();
    int set = 0;
    for (std::string_view name : SaveData::FieldNames())
        if (name.rfind("C_", 0) == 0 && set < area.doneSteps &&
            SaveData::Instance().SetField(name, "true"))
            ++set;
    SaveData::Instance().Save();
    // As a player does: the title first (it brings the fade that lives across scenes), then
    // continue into the saved game.
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;
    Monkey monkey(h, 20261223u + static_cast<unsigned>(area.doneSteps));
    monkey.Continue();
    ASSERT_NE(AwakeScript::instance, nullptr) << "continue did not reach the main scene";
    EXPECT_EQ(monkey.Play(kMinutes), "")
        << "in area " << area.name << " after " << monkey.actions << " actions";
    // The monkey really wandered: it opened close-ups, not only the main view.
    std::string seen;
    for (auto& v : monkey.views) seen += v + " ";
    EXPECT_GE(monkey.views.size(), 3u) << area.name << ": " << seen;
    EXPECT_GE(monkey.MainSceneShare(), 0.8) << area.name << ": the monkey idled outside the game";

    SaveData::Unload();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Areas, MonkeyPlay,
                         ::testing::Values(Area{"Cellar", 0}, Area{"Canal", 12},
                                           Area{"FarBank", 30}, Area{"Mill", 45}, Area{"Yard", 60},
                                           Area{"Hall", 80}, Area{"Basement", 100}),
                         [](const auto& info) { return std::string(info.param.name); });
