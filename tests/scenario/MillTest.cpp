// The mill, the yard and room 6 (steps 28-33, 36-37 and 43-46 of the escape), played through
// the scripted driver on the real main scene: the player starts in the main view with the
// earlier steps done in the record, walks to the spot by taps and presses, and acts with item
// selections only.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "SlowBuild.h"
#include "core/SaveData.h"
#include "host/Camera.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"
#include "shell/DriverBindings.h"

namespace {

// From the main view at stand "0" through the boarded door (open) into the mill.
const char* const kToMill =
    "press LeftButton\nadvance 0.3\ntap SouthWall\ntap Trig_SouthCorner\ntap Door3\nadvance 1\n";
const std::string kToYard = std::string(kToMill) + "tap MeshFence\n";
const std::string kToDoor = kToYard + "tap Trig_PDoor\n";
const std::string kToRoom6 = kToDoor + "tap R6Camera\n";

// The presses that solve the three locks of the area, each from its own close-up.
const char* const kSolvePosition =
    "tap Trig_MillDesk\ntap Knob0\ntap Knob0\ntap Knob2\ntap Knob2\ntap Knob2\n";
const char* const kSolveCI =
    "tap Trig_CIBox\ntap Letter0\ntap Letter0\n"
    "tap Letter1\ntap Letter1\ntap Letter1\ntap Letter1\ntap Letter1\ntap Letter1\n"
    "tap Letter2\ntap Letter2\ntap Letter2\n"
    "tap Letter3\ntap Letter3\ntap Letter3\ntap Letter3\ntap Letter3\n";
const char* const kSolveColor2 =
    "tap Trig_Room6Box\ntap Room6Dial0\ntap Room6Dial0\n"
    "tap Room6Dial1\ntap Room6Dial1\ntap Room6Dial1\n"
    "tap Room6Dial2\ntap Room6Dial2\ntap Room6Dial2\ntap Room6Dial2\n";

class Mill : public SceneFixture {
  protected:
    // A game whose record has `done` set (flags of earlier steps and items held), loaded
    // from its file as after a restart.
    void StartWith(const std::vector<const char*>& done) {
        SaveData::Unload();
        SaveData& s = SaveData::Instance();
        s.Delete();
        for (const char* f : done) ASSERT_TRUE(s.SetField(f, "true")) << f;
        s.Save();
        SaveData::Unload();
        std::string error;
        ASSERT_TRUE(h.engine.LoadSceneNow("MainScene", &error)) << error;
        h.engine.Frame();
    }

    bool Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in);
    }

    bool Flag(const std::string& field) {
        return SaveData::Instance().GetField(field) == std::optional<std::string>("true");
    }

    std::string TopView() {
        for (host::Camera* c : h.engine.ShownCameras())
            if (c->Draws(host::kDefaultLayer)) return c->N().name;
        return "";
    }

    // The node that a tap on `name` really hits: the ray from the view that shows it,
    // through the point the driver taps.
    std::string HitByTapOn(const std::string& name) {
        host::Node* node = h.engine.Find(name);
        if (!node) return "(not shown)";
        auto point = driver.ColliderPoint(*node);
        if (!point) return "(not seen)";
        for (host::Camera* c : h.engine.ShownCameras()) {
            if (!c->Draws(node->layer) || !c->ContainsScreenPoint(*point)) continue;
            host::RaycastHit hit;
            if (!host::Physics::Raycast(h.engine, c->ScreenPointToRay(*point), hit, 10000,
                                        ~(1 << host::kNoTapLayer)))
                return "(nothing)";
            return hit.node->name;
        }
        return "(no view)";
    }
};

struct StepCase {
    const char* step;
    std::vector<const char*> done;  // the record before the step
    std::string play;               // taps, presses and selections
    std::vector<const char*> flags;
    const char* view;  // where the step leaves the player
};

}  // namespace

