// The canal behind the first door, played through the driver: every tap target of its views is
// hit through its own camera, its clues read the answers of their locks as the player sees them,
// and the steps of the chain that happen here are played by taps, presses and item selections
// from a record in which the steps before them are done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AreaPlayFixture.h"
#include "SlowBuild.h"
#include "core/SaveData.h"
#include "host/Camera.h"
#include "host/Driver.h"
#include "host/FingerTap.h"
#include "host/HeadlessHost.h"
#include "host/Layers.h"
#include "host/Node.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/UI.h"
#include "puzzles/ColorLocks.h"
#include "shell/AwakeScript.h"
#include "shell/DriverBindings.h"

namespace {

namespace fs = std::filesystem;

class CanalPlay : public AreaPlayFixture {
  protected:
    CanalPlay() : AreaPlayFixture("canal") {}

    // The world camera shown on top (the item strip's camera aside).
    host::Camera* View() {
        for (host::Camera* c : h.engine.ShownCameras())
            if (c->Draws(host::kDefaultLayer)) return c;
        return nullptr;
    }
    // The node that a finger aiming at `target` hits through the shown view, or null.
    const host::Node* HitThrough(const std::string& target) {
        host::Node* node = h.engine.Find(target);
        host::Camera* view = View();
        if (!node || !view) return nullptr;
        std::string why;
        auto point = host::FingerTap(h.engine).Aim(*node, why);
        if (!point) return nullptr;
        host::RaycastHit hit;
        if (!host::Physics::Raycast(h.engine, view->ScreenPointToRay(*point), hit, 10000,
                                    host::kTapMask))
            return nullptr;
        return hit.node;
    }
    // How long a mesh's extent along one of its own axes is on screen, in pixels of the
    // 1080 x 1920 layout.
    float ScreenSpan(const std::string& name, host::Vec3 axis) {
        host::Node* node = h.engine.FindAny(name);
        if (!node) return 0;
        const host::Vec3 a = View()->WorldToScreenPoint(node->TransformPoint(axis * 0.5f));
        const host::Vec3 b = View()->WorldToScreenPoint(node->TransformPoint(axis * -0.5f));
        return std::hypot(a.x - b.x, a.y - b.y) * 1920.0f /
               float(h.engine.GetPlatform().ScreenHeight());
    }
    // Screen x of a node's centre as the shown view draws it.
    float ScreenX(const std::string& name) {
        host::Node* node = h.engine.FindAny(name);
        return node ? View()->WorldToScreenPoint(node->WorldPosition()).x : -1;
    }
    bool Shown(const std::string& name) {
        host::Node* node = h.engine.FindAny(name);
        host::Camera* view = View();
        if (!node || !view || !view->Draws(node->layer)) return false;
        const host::Vec3 p = view->WorldToScreenPoint(node->WorldPosition());
        return p.z > view->nearClipPlane && view->ContainsScreenPoint(host::Vec2(p));
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        std::vector<host::Node*> open;
        for (size_t i = 0; i < h.engine.RootCount(); ++i) open.push_back(h.engine.RootAt(i));
        while (!open.empty()) {
            host::Node* node = open.back();
            open.pop_back();
            n += node->name == name;
            for (size_t i = 0; i < node->ChildCount(); ++i) open.push_back(node->ChildAt(i));
        }
        return n;
    }
};

// Ways from the main view at stand "0" (the first door open) into the canal's views.
const std::string kCanal = "tap Door1\nadvance 0.3\n";
const std::string kNearBank = kCanal + "tap Trig_NearBank\nadvance 0.3\n";
const std::string kR5Front = kNearBank + "tap Trig_R5Front\nadvance 0.3\n";
const std::string kRoom5 = kR5Front + "tap R5D\nadvance 0.3\n";
const std::string kFarBank = kCanal + "tap R0_3\nadvance 0.3\n";
const std::string kCanalBed = kCanal + "tap Trig_CanalBed\nadvance 0.3\n";
std::string Select(int slot) {
    return "press ItemListBtn (" + std::to_string(slot) + ")\nadvance 0.1\n";
}
std::string Taps(const std::string& name, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "tap " + name + "\n";
    return s;
}

struct ViewCase {
    std::vector<std::string> flags;  // set in the record before the scene loads
    std::string open;                // taps from the main view
    std::string view;                // the camera node that must be shown
    std::vector<std::string> targets;
};

}  // namespace

