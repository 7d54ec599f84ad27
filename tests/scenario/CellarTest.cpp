// The cellar, played through the driver: every tap target of the cellar's views is hit through
// its own camera, and the steps of the chain that happen in the cellar are played by taps,
// presses and item selections from a record in which the steps before them are done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AreaPlayFixture.h"
#include "SlowBuild.h"
#include "core/SaveData.h"
#include "host/Camera.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "host/Layers.h"
#include "host/Node.h"
#include "host/Physics.h"
#include "shell/DriverBindings.h"

namespace {

namespace fs = std::filesystem;

// Adds a check that casts the ray of a tap without performing the tap, so a whole list of targets
// can be tried in one loaded scene without one changing what the next one meets.
class CellarPlay : public AreaPlayFixture {
  protected:
    CellarPlay() : AreaPlayFixture("cellar") {}
    // The node that a finger's tap on `target` hits through the camera of `view`, or null.
    const host::Node* HitThrough(const std::string& view, const std::string& target) {
        host::Node* viewNode = h.engine.Find(view);
        host::Node* node = h.engine.Find(target);
        // Null stands for several failures: the view or the target is not found, the target offers
        // no tap point, or the ray meets nothing. The caller reports them all as "nothing".
        if (!viewNode || !node) return nullptr;
        auto point = driver->TapPoint(*node);
        if (!point) return nullptr;
        host::RaycastHit hit;
        // The ray leaves from the camera of the named view, whichever other cameras are shown at
        // the same time.
        const host::Ray ray = viewNode->Get<host::Camera>()->ScreenPointToRay(*point);
        if (!host::Physics::Raycast(h.engine, ray, hit, 10000, host::kTapMask)) return nullptr;
        // This may be a different node that covers the target, so callers have to compare the name
        // and not just test for null.
        return hit.node;
    }
};

// These scripts are joined by plain concatenation, so each has to end in a newline. They also
// assume the main view at stand "0": the right button leads to the desk, the left one to the south
// wall.
const std::string kStand1 = "press RightButton\nadvance 0.3\n";
const std::string kStand2 = "press LeftButton\nadvance 0.3\n";
const std::string kHearthSide = "tap Hearth\ntap Trig_HearthSide\n";
const std::string kDeskTop = kStand1 + "tap Desk\ntap Trig_DeskTop\n";
const std::string kNook = kStand2 + "tap SouthWall\ntap Trig_Nook\n";
const std::string kCorner = kStand2 + "tap SouthWall\ntap Trig_SouthCorner\n";

struct ViewCase {
    std::vector<std::string> flags;  // set in the record before the scene loads
    std::string open;                // taps from the main view at stand "0"
    std::string view;                // the camera node that must be shown
    // Each name is both the node aimed at and the node that the ray must hit first.
    std::vector<std::string> targets;
};

}  // namespace

TEST_F(CellarPlay, EveryTargetOfTheCellarIsHitThroughItsOwnView) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    // Several boxes appear twice: with an empty record their keys are the targets, and with the
    // solved flag set their contents are. The number box, for example, offers NFDial0 to NFDial2
    // at first and Knife once C_NumberF is set.
    const ViewCase cases[] = {
        {{}, "", "MainCamera", {"Door1", "Hearth"}},
        {{}, kStand1, "MainCamera", {"Desk"}},
        {{}, kStand2, "MainCamera", {"SouthWall"}},
        {{}, "tap Door1\n", "Cam_Door1Lock", {"Door1Lock"}},
        {{}, "tap Hearth\n", "Cam_Hearth", {"Trig_Embers", "Trig_HearthSide"}},
        {{}, "tap Hearth\ntap Trig_Embers\n", "Cam_Embers", {"Worn_Key", "NFHint0"}},
        {{}, kHearthSide, "Cam_HearthSide", {"Tongs", "NFLid", "NFBucket", "Trig_NumberFBox"}},
        {{},
         kHearthSide + "tap Trig_NumberFBox\n",
         "Cam_NumberFBox",
         {"NFDial0", "NFDial1", "NFDial2"}},
        {{"C_NumberF"}, kHearthSide + "tap Trig_NumberFBox\n", "Cam_NumberFBox", {"Knife"}},
        {{}, kStand1 + "tap Desk\n", "Cam_Desk", {"Trig_PushBox", "Trig_DeskTop", "Trig_Drawers"}},
        {{},
         kStand1 + "tap Desk\ntap Trig_PushBox\n",
         "Cam_PushBox",
         {"PushButton0", "PushButton1", "PushButton2", "PushButton3", "PushButton4"}},
        {{"C_Push"}, kStand1 + "tap Desk\ntap Trig_PushBox\n", "Cam_PushBox", {"Slingshot"}},
        {{}, kDeskTop, "Cam_DeskTop", {"ABCD", "Trig_OrderBox", "Trig_Push4Box"}},
        {{}, kDeskTop + "tap Trig_OrderBox\n", "Cam_OrderBox", {"OrderL", "OrderC", "OrderR"}},
        {{"C_Order"}, kDeskTop + "tap Trig_OrderBox\n", "Cam_OrderBox", {"HammerHead"}},
        {{},
         kDeskTop + "tap Trig_Push4Box\n",
         "Cam_Push4Box",
         {"Push4Button0", "Push4Button1", "Push4Button2", "Push4Button3"}},
        {{"C_Push4"}, kDeskTop + "tap Trig_Push4Box\n", "Cam_Push4Box", {"Worn_Key2b"}},
        {{},
         kStand1 + "tap Desk\ntap Trig_Drawers\n",
         "Cam_Drawers",
         {"NDial0", "NDial1", "NDial2", "AnimalButton0", "AnimalButton1", "AnimalButton2",
          "AnimalButton3", "AnimalButton4"}},
        {{"C_Number", "C_Order5"},
         kStand1 + "tap Desk\ntap Trig_Drawers\n",
         "Cam_Drawers",
         {"Matchsticks", "MatchBox"}},
        {{}, kStand2 + "tap SouthWall\n", "Cam_SouthWall", {"Trig_Nook", "Trig_SouthCorner"}},
        {{}, kNook, "Cam_Nook", {"Bucket", "SmallRock"}},
        {{"C_Towel", "C_Bucket"}, kNook, "Cam_Nook", {"Coin0"}},
        {{}, kCorner, "Cam_SouthCorner", {"Door3", "Trig_HallArch"}},
        {{}, kCorner + "tap Door3\n", "Camera0", {"D3Wood"}},
        {{}, kCorner + "tap Trig_HallArch\n", "Cam_HallArch", {"ToHall"}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.view);
        Start(c.flags);
        // The printed camera list is there for the failure message of the next check, which shows
        // what was open instead of the expected view.
        ASSERT_TRUE(Run(c.open + "print cameras\n")) << err.str();
        // A missing view ends the whole test, as there is nothing to cast through; a covered
        // target below is only recorded, so the rest of the list is still tried.
        ASSERT_NE(h.engine.Find(c.view), nullptr) << "not shown: " << out.str();
        for (const std::string& target : c.targets) {
            const host::Node* hit = HitThrough(c.view, target);
            EXPECT_TRUE(hit && hit->name == target)
                << target << " is covered by " << (hit ? hit->name : std::string("nothing"));
        }
    }
}

