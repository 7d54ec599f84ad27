// What covers the screen takes the tap: under every surface that lies over the world, a tap at a
// point where the world would react (the tongs in the hearth's side view, the first door in the
// main view) changes no record field and opens no view.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "host/Camera.h"
#include "host/Physics.h"
#include "host/UI.h"
#include "ui/Toast.h"

namespace {

using host::Vec2;

struct Cover {
    const char* name;
    const char* target;   // "Tongs" (hearth's side view) or "Door1" (main view)
    const char* prepare;  // record fields set before the scene starts
    const char* cover;    // what puts the surface over the world
    bool covers = true;   // false: the control row, nothing covers the world
    void (*fixture)(host::Engine&, Vec2) = nullptr;  // a surface the scene does not bring
    const char* entry = "1";  // seconds from Continue on the title to the cover
};

void PrintTo(const Cover& c, std::ostream* os) {
    *os << c.name;
}

// A greyed-out turn arrow laid over the target point.
void GreyArrowOver(host::Engine& engine, Vec2 layoutPoint) {
    host::Node* arrow = engine.Find("RightButton");
    ASSERT_NE(arrow, nullptr);
    ASSERT_FALSE(arrow->Get<host::Button>()->IsInteractable()) << "close-ups grey the turn arrows";
    auto* rect = arrow->Get<host::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = layoutPoint;
}

// A line of the item toast shown over the target point: it only shows, the tap goes through.
void ToastOver(host::Engine& engine, Vec2 layoutPoint) {
    host::Node* node = engine.Find("Toast");
    Toast* toast = node ? node->Get<Toast>() : nullptr;
    ASSERT_NE(toast, nullptr);
    toast->Show("Got: Tongs", 0);
    auto* rect = toast->banner->Get<host::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = layoutPoint;
    ASSERT_TRUE(toast->banner->ActiveInHierarchy());
}

class InputFocus : public SceneFixture, public ::testing::WithParamInterface<Cover> {
  protected:
    // The screen point where the node's collider centre shows, in reference layout units, through
    // the top shown camera that draws it (whatever UI lies over it).
    Vec2 PointOf(const char* name) {
        host::Node* node = h.engine.Find(name);
        EXPECT_NE(node, nullptr) << name;
        if (!node) return {};
        const host::Vec3 centre = node->Get<host::Collider>()->WorldCenter();
        for (host::Camera* cam : h.engine.ShownCameras())
            if (cam->Draws(node->layer)) {
                const host::Vec3 p = cam->WorldToScreenPoint(centre);
                return {p.x * 1080.0f / h.platform.screenWidth,
                        p.y * 1920.0f / h.platform.screenHeight};
            }
        ADD_FAILURE() << "no camera draws " << name;
        return {};
    }
};

TEST_P(InputFocus, ATapUnderACoveringSurfaceChangesNothingAndOpensNoView) {
    const Cover& c = GetParam();
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("TitleScene", &error)) << error;
    Run(std::string(c.prepare) + "advance 1\npress LoadGame\nadvance " + c.entry + "\n");
    Vec2 point = PointOf("Door1");
    if (std::string(c.target) == "Tongs") {
        Run("tap Hearth\nadvance 0.2\ntap Trig_HearthSide\nadvance 0.2\n");
        ASSERT_EQ(Run("print cameras\n"), "cameras=itemCamera,Cam_HearthSide\n");
        point = PointOf("Tongs");
    }
    Run(c.cover);
    if (c.fixture) c.fixture(h.engine, point);
    const SaveData before = SaveData::Instance();
    const std::string cameras = Run("print cameras\n");

    std::ostringstream tap;
    tap << "tap-at " << point.x << " " << point.y << "\nadvance 0.05\n";
    Run(tap.str());
    if (!c.covers) {
        EXPECT_TRUE(!(SaveData::Instance() == before) || Run("print cameras\n") != cameras)
            << "the control tap should reach the world";
        return;
    }
    EXPECT_TRUE(SaveData::Instance() == before) << "a record field changed";
    EXPECT_EQ(Run("print cameras\n"), cameras) << "a view opened";
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, InputFocus,
    ::testing::Values(Cover{"NothingCovers", "Tongs", "", "", false},
                      Cover{"NothingCoversTheDoor", "Door1", "", "", false},
                      Cover{"FadeOut", "Tongs", "", "press HomeButton\nadvance 0.05\n"},
                      Cover{"FadeIn", "Door1", "",
                            "press HomeButton\nadvance 1.5\npress LoadGame\nadvance 0.3\n"},
                      Cover{"QuitDialog", "Tongs", "", "key back\nadvance 0.1\n"},
                      Cover{"HintAdDialog", "Tongs", "", "press HintButtonClick\nadvance 0.1\n"},
                      Cover{"HintViewer", "Tongs", "set H_Tongs true\n",
                            "press HintButtonClick\nadvance 0.1\n"},
                      Cover{"AnswerAdDialog", "Tongs", "set H_Tongs true\n",
                            "press AnswerButtonClick\nadvance 0.1\n"},
                      Cover{"AnswerViewer", "Tongs", "set H_Tongs true\nset A_Tongs true\n",
                            "press AnswerButtonClick\nadvance 0.1\n"},
                      Cover{"ItemCloseUp", "Tongs", "set item_WornKey true\nset C_WornKey true\n",
                            "press ItemListBtn (0)\npress ItemListBtn (0)\nadvance 0.1\n"},
                      Cover{"GreyedOutButton", "Tongs", "", "", true, GreyArrowOver},
                      Cover{"ItemToast", "Door1", "", "", false, ToastOver}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