TEST_F(CanalPlay, EveryTargetOfTheCanalIsHitThroughItsOwnView) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    const std::string door = "C_Door1";
    const ViewCase cases[] = {
        {{door},
         kCanal,
         "Cam_Canal",
         {"GetWater1", "Trig_NearBank", "Trig_Bridge", "a", "Trig_Tablet", "Trig_Stakes"}},
        {{door, "C_PutRaft"}, kCanal, "Cam_Canal", {"PutRaft"}},
        {{door, "C_Bridge"}, kCanal, "Cam_Canal", {"R0_3"}},
        {{door, "C_R0DL"}, kCanal, "Cam_Canal", {"R5"}},
        {{door, "C_Dewater"}, kCanal, "Cam_Canal", {"Trig_CanalBed"}},
        {{door},
         kNearBank,
         "Cam_NearBank",
         {"Trig_Spring", "HammerWood", "Trig_Crate", "Trig_R5Front"}},
        {{door}, kNearBank + "tap Trig_Spring\n", "Cam_Spring", {"Waterfall", "GetWater"}},
        {{door}, kNearBank + "tap Trig_Crate\n", "Cam_Crate", {"Coin1"}},
        {{door}, kR5Front, "Cam_R5Front", {"R5D"}},
        {{door, "C_R5DL"}, kRoom5, "Camera", {"Trig_R5Bench"}},
        {{door, "C_R5DL"}, kRoom5 + "tap Trig_R5Bench\n", "Cam_R5Bench", {"Bar", "BB0"}},
        {{door}, kCanal + "tap Trig_Bridge\n", "Cam_Bridge", {"Rope"}},
        {{door, "C_Bridge"},
         kFarBank,
         "Cam_FarBank",
         {"WoodenWall", "Trig_FarCrate", "Trig_CoinBox"}},
        {{door, "C_Bridge", "C_WoodenWall"}, kFarBank, "Cam_FarBank", {"Raft"}},
        {{door, "C_Bridge"},
         kFarBank + "tap Trig_FarCrate\n",
         "Cam_FarCrate",
         {"FarCrateDial0", "FarCrateDial1", "FarCrateDial2", "FarCrateDial3", "Coin2"}},
        {{door, "C_Bridge", "C_Color"},
         kFarBank + "tap Trig_FarCrate\n",
         "Cam_FarCrate",
         {"Flour"}},
        {{door, "C_Bridge"}, kFarBank + "tap Trig_CoinBox\n", "Cam_CoinBox", {"MetalBoxSetCoins"}},
        {{door, "C_Bridge", "C_CoinBox"},
         kFarBank + "tap Trig_CoinBox\nadvance 0.3\n",
         "Cam_CoinBox",
         {"Worn_Key1"}},
        {{door}, kCanal + "tap a\n", "Cam_R0DLock", {"R0DLock0"}},
        {{door, "C_Snake"}, kCanal + "tap a\ntap R0DLock0\n", "Cam_R0DLock", {"R0DLock1"}},
        {{door, "C_R0DL"}, kCanal + "tap R5\n", "Camera", {"Latch"}},
        {{door, "C_PutRaft", "Raft_First"}, kCanal + "tap PutRaft\n", "Cam_Raft", {"P4Hint"}},
        {{door, "C_Dewater"}, kCanalBed, "Cam_CanalBed", {"Trig_Handle0"}},
        {{door, "C_Dewater"}, kCanalBed + "tap Trig_Handle0\n", "Cam_Handle0", {"Handle0"}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.view + " after \"" + c.open + "\"");
        Start(c.flags);
        ASSERT_TRUE(Run(c.open + "advance 0.3\n")) << err.str();
        ASSERT_TRUE(View());
        EXPECT_EQ(View()->N().name, c.view);
        for (const std::string& t : c.targets) {
            EXPECT_EQ(CountNamed(t), 1) << t << " must exist exactly once";
            const host::Node* hit = HitThrough(t);
            EXPECT_TRUE(hit && hit->name == t)
                << t << " is hit as " << (hit ? hit->name : "nothing");
        }
    }
}