namespace {

// One step played on its own. Because the record supplies the earlier steps, no case depends on
// another having run before it.
struct StepCase {
    // Used only to label failures.
    const char* step;
    // A step that selects an item from the list needs both its C_ and its item_ flag here; steps
    // that only build on earlier progress, such as "5 Coin0", list the C_ flags alone.
    std::vector<std::string> before;  // the record of the earlier steps
    std::string play;
    // Only flags that must end up set are checked; a flag that the step clears has no place here.
    std::vector<std::string> after;  // flags the step sets
    const char* view;                // the view shown at the end
};

}  // namespace

TEST_F(CellarPlay, TheCellarStepsOfTheChainArePlayedByTapsAndItemSelections) {
    // One press closes one view. kHearthSide opens two, the hearth and then its side, so two
    // presses lead back to MainCamera, which the first case expects.
    const std::string back2 = "press BackButton\npress BackButton\n";
    // The number in ItemListBtn is not the item's place among those held: "27 Door3" holds
    // item_Bar alone and still presses (1). The advance between solving a box and tapping its
    // content has to stay, since a closed lid or front keeps the content out of reach until it has
    // opened.
    const StepCase cases[] = {
        {"1 Tongs",
         {},
         kHearthSide + "tap Tongs\n" + back2,
         {"C_Tongs", "item_Tongs"},
         "MainCamera"},
        {"2 SmallRock",
         {},
         kNook + "tap SmallRock\n",
         {"C_SmallRock", "item_SmallRock"},
         "Cam_Nook"},
        {"3 Towel", {}, kNook + "tap Bucket\n", {"C_Towel", "item_Towel"}, "Cam_Nook"},
        {"4 Bucket", {"C_Towel"}, kNook + "tap Bucket\n", {"C_Bucket", "item_Bucket"}, "Cam_Nook"},
        {"5 Coin0",
         {"C_Towel", "C_Bucket"},
         kNook + "tap Coin0\n",
         {"C_Coin0", "item_Coin0"},
         "Cam_Nook"},
        {"6 WornKey",
         {"C_Tongs", "item_Tongs"},
         "tap Hearth\ntap Trig_Embers\npress ItemListBtn (0)\ntap Worn_Key\n",
         {"C_WornKey", "item_WornKey"},
         "Cam_Embers"},
        {"7 Door1",
         {"C_WornKey", "item_WornKey"},
         "tap Door1\npress ItemListBtn (0)\ntap Door1Lock\nadvance 4\n",
         {"C_Door1"},
         "MainCamera"},
        {"14 NFLid",
         {"C_HammerHead", "item_HammerHead", "C_HammerWood", "item_HammerWood"},
         kHearthSide + "press ItemListBtn (0)\ntap NFLid\n",
         {"C_NFLid"},
         "Cam_HearthSide"},
        {"15 NFBucket",
         {"C_Bucket", "item_Bucket", "C_Bucket_Water", "item_Bucket_Water"},
         kHearthSide + "press ItemListBtn (3)\ntap NFBucket\nadvance 3\n",
         {"C_NFBucket"},
         "Cam_HearthSide"},
        {"16 NFHint",
         {"C_Towel", "item_Towel", "C_Towel_Water", "item_Towel_Water"},
         "tap Hearth\ntap Trig_Embers\npress ItemListBtn (2)\ntap NFHint0\n",
         {"C_NFHint"},
         "Cam_Embers"},
        {"17 NumberF",
         {"C_NFLid", "C_NFBucket", "C_NFHint"},
         kHearthSide + "tap Trig_NumberFBox\n"
                       "tap NFDial0\ntap NFDial0\ntap NFDial0\ntap NFDial0\n"
                       "tap NFDial1\ntap NFDial1\ntap NFDial1\ntap NFDial1\ntap NFDial1\ntap "
                       "NFDial1\ntap NFDial1\n"
                       "tap NFDial2\ntap NFDial2\nadvance 1.5\ntap Knife\n",
         {"C_NumberF", "C_Knife", "item_Knife"},
         "Cam_NumberFBox"},
        {"27 Door3",
         {"C_Bar", "item_Bar"},
         kCorner + "tap Door3\npress ItemListBtn (1)\ntap D3Wood\nadvance 4\n",
         {"C_Door3"},
         "Camera"},
        {"34 Number",
         {},
         kStand1 +
             "tap Desk\ntap Trig_Drawers\n"
             "tap NDial0\ntap NDial0\ntap NDial0\ntap NDial0\ntap NDial0\ntap NDial0\ntap NDial0\n"
             "tap NDial0\ntap NDial1\ntap NDial2\ntap NDial2\ntap NDial2\ntap NDial2\ntap NDial2\n"
             "advance 2\ntap Matchsticks\n",
         {"C_Number", "C_Match", "item_Match"},
         "Cam_Drawers"},
        {"35 Order5",
         {},
         kStand1 + "tap Desk\ntap Trig_Drawers\ntap AnimalButton0\ntap AnimalButton1\n"
                   "tap AnimalButton2\ntap AnimalButton3\ntap AnimalButton4\nadvance "
                   "2\ntap MatchBox\n",
         {"C_Order5", "C_MatchBox", "item_MatchBox"},
         "Cam_Drawers"},
        {"41 ABCD", {}, kDeskTop + "tap ABCD\nadvance 0.6\n", {"C_ABCD"}, "Cam_DeskTop"},
        {"42 Push4",
         {"C_Lighting", "C_ABCD"},
         kDeskTop + "tap Trig_Push4Box\ntap Push4Button1\ntap Push4Button2\nadvance "
                    "1.5\ntap Worn_Key2b\n",
         {"C_Push4", "C_WornKey2b", "item_WornKey2b"},
         "Cam_Push4Box"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        Start(c.before);
        // A script that fails to run stops the whole test, so later steps go untried, while a
        // wrong flag or view is recorded and the loop goes on.
        ASSERT_TRUE(Run(c.play)) << err.str();
        for (const std::string& flag : c.after) EXPECT_TRUE(Flag(flag)) << flag;
        const auto shown = h.engine.ShownCameras();
        // Several cameras can be shown at once, so the expected view only has to be among them;
        // others beside it do not fail the step.
        const bool inView = std::any_of(shown.begin(), shown.end(), [&](const host::Camera* cam) {
            return cam->N().name == c.view;
        });
        EXPECT_TRUE(inView) << "expected " << c.view;
    }
}

// Opens the door as step 27 does, starts again on the same record, and compares both the leaf's
// pose and where a tap on the door leads.
TEST_F(CellarPlay, TheThirdDoorStaysOpenAndLeadsToTheMillAfterARestart) {
    Start({"C_Bar", "item_Bar"});
    ASSERT_TRUE(Run(kCorner + "tap Door3\npress ItemListBtn (1)\ntap D3Wood\nadvance 4\n"))
        << err.str();
    // Taken before the second Start, because the pose reached by playing the opening is the
    // measure for the restored one.
    const host::Vec3 open = h.engine.FindAny("Door3Leaf")->LocalEulerAngles();
    // No flags are passed this time, so C_Door3 can only come from what the first run left in the
    // record.
    Start({}, true);
    EXPECT_TRUE(Flag("C_Door3"));
    const host::Vec3 restored = h.engine.FindAny("Door3Leaf")->LocalEulerAngles();
    // Only the turn about the y axis is compared, within 0.01, so a leaf restored to its closed
    // pose would fail even though the flag is set.
    EXPECT_NEAR(restored.y, open.y, 0.01);
    // The same taps lead to Camera0 while the door is still boarded. Now Camera has to be shown
    // and Camera0 must not be, which rules out both views opening together.
    ASSERT_TRUE(Run(kCorner + "tap Door3\n")) << err.str();
    EXPECT_NE(h.engine.Find("Camera"), nullptr) << "the door leads to the mill";
    EXPECT_EQ(h.engine.Find("Camera0"), nullptr);
}
