// The cellar as a finger meets it: closed lids and drawer fronts keep their contents, every key of
// its locks moves visibly when pressed, and in the first view the door answers where it is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AreaPlayFixture.h"
#include "SlowBuild.h"
#include "host/Camera.h"
#include "host/Layers.h"
#include "host/Node.h"
#include "host/Physics.h"

namespace {

// Measures the cellar through the view a case has opened: Drawn tells where a node appears and
// HitAt which node answers there. Both go through View, so the named camera node has to be
// findable before either is called.
class CellarReach : public AreaPlayFixture {
  protected:
    CellarReach() : AreaPlayFixture("cellar-reach") {}

    host::Camera& View(const std::string& name) {
        return *h.engine.Find(name)->Get<host::Camera>();
    }
    // Where a node's origin is drawn, in pixels of the 1080-wide layout.
    host::Vec3 Drawn(const std::string& view, const std::string& node) {
        // Scaling to the layout's width keeps pixel thresholds independent of the real screen: on
        // a 540-wide screen the factor is 2, so a shift of 3 screen pixels counts as 6.
        const float scale = 1080.0f / static_cast<float>(h.platform.ScreenWidth());
        return View(view).WorldToScreenPoint(h.engine.FindAny(node)->WorldPosition()) * scale;
    }
    // The node that the tap ray through the drawn world point hits first.
    std::string HitAt(const std::string& view, host::Vec3 world) {
        host::Camera& cam = View(view);
        // Projecting the point and casting back through the same pixel lets whatever stands in
        // front of it win, so the result may be another node's name. An empty string means the ray
        // met nothing in the tap mask.
        const host::Vec3 p = cam.WorldToScreenPoint(world);
        host::RaycastHit hit;
        if (!host::Physics::Raycast(h.engine, cam.ScreenPointToRay({p.x, p.y}), hit, 10000,
                                    host::kTapMask))
            return "";
        return hit.node->name;
    }
};

const std::string kStand1 = "press RightButton\nadvance 0.3\n";
const std::string kDeskTop = kStand1 + "tap Desk\ntap Trig_DeskTop\n";
const std::string kDrawers = kStand1 + "tap Desk\ntap Trig_Drawers\n";

// Each command ends in a newline so that the result can be joined to further script text; a count
// of 0 gives an empty string.
std::string Taps(const std::string& node, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "tap " + node + "\n";
    return s;
}

struct BoxCase {
    std::vector<std::string> flags;  // the lock's prerequisites
    std::string open;                // from stand "0" to the box's close-up
    // Has to stop at the last press, with no advance after it, because the test adds its own short
    // wait to catch the box just as it is solved.
    std::string solve;
    std::string content;
    std::string taken;  // the flag its pick-up sets
};

// Looks at each box three times: before solving there may be no tap point, 0.05 after the last
// press a tap must take nothing, and 3 later the content must come out. The last look proves that
// the earlier refusals came from the lid or front and not from a content that can never be
// reached.
TEST_F(CellarReach, ClosedLidsAndDrawerFrontsKeepTheirContentsUntilTheyOpen) {
    const BoxCase cases[] = {
        {{"C_Door1"},
         kDeskTop + "tap Trig_OrderBox\n",
         "tap OrderL\ntap OrderC\ntap OrderR\ntap OrderR\ntap OrderC\n",
         "HammerHead",
         "C_HammerHead"},
        {{"C_Lighting", "C_ABCD"},
         kDeskTop + "tap Trig_Push4Box\n",
         "tap Push4Button1\ntap Push4Button2\n",
         "Worn_Key2b",
         "C_WornKey2b"},
        {{"C_NFBucket", "C_NFLid", "C_NFHint"},
         "tap Hearth\ntap Trig_HearthSide\ntap Trig_NumberFBox\n",
         Taps("NFDial0", 4) + Taps("NFDial1", 7) + Taps("NFDial2", 2),
         "Knife",
         "C_Knife"},
        {{},
         kStand1 + "tap Desk\ntap Trig_PushBox\n",
         "tap PushButton0\ntap PushButton2\ntap PushButton3\n",
         "Slingshot",
         "C_Slingshot"},
        {{},
         kDrawers,
         Taps("NDial0", 8) + Taps("NDial1", 1) + Taps("NDial2", 5),
         "Matchsticks",
         "C_Match"},
        {{},
         kDrawers,
         "tap AnimalButton0\ntap AnimalButton1\ntap AnimalButton2\ntap AnimalButton3\ntap "
         "AnimalButton4\n",
         "MatchBox",
         "C_MatchBox"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.content);
        Start(c.flags);
        ASSERT_TRUE(Run(c.open)) << err.str();
        std::string why;
        EXPECT_FALSE(driver->TapPoint(*h.engine.FindAny(c.content), &why))
            << "a finger reaches it in the closed box";
        ASSERT_TRUE(Run(c.solve + "advance 0.05\n")) << err.str();
        // The result of Run is left unchecked because a refused command is as good here as a tap
        // that takes nothing; the flag read next decides.
        Run("tap-collider " + c.content + "\n");  // fails where the content answers no tap yet
        EXPECT_FALSE(Flag(c.taken)) << "taken through the closed lid or front";
        ASSERT_TRUE(Run("advance 3\ntap " + c.content + "\n")) << err.str();
        EXPECT_TRUE(Flag(c.taken)) << "not taken from the open box";
    }
}

struct KeysCase {
    std::vector<std::string> flags;
    std::string open;
    std::string view;
    std::vector<std::string> keys;
};

TEST_F(CellarReach, EveryKeyOfTheCellarsLocksMovesVisiblyWhenPressed) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    // The flags stay empty even for the Push4 box, whose solving case above sets C_Lighting and
    // C_ABCD: its keys have to move before those prerequisites are met.
    const KeysCase cases[] = {
        {{}, kDeskTop + "tap Trig_OrderBox\n", "Cam_OrderBox", {"OrderL", "OrderC", "OrderR"}},
        {{},
         kDeskTop + "tap Trig_Push4Box\n",
         "Cam_Push4Box",
         {"Push4Button0", "Push4Button1", "Push4Button2", "Push4Button3"}},
        {{},
         kStand1 + "tap Desk\ntap Trig_PushBox\n",
         "Cam_PushBox",
         {"PushButton0", "PushButton1", "PushButton2", "PushButton3", "PushButton4"}},
        {{},
         kDrawers,
         "Cam_Drawers",
         {"AnimalButton0", "AnimalButton1", "AnimalButton2", "AnimalButton3", "AnimalButton4"}},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.view);
        Start(c.flags);
        ASSERT_TRUE(Run(c.open)) << err.str();
        for (const std::string& key : c.keys) {
            const host::Vec3 before = Drawn(c.view, key);
            ASSERT_TRUE(Run("tap " + key + "\n")) << err.str();
            // Read with no advance command after the tap, so the movement has to show at once.
            const host::Vec3 after = Drawn(c.view, key);
            // Both axes count together: a shift of 3.6 across and 4.8 down makes 6 layout pixels.
            EXPECT_GE(std::hypot(after.x - before.x, after.y - before.y), 6.0f) << key;
            ASSERT_TRUE(Run("advance 0.5\n"));
        }
    }
}