TEST_F(CanalPlay, TheCluesInTheCanalReadTheAnswersOfTheirLocksAsThePlayerSeesThem) {
    Start({"C_Door1", "C_R5DL"});
    ASSERT_TRUE(Run(kCanal));
    // The order tablet: five notches, top to bottom, in the left, centre, right, right and
    // centre columns (BoxFormOPanel: L C R R C).
    std::vector<float> x;
    for (int i = 1; i <= 5; ++i) {
        const std::string notch = "TabletNotch" + std::to_string(i);
        EXPECT_TRUE(Shown(notch)) << notch;
        x.push_back(ScreenX(notch));
    }
    const float column = 20;  // pixels: notches of one column differ by less, columns by more
    EXPECT_LT(x[0] + column, x[1]);
    EXPECT_LT(x[1] + column, x[2]);
    EXPECT_NEAR(x[2], x[3], column);
    EXPECT_NEAR(x[1], x[4], column);
    // From the door they are far off; the tablet's own close-up shows them as marks a person
    // reads.
    ASSERT_TRUE(Run("tap Trig_Tablet\nadvance 0.3\n")) << err.str();
    EXPECT_EQ(View()->N().name, "Cam_Tablet");
    for (int i = 1; i <= 5; ++i) {
        const std::string notch = "TabletNotch" + std::to_string(i);
        EXPECT_TRUE(Shown(notch)) << notch;
        EXPECT_GE(ScreenSpan(notch, {0, 1, 0}), 24) << notch;
    }
    ASSERT_TRUE(Run("press BackButton\nadvance 0.3\n")) << err.str();
    // The mooring stakes 1-5, each with as many dots as its number: 1, 3 and 4 flush
    // (BoxFormPPanel: pushed, out, pushed, pushed, out).
    const bool flush[] = {true, false, true, true, false};
    for (int k = 1; k <= 5; ++k) {
        const std::string stake = "MooringStake" + std::to_string(k);
        EXPECT_TRUE(Shown(stake)) << stake;
        EXPECT_EQ(h.engine.FindAny(stake)->LocalScale().y < 0.1f, flush[k - 1]) << stake;
        EXPECT_TRUE(h.engine.FindAny(stake + "Dot" + std::to_string(k - 1))) << stake;
        EXPECT_FALSE(h.engine.FindAny(stake + "Dot" + std::to_string(k))) << stake;
    }
    // The dots are counted in the stakes' close-up, each one at least 24 px across.
    ASSERT_TRUE(Run("tap Trig_Stakes\nadvance 0.3\n")) << err.str();
    EXPECT_EQ(View()->N().name, "Cam_Stakes");
    for (int k = 1; k <= 5; ++k)
        for (int d = 0; d < k; ++d) {
            const std::string dot = "MooringStake" + std::to_string(k) + "Dot" + std::to_string(d);
            EXPECT_TRUE(Shown(dot)) << dot;
            EXPECT_GE(std::min(ScreenSpan(dot, {1, 0, 0}), ScreenSpan(dot, {0, 0, 1})), 24) << dot;
        }
    ASSERT_TRUE(Run("press BackButton\nadvance 0.3\n")) << err.str();

    // The jars of room 5, left to right as seen from its door, are the colours of the far
    // crate's lock in dial order.
    ASSERT_TRUE(Run("press BackButton\nadvance 0.3\n" + kRoom5)) << err.str();
    host::Node* panel = h.engine.FindAny("BoxFormCPanel");
    ASSERT_TRUE(panel && panel->Get<BoxFormCPanel>());
    const std::vector<int>& answer = panel->Get<BoxFormCPanel>()->correctAnswer;
    std::vector<std::pair<float, host::Color>> jars;
    for (int i = 0; i < 4; ++i) {
        const std::string jar = "ColourJar" + std::to_string(i);
        ASSERT_TRUE(Shown(jar)) << jar;
        jars.push_back(
            {ScreenX(jar), h.engine.FindAny(jar)->Get<host::MeshRenderer>()->GetMaterial()->color});
    }
    std::sort(jars.begin(), jars.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < jars.size(); ++i) {
        host::Material dial;
        ShowDialColor(&dial, answer[i]);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(jars[i].second[c], dial.color[c], 0.001) << i;
    }
}

namespace {
struct StepCase {
    const char* step;
    std::vector<std::string> flags;  // the record as the steps before it left it
    std::string play;                // from the main view at stand "0"
    std::vector<std::string> done;   // flags the step must have set
};
}  // namespace

