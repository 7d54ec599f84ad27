// No tap can strand the player: while a close-up's own animation runs (the fence falling, the
// wooden wall breaking, the sand tray's black fade, the fuse box door swinging, the first door
// opening), taps on every opener in reach and on Back are dropped; once it has run, the player
// stands in exactly one view and can walk back to the main view with Back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Camera.h"
#include "host/UI.h"
#include "scenario/AreaPlayFixture.h"

namespace {

struct Animation {
    const char* name;
    std::vector<std::string> flags;
    std::string path;                  // from the main view into the close-up
    std::string trigger;               // starts the animation
    std::vector<std::string> openers;  // views in reach, and what the animation must finish
    double seconds;                    // how long the animation runs
};

void PrintTo(const Animation& a, std::ostream* os) {
    *os << a.name;
}

const std::string kToMill =
    "press LeftButton\nadvance 0.3\ntap SouthWall\ntap Trig_SouthCorner\ntap Door3\n";
const std::string kCanal = "tap Door1\nadvance 0.3\n";

class CloseUpAnimation : public AreaPlayFixture, public ::testing::WithParamInterface<Animation> {
  protected:
    CloseUpAnimation() : AreaPlayFixture("closeup-animation") {}

    // The shown cameras that draw the world (the item strip's cameras left out).
    std::vector<std::string> WorldViews() {
        std::vector<std::string> views;
        for (host::Camera* c : h.engine.ShownCameras())
            if (c->Draws(0)) views.push_back(c->N().name);
        return views;
    }
    host::Button* Back() {
        host::Node* n = h.engine.Find("BackButton");
        return n ? n->Get<host::Button>() : nullptr;
    }
};

TEST_P(CloseUpAnimation, TapsDuringItAreDroppedAndBackLeadsHomeAfterwards) {
    const Animation& a = GetParam();
    Start(a.flags);
    ASSERT_TRUE(Run(a.path)) << err.str();
    ASSERT_TRUE(Run(a.trigger)) << err.str();
    const double end = h.engine.Time() + a.seconds;
    size_t next = 0;
    while (h.engine.Time() < end) {
        // A finger on whatever is in reach; taps on what no camera shows just fail.
        driver->Tap(a.openers[next++ % a.openers.size()]);
        if (h.engine.Find("BackButton")) driver->Press("BackButton");
        driver->Advance(0.1);
    }
    ASSERT_TRUE(Run("advance 2\n"));

    ASSERT_EQ(WorldViews().size(), 1u) << "more than one view shown after " << a.name;
    for (int step = 0; step < 6 && WorldViews()[0] != "MainCamera"; ++step) {
        ASSERT_NE(Back(), nullptr);
        ASSERT_TRUE(Back()->IsInteractable()) << "Back is dead in " << WorldViews()[0];
        ASSERT_TRUE(Run("press BackButton\nadvance 0.2\n"));
        ASSERT_EQ(WorldViews().size(), 1u);
    }
    EXPECT_EQ(WorldViews()[0], "MainCamera");
    EXPECT_FALSE(Back()->IsInteractable()) << "the main view has no Back";
}

INSTANTIATE_TEST_SUITE_P(
    Animations, CloseUpAnimation,
    ::testing::Values(Animation{"MeshFence",
                                {"C_Door3", "C_Pliers", "item_Pliers"},
                                kToMill,
                                "press ItemListBtn (0)\ntap MeshFence\n",
                                {"Trig_Junk", "Trig_MillDesk", "Trig_CandleNiche", "Trig_Cabinet",
                                 "MeshFence"},
                                2},
                      Animation{"WoodenWall",
                                {"C_Door1", "C_Bridge", "C_Axe", "item_Axe"},
                                kCanal + "tap R0_3\nadvance 0.3\n",
                                "press ItemListBtn (1)\nadvance 0.1\ntap WoodenWall\n",
                                {"Trig_FarCrate", "Trig_CoinBox", "Raft"},
                                1.5},
                      Animation{"SandTray",
                                {"C_Bucket", "item_Bucket", "C_Bucket_Water", "item_Bucket_Water"},
                                "tap Hearth\ntap Trig_HearthSide\n",
                                "press ItemListBtn (3)\ntap NFBucket\n",
                                {"Trig_NumberFBox", "Tongs", "NFLid"},
                                2},
                      Animation{"FuseBoxAndGears",
                                {"C_Door3", "C_Mesh", "C_PDoor", "C_Gear0", "item_Gear0", "C_Gear1",
                                 "item_Gear1"},
                                kToMill + "tap MeshFence\ntap Trig_PDoor\ntap R6Camera\n",
                                "tap FuseBoxDoor\npress ItemListBtn (0)\n",
                                {"SetGears", "Room6Dial0", "Gear0"},
                                2},
                      Animation{"FirstDoor",
                                {"C_WornKey", "item_WornKey"},
                                "tap Door1\nadvance 0.3\n",
                                "press ItemListBtn (0)\ntap Door1Lock\n",
                                {"Door1", "Hearth", "Desk"},
                                3.5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
