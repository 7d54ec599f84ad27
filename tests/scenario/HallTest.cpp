// The hall, the basement, the hidden chamber and the hatch (steps 47-54 and 56-67 of the chain),
// played in the real main scene through the scripted driver: taps, presses and item selections
// only, from a record prepared with `set` before the scene is loaded. Each step ends in the flags
// it must set; the last one hands over to the game-clear screens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "SlowBuild.h"
#include "core/SaveData.h"
#include "host/Camera.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/Platform.h"
#include "host/UI.h"
#include "puzzles/PushLocks.h"
#include "shell/DriverBindings.h"

namespace {

namespace fs = std::filesystem;

// The way from the main view down the cellar stairs into the hall.
constexpr const char* kToHall =
    "press LeftButton\nadvance 0.3\ntap SouthWall\nadvance 0.2\ntap Trig_SouthCorner\n"
    "advance 0.2\ntap Trig_HallArch\nadvance 0.2\ntap ToHall\nadvance 0.2\n";
// From the hall view into the drained basement.
constexpr const char* kToBasement = "tap Hall0\nadvance 0.2\n";

class Hall : public SceneFixture {
  protected:
    // Prepares the record (the steps before the ones played: "C_X" sets a flag, "Field=json"
    // any field), then loads the main scene.
    void Start(const std::vector<std::string>& fields) {
        for (const std::string& f : fields) {
            const size_t eq = f.find('=');
            const std::string name = f.substr(0, eq);
            const std::string value = eq == std::string::npos ? "true" : f.substr(eq + 1);
            ASSERT_TRUE(driver.setField(name, value)) << f;
        }
        SaveData::Instance().Save();
        SaveData::Unload();
        std::string error;
        ASSERT_TRUE(h.engine.LoadSceneNow("MainScene", &error)) << error;
        h.engine.Frame();
        Play("advance 0.2\n");
    }

    std::string Play(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        EXPECT_TRUE(driver.Run(in)) << err.str();
        return out.str();
    }
    std::string Get(const std::string& field) { return *driver.getField(field); }
    std::string Cameras() { return Play("print cameras\n"); }

