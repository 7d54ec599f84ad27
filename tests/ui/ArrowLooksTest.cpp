// The turn and back arrows look usable exactly when a tap on them does something. The painting
// draws a button that is not interactable as disabled (dimmed, without its card), so every
// arrow's flag must tell the truth: walked through the main view, close-ups of two tiers, the
// first door's lock, the canal, the view through the boarded door, the stairway and the hall.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SceneFixture.h"
#include "SlowBuild.h"
#include "host/Node.h"
#include "host/UI.h"

namespace {

struct View {
    const char* name;
    const char* step;    // the playthrough's steps before this one are played first (null: none)
    const char* script;  // then these lines (after a new game when no step is named)
};

const char* const kStairs =
    "press LeftButton\nadvance 0.3\ntap SouthWall\ntap Trig_SouthCorner\ntap Trig_HallArch\n"
    "advance 0.5\n";

const char* const kSouthDoor =
    "press LeftButton\nadvance 0.3\ntap SouthWall\ntap Trig_SouthCorner\ntap Door3\nadvance 1\n";

const View kViews[] = {
    {"main view", nullptr, ""},
    {"main view, second stand", nullptr, "press RightButton\nadvance 2\n"},
    {"hearth close-up", nullptr, "tap Hearth\nadvance 0.5\n"},
    {"hearth side, second tier", nullptr, "tap Hearth\ntap Trig_HearthSide\nadvance 0.5\n"},
    {"first door's lock", nullptr, "tap Door1\nadvance 0.5\n"},
    {"canal behind the open door", "8", "advance 3\ntap Door1\nadvance 1\n"},
    {"through the boarded door", "28", "SOUTH "},
    {"stairway", "47", kStairs},
    {"hall from the stair foot", "47", "STAIRS tap ToHall\nadvance 0.5\n"},
};

const char* const kArrows[] = {"LeftButton", "RightButton", "BackButton"};

std::string PlaythroughBefore(const std::string& step) {
    std::ifstream in(std::string(ESCAPEROOM_ASSETS) + "/../tests/scripts/playthrough.txt");
    std::string line, text;
    while (std::getline(in, line) && line.rfind("#> " + step + " ", 0) != 0) text += line + "\n";
    return text;
}

class ArrowLooks : public SceneFixture {
  protected:
    // Plays into the view: the steps before its step once (saved), then a restart from that
    // record each time, which resumes in the main view; then the view's own lines.
    void Enter(const View& v) {
        std::string error;
        std::string script = v.script;
        if (script.rfind("STAIRS ", 0) == 0) script = kStairs + script.substr(7);
        if (script.rfind("SOUTH ", 0) == 0) script = kSouthDoor + script.substr(6);
        if (!v.step) {
            ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;
            Run("press NewGameButton\nadvance 0.5\npress NewGameYesButton\nadvance 1.5\n" + script);
            playedTo.clear();
            return;
        }
        if (playedTo != v.step) {
            ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;
            Run(PlaythroughBefore(v.step));
            SaveData::Instance().Save();
            playedTo = v.step;
        }
        SaveData::Unload();
        ASSERT_TRUE(h.engine.LoadSceneNow("MainScene", &error)) << error;
        h.engine.Advance(0.5);
        Run(script);
    }
    std::string playedTo;

    // What a player sees of the world: the shown cameras and where the main view looks.
    std::string WorldState() {
        std::string state = Run("print cameras\n");
        if (const host::Node* main = h.engine.Find("MainCamera")) {
            const host::Vec3 e = main->LocalEulerAngles();
            state += std::to_string(static_cast<int>(e.y)) + " " +
                     std::to_string(static_cast<int>(main->LocalPosition().x * 100));
        }
        return state;
    }
};

TEST_F(ArrowLooks, AnArrowLooksUsableExactlyWhenATapOnItDoesSomething) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    for (const View& v : kViews)
        for (const char* arrow : kArrows) {
            Enter(v);
            const host::Node* node = h.engine.Find(arrow);
            if (!node || !node->ActiveInHierarchy()) continue;  // not drawn
            const bool looksUsable = node->Get<host::Button>()->IsInteractable();
            const std::string before = WorldState();
            Run(std::string("press ") + arrow + "\nadvance 2\n");
            const bool didSomething = WorldState() != before;
            EXPECT_EQ(looksUsable, didSomething) << v.name << ": " << arrow;
        }
}

}  // namespace