TEST_F(Mill, EachStepOfTheMillYardAndRoom6IsPlayedByTapsAndSelections) {
    const std::string poured = std::string(kToMill) +
                               "tap Trig_MillDesk\ntap PourFlourCamera\n"
                               "press ItemListBtn (0)\ntap PourFlour\nadvance 3\n";
    const StepCase cases[] = {
        {"Axe",
         {"C_Door3"},
         std::string(kToMill) + "tap Trig_Junk\ntap Axe0\npress BackButton\ntap Axe\n",
         {"Axe0", "C_Axe", "item_Axe"},
         "Cam_Junk"},
        {"PourFlour",
         {"C_Door3", "C_Flour", "item_Flour"},
         poured,
         {"C_PourFlour"},
         "Cam_PourFlour"},
        {"Position",
         {"C_Door3", "C_PourFlour"},
         std::string(kToMill) + kSolvePosition + "advance 3\ntap Pliers\n",
         {"C_Position", "C_Pliers", "item_Pliers"},
         "Cam_MillDesk"},
        {"Mesh",
         {"C_Door3", "C_Pliers", "item_Pliers"},
         std::string(kToMill) + "press ItemListBtn (0)\ntap MeshFence\nadvance 3\ntap MeshFence\n",
         {"C_Mesh"},
         "Camera"},
        {"EXIT",
         {"C_Door3", "C_Mesh", "C_BB0", "item_BB0"},
         kToYard + "tap Trig_Sign\npress ItemListBtn (2)\ntap BrokenBoard\n",
         {"C_EXIT"},
         "Cam_Sign"},
        {"CI",
         {"C_Door3", "C_Mesh", "C_EXIT"},
         kToYard + kSolveCI + "advance 3\ntap Worn_Key2a\n",
         {"C_CI", "C_WornKey2a", "item_WornKey2a"},
         "Cam_CIBox"},
        {"LanternDoor",
         {"C_Door3", "C_Match", "item_Match", "C_MatchBox", "item_MatchBox"},
         std::string(kToMill) +
             "tap Trig_CandleNiche\npress ItemListBtn (3)\ntap Candle\nadvance 6\n",
         {"C_LanternDoor"},
         "Cam_Cabinet"},
        {"Lantern",
         {"C_Door3", "C_LanternDoor", "C_Match", "item_Match", "C_MatchBox", "item_MatchBox"},
         std::string(kToMill) +
             "tap Trig_Cabinet\nadvance 0.5\ntap Trig_Lantern\ntap Wooden_Lantern\n"
             "press ItemListBtn (3)\ntap Wooden_Lantern1\nadvance 4\n",
         {"C_Lantern", "item_Lantern"},
         "Cam_Lantern"},
        {"PDoor",
         {"C_Door3", "C_Mesh", "C_WornKey2a", "item_WornKey2a", "C_WornKey2b", "item_WornKey2b"},
         kToDoor + "tap Trig_PLock\npress ItemListBtn (4)\ntap PLock\nadvance 5\n",
         {"C_PDoor"},
         "Cam_PDoorWide"},
        {"Gear0",
         {"C_Door3", "C_Mesh", "C_PDoor"},
         kToRoom6 + "tap Gear0\n",
         {"C_Gear0", "item_Gear0"},
         "Cam_Room6"},
        {"Color2",
         {"C_Door3", "C_Mesh", "C_PDoor"},
         kToRoom6 + kSolveColor2 + "advance 3\ntap Gear1\n",
         {"C_Color2", "C_Gear1", "item_Gear1"},
         "Cam_Room6Box"},
        {"SetGears",
         {"C_Door3", "C_Mesh", "C_PDoor", "C_Gear0", "item_Gear0", "C_Gear1", "item_Gear1"},
         kToRoom6 + "tap FuseBoxDoor\nadvance 2\npress ItemListBtn (0)\ntap SetGears\nadvance 6\n",
         {"C_FuseBox", "C_SetGear0", "C_SetGear1"},
         "Cam_HallWindow"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        StartWith(c.done);
        err.str("");
        ASSERT_TRUE(Run(c.play)) << err.str();
        for (const char* f : c.flags) EXPECT_TRUE(Flag(f)) << f;
        EXPECT_EQ(TopView(), c.view);
    }
}

// The brass plate under the yard's horse reads in a close-up of its own, opened from the plinth
// only while the horse is lifted; Back leaves it for the yard, where the horse goes down again.
TEST_F(Mill, TheHorsePlateOpensItsCloseUpOnlyWhileTheHorseIsLifted) {
    StartWith({"C_Door3", "C_Mesh"});
    ASSERT_TRUE(Run(kToYard));
    EXPECT_FALSE(Run("tap Trig_Plate815\n")) << "the plate is under the horse";
    ASSERT_TRUE(Run("tap horse_statue0\ntap Trig_Plate815\n")) << err.str();
    EXPECT_EQ(TopView(), "Cam_Plate815");
    EXPECT_NE(HitByTapOn("horse_statue1"), "horse_statue1")
        << "the lifted horse is out of reach here";
    ASSERT_TRUE(Run("press BackButton\ntap horse_statue1\n")) << err.str();
    EXPECT_EQ(HitByTapOn("horse_statue0"), "horse_statue0");
    EXPECT_FALSE(Run("tap Trig_Plate815\n")) << "the horse is down again";
}

// Right after the solving press the lid or drawer is still shut: its content can neither be
// seen by a finger nor taken by a tap at its centre, until the lid or drawer has opened.
TEST_F(Mill, ALocksContentWaitsForItsLidOrDrawerToOpen) {
    struct LidCase {
        std::vector<const char*> done;
        std::string solve;
        std::string content;
        const char* taken;
    };
    const LidCase cases[] = {
        {{"C_Door3", "C_PourFlour"}, std::string(kToMill) + kSolvePosition, "Pliers", "C_Pliers"},
        {{"C_Door3", "C_Mesh", "C_EXIT"}, kToYard + kSolveCI, "Worn_Key2a", "C_WornKey2a"},
        {{"C_Door3", "C_Mesh", "C_PDoor"}, kToRoom6 + kSolveColor2, "Gear1", "C_Gear1"},
    };
    for (const LidCase& c : cases) {
        SCOPED_TRACE(c.content);
        StartWith(c.done);
        err.str("");
        ASSERT_TRUE(Run(c.solve + "advance 0.05\n")) << err.str();
        EXPECT_FALSE(Run("tap " + c.content + "\n")) << "a finger finds it under its cover";
        ASSERT_TRUE(Run("tap-collider " + c.content + "\n")) << err.str();
        EXPECT_FALSE(Flag(c.taken)) << "taken through the closed cover";
        err.str("");
        ASSERT_TRUE(Run("advance 3\ntap " + c.content + "\n")) << err.str();
        EXPECT_TRUE(Flag(c.taken));
    }
}

// Every press of a lock's control shows on screen: a knob's slider travels at least 6 px of its
// view, a letter dial shows its next letter, a colour dial its next colour.
TEST_F(Mill, EveryPressOfALockControlShowsInItsView) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    using Look = std::function<std::string(host::Node&)>;
    const Look letter = [this](host::Node& dial) {
        return h.engine.FindAny(dial.name + "Text")->Get<host::Text>()->text;
    };
    const Look colour = [](host::Node& dial) {
        const host::Color c = dial.Get<host::MeshRenderer>()->GetMaterial()->color;
        return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
    };
    struct PressCase {
        std::vector<const char*> done;
        std::string reach;
        const char* view;
        std::vector<const char*> controls;
        Look look;  // what a player sees change; none: the control's first child travels
        int presses;
    };
    const PressCase cases[] = {
        {{"C_Door3"},
         std::string(kToMill) + "tap Trig_MillDesk\n",
         "Cam_MillDesk",
         {"Knob0", "Knob1", "Knob2"},
         nullptr,
         4},
        {{"C_Door3", "C_Mesh"},
         kToYard + "tap Trig_CIBox\n",
         "Cam_CIBox",
         {"Letter0", "Letter1", "Letter2", "Letter3"},
         letter,
         8},
        {{"C_Door3", "C_Mesh", "C_PDoor"},
         kToRoom6 + "tap Trig_Room6Box\n",
         "Cam_Room6Box",
         {"Room6Dial0", "Room6Dial1", "Room6Dial2"},
         colour,
         5},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.view);
        StartWith(c.done);
        err.str("");
        ASSERT_TRUE(Run(c.reach)) << err.str();
        const host::Camera* cam = h.engine.FindAny(c.view)->Get<host::Camera>();
        auto drawnAt = [cam](host::Node& control) {
            return host::Vec2(cam->WorldToScreenPoint(control.ChildAt(0)->WorldPosition()));
        };
        for (const char* name : c.controls) {
            host::Node& control = *h.engine.FindAny(name);
            for (int k = 0; k < c.presses; ++k) {
                const std::string seen = c.look ? c.look(control) : "";
                const host::Vec2 at = c.look ? host::Vec2(0) : drawnAt(control);
                ASSERT_TRUE(Run(std::string("tap ") + name + "\nadvance 0.5\n")) << err.str();
                if (c.look)
                    EXPECT_NE(c.look(control), seen) << name << " press " << k;
                else
                    EXPECT_GE(glm::length(drawnAt(control) - at), 6.0f) << name << " press " << k;
            }
        }
    }
}