    // The node that a tap on `name` hits through the close-up shown now ("" when none).
    std::string Hit(const std::string& name) {
        host::Node* node = h.engine.Find(name);
        if (!node) return "(not active)";
        auto point = driver.ColliderPoint(*node);
        if (!point) return "(not seen)";
        for (host::Camera* cam : h.engine.ShownCameras()) {
            if (!cam->Draws(host::kDefaultLayer) || !cam->ContainsScreenPoint(*point)) continue;
            host::RaycastHit hit;
            if (!host::Physics::Raycast(cam->ScreenPointToRay(*point), hit, 10000, host::kTapMask))
                return "";
            return hit.node->name;
        }
        return "";
    }
};

// Record of a game that has come down to the hall: the gears turn, the hall is lit.
const std::vector<std::string> kHallLit = {"C_SetGear0", "C_SetGear1", "C_FuseBox"};

std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

TEST_F(Hall, TheWayDownShowsTheDarkHallUntilTheGearsTurn) {
    Start({});
    Play(kToHall);
    EXPECT_EQ(Cameras(), "cameras=itemCamera,HallCamera\n");
    EXPECT_EQ(Hit("Trig_HallTable"), "HallDark");
    EXPECT_TRUE(h.engine.Find("DarkEn") != nullptr);
    Play("press BackButton\nadvance 0.2\n");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_HallArch\n");
}

TEST_F(Hall, EveryTargetIsHitThroughItsOwnView) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    Start(With(kHallLit, {"C_Dewater", "C_Lever", "C_SetLadder=[true,true,true]"}));
    // (view opener script, targets seen there)
    const std::vector<std::pair<std::string, std::vector<std::string>>> views = {
        {kToHall,
         {"Trig_HallTable", "Trig_CaseTop", "Trig_DigitWall", "Trig_Console", "Trig_Push9Box",
          "Hall0"}},
        {"tap Trig_HallTable\nadvance 0.2\n", {"PlasticPanel", "Wheel0", "Wheel3"}},
        {"press BackButton\nadvance 0.2\ntap Trig_CaseTop\nadvance 0.2\n", {"PlusDriver"}},
        {"press BackButton\nadvance 0.2\ntap Trig_DigitWall\nadvance 0.2\n", {"SetPlasticPanel"}},
        {"press BackButton\nadvance 0.2\ntap Trig_Console\nadvance 0.2\n", {"ButtonLid"}},
        {"press BackButton\nadvance 0.2\ntap Trig_Push9Box\nadvance 0.2\n", {"Latch0", "Latch8"}},
        {"press BackButton\nadvance 0.2\ntap Hall0\nadvance 0.2\n",
         {"Ladder0", "Ladder1", "LadderHoles", "Barrel4", "Barrel5", "Trig_Barrels", "HiddenDoor",
          "Trig_Lamp", "Trig_ToolWall", "Trig_Pictures", "Trig_Safe"}},
        {"tap Trig_Safe\nadvance 0.2\n", {"SafeLeftArrow", "SafeRightArrow"}},
        {"press BackButton\nadvance 0.2\ntap Trig_Lamp\nadvance 0.2\n", {"BulbSocket"}},
        {"press BackButton\nadvance 0.2\ntap Trig_ToolWall\nadvance 0.2\n",
         {"Trig_Push25", "Trig_PALock", "Trig_Color3"}},
        {"tap Trig_Push25\nadvance 0.2\n", {"Bulb00", "Bulb24"}},
        {"press BackButton\nadvance 0.2\n", {"Trig_PALock"}},
        {"tap Trig_PALock\nadvance 0.2\n", {"PALock"}},
        {"press BackButton\nadvance 0.2\ntap Trig_Color3\nadvance 0.2\n",
         {"Color3Dial0", "Color3Dial5"}},
        {"press BackButton\nadvance 0.2\npress BackButton\nadvance 0.2\ntap "
         "Trig_Pictures\n"
         "advance 0.2\n",
         {"PictureUL", "PictureLR", "Concrete_Cat0"}},
        {"press BackButton\nadvance 0.2\ntap LadderHoles\nadvance 0.2\n", {"Trig_Hatch"}},
        {"tap Trig_Hatch\nadvance 0.2\n", {"SetRot"}},
    };
    for (const auto& [script, targets] : views) {
        Play(script);
        for (const std::string& t : targets) EXPECT_EQ(Hit(t), t) << Cameras();
    }
}

}  // namespace

