/*
 * Checks on simulated phone screens that the controls along the bottom neither cover clues nor
 * leave the usable area. Both tests set the platform's screen size, and the second its insets too,
 * before loading the main scene, so the layout they measure is made for that shape. Clues are
 * projected through a camera into screen pixels and compared with the rectangles of the interface,
 * where y grows upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "host/Camera.h"
#include "host/Engine.h"
#include "host/Node.h"
#include "host/UI.h"

namespace {

struct ShapeCase {
    int width, height;
};

class BottomDeck : public SceneFixture, public ::testing::WithParamInterface<ShapeCase> {};

// The clue parts under a node, with their own meshes.
void Parts(host::Node* node, std::vector<host::Node*>& out) {
    // Takes direct children only, so a part nested deeper would not be checked.
    for (size_t i = 0; i < node->ChildCount(); ++i) out.push_back(node->ChildAt(i));
}

}  // namespace

// The views that show the mooring stakes and their tally dots keep every one of them above the
// item strip and clear of the back button, on every phone shape.
TEST_P(BottomDeck, TheStakesAndTheirDotsAreNeverUnderTheStripOrTheBackButton) {
    h.platform.screenWidth = GetParam().width;
    h.platform.screenHeight = GetParam().height;
    LoadMainScene();
    std::vector<host::Node*> clues;
    Parts(h.engine.FindAny("MooringStakes"), clues);
    // Guards the loops below: with few or no clues they would pass without testing much.
    ASSERT_GE(clues.size(), 15u);
    const host::Rect strip =
        h.engine.FindAny("ItemStrip")->Get<host::RectTransform>()->ScreenRect();
    const host::Rect back =
        h.engine.FindAny("BackButton")->Get<host::RectTransform>()->ScreenRect();
    int seen = 0;
    for (const char* name : {"Cam_Canal", "Cam_NearBank", "Cam_Bridge"}) {
        host::Node* node = h.engine.FindAny(name);
        ASSERT_NE(node, nullptr) << name;
        // One view at a time is switched on and given a frame before it is measured, then switched
        // off again so that the next is measured alone.
        node->SetActive(true);
        h.engine.Frame();
        const host::Camera* cam = node->Get<host::Camera>();
        for (host::Node* clue : clues) {
            const host::Vec3 p = cam->WorldToScreenPoint(clue->WorldPosition());
            // A point behind the camera can still project to plausible x and y, so depth is tested
            // first.
            if (p.z <= 0 || !cam->ContainsScreenPoint({p.x, p.y})) continue;  // out of the view
            ++seen;
            EXPECT_GT(p.y, strip.max.y) << name << " hides " << clue->name << " under the strip";
            EXPECT_FALSE(back.Contains({p.x, p.y}))
                << name << " hides " << clue->name << " under the back button";
        }
        node->SetActive(false);
    }
    // Counts over all three views together; if each clue had been skipped, the checks above would
    // have proved nothing.
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, BottomDeck,
                         ::testing::Values(ShapeCase{1080, 1920}, ShapeCase{1080, 2400},
                                           ShapeCase{1440, 1920}, ShapeCase{720, 1280}));

TEST_F(SceneFixture, ButtonsKeepInsideTheSafeAreaThatTheDeviceReports) {
    h.platform.screenWidth = 1080;
    h.platform.screenHeight = 2400;
    h.platform.safeInsets = {30, 90, 30, 140};
    LoadMainScene();
    // The insets run left, bottom, right, top: 1080 - 30 gives the right edge 1050, and 2400 - 140
    // the top edge 2260.
    const host::Rect safe{{30, 90}, {1050, 2260}};
    for (const char* name : {"ItemListBtn (0)", "ItemListBtn (4)", "BackButton", "LeftButton",
                             "RightButton", "HomeButton", "BGMButton", "HintButtonClick"}) {
        const host::Rect r = h.engine.FindAny(name)->Get<host::RectTransform>()->ScreenRect();
        EXPECT_TRUE(safe.Contains(r.min) && safe.Contains(r.max)) << name;
    }
    // The strip camera follows its buttons into the safe area.
    const host::Vec4 strip = h.engine.FindAny("itemCamera")->Get<host::Camera>()->PixelRect();
    const host::Rect slot0 =
        h.engine.FindAny("ItemListBtn (0)")->Get<host::RectTransform>()->ScreenRect();
    EXPECT_NEAR(strip.x, slot0.min.x, 0.5f);
    EXPECT_NEAR(strip.y, slot0.min.y, 0.5f);
}