TEST_F(Mill, TheGearsLightTheHallWithTheHallsOwnLight) {
    StartWith({"C_Door3", "C_Mesh", "C_PDoor", "C_FuseBox", "C_Gear0", "item_Gear0", "C_Gear1",
               "item_Gear1"});
    ASSERT_TRUE(Run(kToRoom6 + "press ItemListBtn (0)\ntap SetGears\nadvance 6\n")) << err.str();
    auto* list = ItemListCameraController::instance;
    ASSERT_TRUE(list && list->directionalLight);
    EXPECT_TRUE(list->directionalLight->Enabled());
    host::Node* hall = h.engine.FindAny("Hall");
    ASSERT_TRUE(hall);
    EXPECT_EQ(list->directionalLight->scope, hall) << "the hall light stays in the hall";
    EXPECT_FALSE(list->directionalLight->Lights(h.engine.FindAny("Mill")));
}

// Every tap target of the three areas, tapped through its own view: the ray from that view
// hits the target itself, nothing in front of it.
TEST_F(Mill, EveryTargetIsHitThroughItsOwnView) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    struct ViewCase {
        std::vector<const char*> done;
        std::string reach;
        std::vector<const char*> targets;
    };
    const ViewCase views[] = {
        {{"C_Door3"},
         kToMill,
         {"Trig_Junk", "Trig_MillDesk", "Trig_CandleNiche", "Trig_Cabinet", "MeshFence"}},
        {{"C_Door3", "Axe0"}, std::string(kToMill) + "tap Trig_Junk\n", {"Axe0", "Axe"}},
        {{"C_Door3"},
         std::string(kToMill) + "tap Trig_MillDesk\n",
         {"Knob0", "Knob1", "Knob2", "PourFlourCamera"}},
        {{"C_Door3", "C_Position"}, std::string(kToMill) + "tap Trig_MillDesk\n", {"Pliers"}},
        {{"C_Door3"},
         std::string(kToMill) + "tap Trig_MillDesk\ntap PourFlourCamera\n",
         {"PourFlour"}},
        {{"C_Door3"}, std::string(kToMill) + "tap Trig_CandleNiche\n", {"Candle"}},
        {{"C_Door3", "C_LanternDoor"},
         std::string(kToMill) + "tap Trig_Cabinet\n",
         {"Trig_Lantern"}},
        {{"C_Door3", "C_LanternDoor"},
         std::string(kToMill) + "tap Trig_Cabinet\nadvance 0.5\ntap Trig_Lantern\n",
         {"Wooden_Lantern"}},
        {{"C_Door3", "C_LanternDoor"},
         std::string(kToMill) +
             "tap Trig_Cabinet\nadvance 0.5\ntap Trig_Lantern\ntap Wooden_Lantern\n",
         {"Wooden_Lantern1"}},
        {{"C_Door3", "C_Mesh"},
         kToYard,
         {"Trig_Sign", "horse_statue0", "Trig_CIBox", "Trig_PDoor"}},
        {{"C_Door3", "C_Mesh"}, kToYard + "tap Trig_Sign\n", {"BrokenBoard"}},
        {{"C_Door3", "C_Mesh"},
         kToYard + "tap horse_statue0\n",
         {"horse_statue1", "Trig_Plate815"}},
        {{"C_Door3", "C_Mesh"},
         kToYard + "tap Trig_CIBox\n",
         {"Letter0", "Letter1", "Letter2", "Letter3"}},
        {{"C_Door3", "C_Mesh", "C_CI"}, kToYard + "tap Trig_CIBox\n", {"Worn_Key2a"}},
        {{"C_Door3", "C_Mesh"}, kToDoor, {"Trig_PLock"}},
        {{"C_Door3", "C_Mesh"}, kToDoor + "tap Trig_PLock\n", {"PLock"}},
        {{"C_Door3", "C_Mesh", "C_PDoor"}, kToDoor, {"R6Camera"}},
        {{"C_Door3", "C_Mesh", "C_PDoor"}, kToRoom6, {"Gear0", "Trig_Room6Box", "FuseBoxDoor"}},
        {{"C_Door3", "C_Mesh", "C_PDoor"},
         kToRoom6 + "tap Trig_Room6Box\n",
         {"Room6Dial0", "Room6Dial1", "Room6Dial2"}},
        {{"C_Door3", "C_Mesh", "C_PDoor", "C_Color2"}, kToRoom6 + "tap Trig_Room6Box\n", {"Gear1"}},
        {{"C_Door3", "C_Mesh", "C_PDoor", "C_FuseBox"}, kToRoom6, {"SetGears"}},
    };
    for (const ViewCase& v : views) {
        StartWith(v.done);
        err.str("");
        ASSERT_TRUE(Run(v.reach)) << v.reach << err.str();
        for (const char* target : v.targets) EXPECT_EQ(HitByTapOn(target), target) << TopView();
    }
}