namespace {

std::string Times(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

// Steps 47-51: the sheet, the digits, the wheel case, the screwdriver and the red button.
TEST_F(Hall, SheetDigitsCaseAndRedButtonDrainThePit) {
    Start(kHallLit);
    Play(std::string(kToHall) + "tap Trig_HallTable\nadvance 0.2\ntap PlasticPanel\nadvance 0.2\n");
    EXPECT_EQ(Get("C_PlasticPanel"), "true");
    Play(
        "press BackButton\nadvance 0.2\ntap Trig_DigitWall\nadvance 0.2\n"
        "press ItemListBtn (0)\nadvance 0.1\ntap SetPlasticPanel\nadvance 0.2\n");
    EXPECT_EQ(Get("C_SetPlasticPanel"), "true");
    EXPECT_EQ(Play("print node PlacedSheet\n"),
              "PlacedSheet active=true layer=0 pos=(0,0,0) euler=(0,0,0)\n");
    Play("press BackButton\nadvance 0.2\ntap Trig_HallTable\nadvance 0.2\n" +
         Times("tap Wheel0", 2) + Times("tap Wheel1", 6) + Times("tap Wheel3", 9) + "advance 3\n");
    EXPECT_EQ(Get("C_Number2"), "true");
    // Each wheel shows the digit it was turned to.
    std::string read;
    for (const char* digit : {"Wheel0Digit", "Wheel1Digit", "Wheel2Digit", "Wheel3Digit"})
        read += h.engine.Find(digit)->Get<host::Text>()->text;
    EXPECT_EQ(read, "2609");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_CaseOpen\n");
    Play("tap PlusDriver\nadvance 0.2\n");
    EXPECT_EQ(Get("C_Driver"), "true");
    Play(
        "press BackButton\nadvance 0.2\ntap Trig_Console\nadvance 0.2\n"
        "press ItemListBtn (0)\nadvance 0.1\ntap ButtonLid\nadvance 2.5\n");
    EXPECT_EQ(Get("C_ButtonLid"), "true");
    Play("tap RedButton\nadvance 1.5\n");
    EXPECT_EQ(Get("C_Dewater"), "true");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_PitDrain\n");
    Play("advance 13\n");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_RedButton\n");
    Play("press BackButton\nadvance 0.2\n" + std::string(kToBasement));
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Camera\n");
}

TEST_F(Hall, TheFloodedPitShowsOnlyWaterBeforeTheDrain) {
    Start(kHallLit);
    Play(std::string(kToHall) + kToBasement);
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Camera0\n");
    EXPECT_EQ(Hit("Ladder1"), "PitWater");
}

// Steps 52-54 and 56-59: the T of latches, the two ladder parts, the pickaxe, the bulb pattern,
// the bulb in the lamp and the safe's turning order.
TEST_F(Hall, LatchesLaddersPickaxeBulbAndSafe) {
    Start(With(kHallLit, {"C_PlasticPanel", "C_SetPlasticPanel", "C_Number2", "C_Driver",
                          "C_ButtonLid", "C_Dewater"}));
    Play(std::string(kToHall) + "tap Trig_Push9Box\nadvance 0.2\n" +
         "tap Latch0\ntap Latch1\ntap Latch2\ntap Latch4\ntap Latch7\nadvance 1.5\n");
    EXPECT_EQ(Get("C_Push9"), "true");
    Play("tap Worn_Key3\nadvance 0.2\npress BackButton\nadvance 0.2\n" + std::string(kToBasement) +
         "tap Ladder0\nadvance 3.5\ntap Ladder1\nadvance 0.2\n");
    EXPECT_EQ(Get("item_Ladder0"), "true");
    EXPECT_EQ(Get("item_Ladder1"), "true");
    Play(
        "tap Trig_ToolWall\nadvance 0.2\ntap Trig_PALock\nadvance 0.2\n"
        "press ItemListBtn (1)\nadvance 0.1\ntap PALock\nadvance 4.2\n");
    EXPECT_EQ(Get("item_PAxe"), "true");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_PALockWide\n");
    Play("press BackButton\nadvance 0.2\n");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_ToolWall\n");
    Play("tap Trig_Push25\nadvance 0.2\n");
    for (int b : {1, 2, 3, 5, 9, 10, 14, 16, 18, 22})
        Play("tap Bulb" + std::string(b < 10 ? "0" : "") + std::to_string(b) + "\n");
    Play("advance 1.5\ntap LightBulb\nadvance 0.2\n");
    EXPECT_EQ(Get("item_LightBulb"), "true");
    Play(
        "press BackButton\nadvance 0.2\npress BackButton\nadvance 0.2\ntap Trig_Lamp\nadvance "
        "0.2\npress ItemListBtn "
        "(2)\n"
        "advance 0.1\ntap BulbSocket\nadvance 3\n");
    EXPECT_EQ(Get("C_SetLightBulb"), "true");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_LampWide\n");
    Play("press BackButton\nadvance 0.2\n");
    // The lamp blinks the code on its lenses: left first.
    EXPECT_EQ(Play("advance 1.2\nprint node BulbLeft\n").substr(0, 20), "BulbLeft active=true");
    Play("tap Trig_Safe\nadvance 0.2\n");
    for (const char* arrow : {"SafeLeftArrow", "SafeLeftArrow", "SafeRightArrow", "SafeRightArrow",
                              "SafeLeftArrow", "SafeRightArrow"})
        Play(std::string("tap ") + arrow + "\nadvance 0.9\n");
    Play("advance 2.5\ntap Lubricant_Spray\nadvance 0.2\n");
    EXPECT_EQ(Get("C_Order2"), "true");
    EXPECT_EQ(Get("item_Spray"), "true");
}

// Steps 60-67: the lever, the ladder in concrete, the barrels, the colour box, the pictures, the
// ladder, the handles and the rotation lock that ends the game.
TEST_F(Hall, LeverChamberBarrelsPicturesLadderAndHatchEndTheGame) {
    Start(With(kHallLit, {"C_Dewater", "C_Ladder0", "C_Ladder1", "item_Ladder0", "item_Ladder1",
                          "C_PAxe", "item_PAxe", "C_SetLightBulb", "C_Order2", "C_Spray",
                          "item_Spray", "C_Handle0", "item_Handle0"}));
    Play(std::string(kToHall) + kToBasement +
         "tap HiddenDoor\nadvance 0.2\ntap Lever\nadvance 0.5\n");
    EXPECT_EQ(Get("C_Lever"), "false");  // dry, it only rattles
    Play("press ItemListBtn (2)\nadvance 0.1\ntap Lever\nadvance 7\n");
    EXPECT_EQ(Get("C_Lever"), "true");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_SlabRise\n");
    Play(
        "press BackButton\nadvance 0.2\ntap HiddenDoor\nadvance 0.2\n"
        "press ItemListBtn (1)\nadvance 0.1\ntap Ladder2\nadvance 2\n");
    EXPECT_EQ(Get("item_Ladder2"), "true");
    Play(
        "press ItemListBtn (1)\nadvance 0.1\n"
        "tap Barrel0\ntap Barrel1\ntap Barrel2\ntap Barrel3\npress "
        "BackButton\nadvance 0.2\n"
        "tap Barrel4\ntap Barrel5\nadvance 0.2\n");
    EXPECT_EQ(Get("Barrels"), "[true,true,true,true,true,true]");
    Play("tap Trig_ToolWall\nadvance 0.2\ntap Trig_Color3\nadvance 0.2\n" +
         Times("tap Color3Dial0", 1) + Times("tap Color3Dial1", 3) + Times("tap Color3Dial2", 4) +
         Times("tap Color3Dial3", 2) + Times("tap Color3Dial4", 3) + Times("tap Color3Dial5", 1) +
         "advance 1.5\ntap Handle1\nadvance 0.2\n");
    EXPECT_EQ(Get("C_Color3"), "true");
    EXPECT_EQ(Get("item_Handle1"), "true");
    EXPECT_EQ(Get("item_PAxe"), "false");  // the ladder came first: the pickaxe is used up
    Play(
        "press BackButton\nadvance 0.2\npress BackButton\nadvance 0.2\ntap Trig_Pictures\n"
        "advance 0.2\ntap Concrete_Cat0\nadvance 0.1\n");
    EXPECT_EQ(Play("print node Diagram\n").substr(0, 19), "Diagram active=true");
    Play(
        "tap Concrete_Cat1\nadvance 0.1\ntap PictureUL\ntap PictureLL\ntap PictureLR\n"
        "tap PictureUR\ntap PictureLL\ntap PictureUL\nadvance 1.5\ntap picture1\nadvance 0.2\n");
    EXPECT_EQ(Get("C_Order6"), "true");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_Picture1\n");
    Play(
        "press BackButton\nadvance 0.2\npress BackButton\nadvance 0.2\n"
        "press ItemListBtn (3)\nadvance 0.1\ntap LadderHoles\nadvance 0.2\n");
    EXPECT_EQ(Get("C_SetLadder"), "[true,true,true]");
    Play(
        "tap LadderHoles\nadvance 0.2\ntap Trig_Hatch\nadvance 0.2\n"
        "press ItemListBtn (4)\nadvance 0.1\ntap SetRot\nadvance 0.2\n");
    EXPECT_EQ(Get("C_SetRotHandle"), "true");
    Play("tap RotHandle0\n" + Times("tap RotHandle1", 3) + "advance 2\n");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_HatchRise\n");
    Play("advance 8\n");
    EXPECT_TRUE(h.engine.Find("ClearCanvas (1)") != nullptr);
    EXPECT_EQ(h.sound.CountOf("se", "SE/img11GameClear"), 1);
}

// The two basement barrels are read in a close-up opened from the floor beside them; it opens
// with the pickaxe in hand, before and after the strike, and leaves the strike to the basement.
TEST_F(Hall, TheBasementBarrelsCloseUpOpensBesideThemAndKeepsTheStrike) {
    Start(With(kHallLit, {"C_Dewater", "C_PAxe", "item_PAxe"}));
    Play(std::string(kToHall) + kToBasement + "press ItemListBtn (1)\nadvance 0.1\n");
    Play("tap Trig_Barrels\nadvance 0.2\n");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_Barrels\n");
    EXPECT_EQ(Hit("Barrel4"), "Barrel4");
    EXPECT_EQ(Hit("Barrel5"), "Barrel5");
    EXPECT_NE(Hit("HiddenDoor"),
              "HiddenDoor");  // the chamber's opening behind them is only looked at
    Play("tap-collider Barrel4\nadvance 0.2\n");
    EXPECT_EQ(Get("Barrels"), "[false,false,false,false,false,false]");
    Play("press BackButton\nadvance 0.2\ntap Barrel4\ntap Barrel5\nadvance 0.2\n");
    EXPECT_EQ(Get("Barrels"), "[false,false,false,false,true,true]");
    Play("tap Trig_Barrels\nadvance 0.2\n");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Cam_Barrels\n");
    Play("press BackButton\nadvance 0.2\n");
    EXPECT_EQ(Cameras(), "cameras=itemCamera,Camera\n");
}

// The latch box, the bulb panel and the colour box keep their contents behind a cover: until the
// cover has moved away a tap meets the cover, also in the moment right after the solving press.
TEST_F(Hall, ClosedCoversTakeTheTapsUntilTheirBoxesHaveOpened) {
    Start(With(kHallLit, {"C_Dewater", "C_Ladder2", "Barrels=[true,true,true,true,true,true]"}));
    struct Case {
        std::string view, solve, content;
    };
    const std::vector<Case> cases = {
        {std::string(kToHall) + "tap Trig_Push9Box\nadvance 0.2\n",
         "tap Latch0\ntap Latch1\ntap Latch2\ntap Latch4\ntap Latch7\n", "Worn_Key3"},
        {"press BackButton\nadvance 0.2\n" + std::string(kToBasement) +
             "tap Trig_ToolWall\nadvance 0.2\ntap Trig_Push25\nadvance 0.2\n",
         "tap Bulb01\ntap Bulb02\ntap Bulb03\ntap Bulb05\ntap Bulb09\ntap Bulb10\ntap Bulb14\n"
         "tap Bulb16\ntap Bulb18\ntap Bulb22\n",
         "LightBulb"},
        {"press BackButton\nadvance 0.2\ntap Trig_Color3\nadvance 0.2\n",
         Times("tap Color3Dial0", 1) + Times("tap Color3Dial1", 3) + Times("tap Color3Dial2", 4) +
             Times("tap Color3Dial3", 2) + Times("tap Color3Dial4", 3) +
             Times("tap Color3Dial5", 1),
         "Handle1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Play(c.view);
        EXPECT_EQ(Hit(c.content), "LidBoard");
        Play(c.solve + "advance 0.05\n");
        EXPECT_EQ(Hit(c.content), "LidBoard");
        Play("advance 3\n");
        EXPECT_EQ(Hit(c.content), c.content);
    }
}

// A latch shows three heights: out, held all the way in, and latched half in, each at least a
// fingertip's glance apart on screen, so one pressed and slid off does not pass for latched.
TEST_F(Hall, ALatchHeldLooksOtherThanLatchedAndOut) {
    Start(With(kHallLit, {"C_Dewater"}));
    Play(std::string(kToHall) + "tap Trig_Push9Box\nadvance 0.2\n");
    host::Node* latch = h.engine.Find("Latch3");
    ASSERT_NE(latch, nullptr);
    BoxFormPButton9* button = latch->Get<BoxFormPButton9>();
    ASSERT_NE(button, nullptr);
    host::Camera* cam = h.engine.Find("Cam_Push9Box")->Get<host::Camera>();
    const float toLayout = 1920.0f / h.engine.GetPlatform().ScreenHeight();
    auto seen = [&] { return cam->WorldToScreenPoint(latch->WorldPosition()); };
    const host::Vec3 out = seen();
    button->Down();
    const host::Vec3 held = seen();
    button->Up();
    const host::Vec3 latched = seen();
    EXPECT_TRUE(button->push);
    for (auto [a, b] : {std::pair{out, held}, {held, latched}, {out, latched}})
        EXPECT_GE(glm::length(host::Vec2(a) - host::Vec2(b)) * toLayout, 6.0f);
}

}  // namespace