TEST_F(CanalPlay, TheStepsOfTheCanalArePlayedByTapsAndItemSelections) {
    const std::string door = "C_Door1";
    const std::string bridge = "C_Bridge";
    const StepCase steps[] = {
        {"8 HammerWood",
         {door},
         kNearBank + "tap HammerWood\n",
         {"C_HammerWood", "item_HammerWood"}},
        {"9 Coin1",
         {door},
         kNearBank + "tap Trig_Crate\nadvance 0.3\ntap Coin1\n",
         {"C_Coin1", "item_Coin1"}},
        {"the towel wetted at the spring",
         {door, "C_Towel", "item_Towel"},
         kNearBank + "tap Trig_Spring\nadvance 0.3\n" + Select(2) + "tap Waterfall\n",
         {"item_Towel_Water"}},
        {"the bucket filled at the spring",
         {door, "C_Bucket", "item_Bucket"},
         kNearBank + "tap Trig_Spring\nadvance 0.3\n" + Select(3) + "tap GetWater\n",
         {"item_Bucket_Water"}},
        {"12 Towel_Water",
         {door, "C_Towel", "item_Towel"},
         kCanal + Select(2) + "tap GetWater1\n",
         {"C_Towel_Water", "item_Towel_Water"}},
        {"13 Bucket_Water",
         {door, "C_Bucket", "item_Bucket"},
         kCanal + Select(3) + "tap GetWater1\n",
         {"C_Bucket_Water", "item_Bucket_Water"}},
        {"18 Bridge",
         {door, "C_Knife", "item_Knife"},
         kCanal + "tap Trig_Bridge\nadvance 0.3\n" + Select(0) +
             "tap Rope\nadvance 2\npress BackButton\nadvance 0.3\ntap R0_3\nadvance 0.3\n",
         {"C_Bridge"}},
        {"19 Coin2",
         {door, bridge},
         kFarBank + "tap Trig_FarCrate\nadvance 0.3\ntap Coin2\n",
         {"C_Coin2", "item_Coin2"}},
        {"20 CoinBox",
         {door, bridge, "item_Coin0", "item_Coin1", "item_Coin2"},
         kFarBank + "tap Trig_CoinBox\nadvance 0.3\n" + Select(4) + "tap MetalBoxSetCoins\n" +
             Select(4) + "tap MetalBoxSetCoins\n" + Select(4) +
             "tap MetalBoxSetCoins\nadvance 2.5\n",
         {"C_CoinBox"}},
        {"21 Snake",
         {door, bridge, "C_CoinBox", "item_Slingshot", "item_SmallRock"},
         kFarBank +
             "tap Trig_CoinBox\nadvance 0.3\ntap Worn_Key1\npress BackButton\nadvance 0.3\n"
             "press BackButton\nadvance 0.3\ntap a\nadvance 0.3\n" +
             Select(1) + "tap R0DLock0\nadvance 1.5\n",
         {"C_WornKey1", "item_WornKey1", "C_Snake"}},
        {"22 R0DL",
         {door, "C_Snake", "C_WornKey1", "item_WornKey1"},
         kCanal + "tap a\nadvance 0.3\ntap R0DLock0\nadvance 0.2\n" + Select(4) +
             "tap R0DLock1\nadvance 4.5\npress BackButton\nadvance 0.3\ntap R5\nadvance 0.3\n",
         {"C_R0DL"}},
        {"23 R5DL",
         {door, "C_R0DL"},
         kCanal + "tap R5\nadvance 0.3\ntap Latch\nadvance 4.5\n",
         {"C_R5DL"}},
        {"24 Bar, 25 BB0",
         {door, "C_R5DL"},
         kRoom5 + "tap Trig_R5Bench\nadvance 0.3\ntap Bar\ntap BB0\n",
         {"C_Bar", "item_Bar", "C_BB0", "item_BB0"}},
        {"26 Color",
         {door, bridge},
         kFarBank + "tap Trig_FarCrate\nadvance 0.3\n" + Taps("FarCrateDial0", 1) +
             Taps("FarCrateDial1", 4) + Taps("FarCrateDial2", 2) + Taps("FarCrateDial3", 3) +
             "advance 1.5\ntap Flour\n",
         {"C_Color", "C_Flour", "item_Flour"}},
        {"38 WoodenWall",
         {door, bridge, "C_Axe", "item_Axe"},
         kFarBank + Select(1) + "tap WoodenWall\nadvance 0.5\ntap Raft\n",
         {"C_WoodenWall", "C_Raft", "item_Raft"}},
        {"39 PutRaft",
         {door, "C_Raft", "item_Raft"},
         kCanal + Select(1) + "tap GetWater1\n",
         {"C_PutRaft"}},
        {"40 Lighting",
         {door, "C_PutRaft", "C_Lantern", "item_Lantern"},
         kCanal + "tap PutRaft\nadvance 7.5\n" + Select(3) + "tap P4Hint\n",
         {"C_Lighting", "Raft_First"}},
        {"55 Handle0",
         {door, "C_Dewater"},
         kCanalBed + "tap Trig_Handle0\nadvance 0.3\ntap Handle0\n",
         {"C_Handle0", "item_Handle0"}},
    };
    for (const StepCase& s : steps) {
        SCOPED_TRACE(s.step);
        Start(s.flags);
        EXPECT_TRUE(Run(s.play)) << err.str();
        for (const std::string& f : s.done) EXPECT_TRUE(Flag(f)) << f;
    }
}