// The item list restores a poured plate by scaling PourFlour, while the pour itself scales
// its Mountain; the scene gives both the same start scale so that the heaps stand at the
// same stops either way. Before the pour they lie hidden inside the plate.
TEST_F(Mill, PouredFlourShowsTheSameHeapsAfterARestart) {
    auto heaps = [this] {
        std::vector<host::Vec3> at;
        for (const char* n : {"Heap0", "Heap1", "Heap2"}) {
            host::Node* heap = h.engine.FindAny(n);
            at.push_back(heap->WorldPosition());
            at.push_back(host::Vec3(heap->WorldMatrix() * host::Vec4(0.5f, 0, 0, 0)));
        }
        return at;
    };
    StartWith({"C_Door3", "C_Flour", "item_Flour"});
    const float surface = h.engine.FindAny("PlateBoard")->WorldPosition().y + 0.015f;
    for (const char* n : {"Heap0", "Heap1", "Heap2"}) {
        host::Node* heap = h.engine.FindAny(n);
        const float top = heap->WorldPosition().y + glm::length(heap->WorldMatrix()[1]) * 0.5f;
        EXPECT_LT(top, surface) << n << " shows before the pour";
    }
    ASSERT_TRUE(Run(std::string(kToMill) +
                    "tap Trig_MillDesk\ntap PourFlourCamera\npress ItemListBtn (0)\n"
                    "tap PourFlour\nadvance 3\n"))
        << err.str();
    const std::vector<host::Vec3> poured = heaps();
    EXPECT_GT(poured[0].y, surface - 0.01f) << "the heaps stand on the plate";

    SaveData::Unload();
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("MainScene", &error)) << error;
    h.engine.Frame();
    const std::vector<host::Vec3> restored = heaps();
    for (size_t i = 0; i < poured.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(restored[i][k], poured[i][k], 1e-3) << i;
}