TEST_F(CellarReach, TheFirstDoorAnswersOverItsWholeDoorwayAndOpensOneCloseUp) {
    // Points of the doorway in the west wall, inset from its edges.
    std::vector<host::Vec3> doorway;
    // Five depths by five heights give 25 points in the plane x = 9, each checked with the door
    // closed and again with it open.
    for (float z : {2.0f, 2.25f, 2.5f, 2.75f, 3.0f})
        for (float y : {0.2f, 0.7f, 1.2f, 1.7f, 2.1f}) doorway.push_back({9.0f, y, z});
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        Start(open ? std::vector<std::string>{"C_Door1"} : std::vector<std::string>{});
        for (const host::Vec3& p : doorway)
            EXPECT_EQ(HitAt("MainCamera", p), "Door1") << p.y << " " << p.z;
        const int clicks = h.sound.CountOf("se", "SE/PButton");
        ASSERT_TRUE(Run("tap Door1\n")) << err.str();
        // The door's rule and its close-up's zoom each click, in the same frame; a second
        // opener under the finger would add more.
        EXPECT_EQ(h.sound.CountOf("se", "SE/PButton") - clicks, 2);
    }
}

TEST_F(CellarReach, TheBoardedDoorOpensOneCloseUp) {
    Start({});
    ASSERT_TRUE(Run("press LeftButton\nadvance 0.3\ntap SouthWall\ntap Trig_SouthCorner\n"))
        << err.str();
    // Counted only after the walk to the corner, so that clicks made on the way stay out of the
    // difference.
    const int clicks = h.sound.CountOf("se", "SE/PButton");
    ASSERT_TRUE(Run("tap Door3\n")) << err.str();
    // With C_Door3 unset the tap has to show Camera0.
    EXPECT_NE(h.engine.Find("Camera0"), nullptr);
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton") - clicks, 2) << "the rule's click and the zoom's";
}

}  // namespace