TEST_F(CanalPlay, TheOpenedCanalComesBackAfterARestart) {
    Start({"C_Door1", "C_Bridge", "C_Snake", "C_R0DL", "C_R5DL", "C_WoodenWall", "C_PutRaft"});
    // The bridge lies across and leads over, the passage door stands open and its window (R5)
    // can no longer be opened, the snake and the plank wall are gone and the raft floats.
    EXPECT_TRUE(Run(kFarBank)) << err.str();
    EXPECT_EQ(View()->N().name, "Cam_FarBank");
    EXPECT_EQ(h.engine.FindAny("Bridge")->LocalEulerAngles(), host::Vec3(0));
    EXPECT_NEAR(h.engine.FindAny("Room0Door")->LocalEulerAngles().y, 270, 0.01);
    EXPECT_EQ(h.engine.FindAny("R5")->layer, host::kNoTapLayer);
    EXPECT_EQ(h.engine.FindAny("a")->layer, host::kNoTapLayer);
    EXPECT_EQ(h.engine.FindAny("WoodenWall")->layer, host::kNoTapLayer);
    EXPECT_EQ(h.engine.FindAny("PutRaft")->layer, host::kTapLayer);
    EXPECT_EQ(h.engine.FindAny("Snake")->layer, host::kNoTapLayer);
}

TEST_F(CanalPlay, ALidKeepsTapsOffItsContentUntilItHasOpened) {
    struct LidCase {
        const char* box;
        std::vector<std::string> flags;
        std::string solve;    // from the main view, ends with the solving press
        std::string content;  // the item inside
        std::string taken;    // its flag
    };
    const LidCase cases[] = {
        {"colour box",
         {"C_Door1", "C_Bridge"},
         kFarBank + "tap Trig_FarCrate\nadvance 0.3\n" + Taps("FarCrateDial0", 1) +
             Taps("FarCrateDial1", 4) + Taps("FarCrateDial2", 2) + Taps("FarCrateDial3", 3),
         "Flour",
         "C_Flour"},
        {"coin box",
         {"C_Door1", "C_Bridge", "item_Coin0", "item_Coin1", "item_Coin2"},
         kFarBank + "tap Trig_CoinBox\nadvance 0.3\n" + Select(4) + "tap MetalBoxSetCoins\n" +
             Select(4) + "tap MetalBoxSetCoins\n" + Select(4) + "tap MetalBoxSetCoins\n",
         "Worn_Key1",
         "C_WornKey1"},
    };
    for (const LidCase& c : cases) {
        SCOPED_TRACE(c.box);
        Start(c.flags);
        ASSERT_TRUE(Run(c.solve + "advance 0.05\n")) << err.str();
        // Right after the solving press the lid is still shut: a tap aimed at the content's
        // collider centre takes nothing.
        ASSERT_TRUE(Run("tap-collider " + c.content + "\n")) << err.str();
        EXPECT_FALSE(Flag(c.taken));
        // Once the lid has swung open, a finger finds the content and takes it.
        ASSERT_TRUE(Run("advance 3\ntap " + c.content + "\n")) << err.str();
        EXPECT_TRUE(Flag(c.taken));
    }
}