// After a restart with the area done, the finished locks are out of reach and the ways on
// still lead on.
TEST_F(Mill, AfterARestartTheDoneSpotsAreOutOfReachAndTheWaysStillLeadOn) {
    StartWith({"C_Door3", "C_PourFlour", "C_Mesh", "C_PDoor", "C_LanternDoor", "C_FuseBox"});
    ASSERT_TRUE(Run(std::string(kToMill) + "tap Trig_MillDesk\n")) << err.str();
    EXPECT_FALSE(Run("tap PourFlourCamera\n")) << "the poured plate opens nothing";
    ASSERT_TRUE(Run("press BackButton\ntap Trig_CandleNiche\n")) << err.str();
    EXPECT_FALSE(Run("tap Candle\n")) << "the candle has burnt down";
    ASSERT_TRUE(Run("press BackButton\ntap Trig_Cabinet\nadvance 0.5\ntap Trig_Lantern\n"))
        << err.str();
    EXPECT_EQ(TopView(), "Cam_Lantern") << "the cabinet door is open";
    ASSERT_TRUE(Run("press BackButton\npress BackButton\ntap MeshFence\ntap Trig_PDoor\n"))
        << err.str();
    EXPECT_FALSE(Run("tap Trig_PLock\n")) << "the open padlock can no longer be examined";
    ASSERT_TRUE(Run("tap R6Camera\ntap SetGears\n")) << err.str();
    EXPECT_EQ(TopView(), "Cam_Room6");
}
