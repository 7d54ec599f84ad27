/*
 * Checks the components that react when a close-up camera is shown or hidden, and the one that
 * fits a camera's field of view to the screen. The first group runs on the exploration fixture: a
 * test opens or hides a camera, then reads the recorded sound calls, the active nodes and the
 * state of the buttons. The second group builds a bare camera on a headless engine for a given
 * screen size, runs a frame and compares the field of view with the reference layout's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exploration/CameraAsp.h"
#include "exploration/CameraDisable.h"
#include "exploration/ExplorationFixture.h"
#include "exploration/ItemZoomCamera.h"
#include "exploration/RaftCameraDisable.h"
#include "exploration/WaterCamera.h"
#include "mechanisms/Raft.h"

namespace {

using CameraToggles = ExplorationFixture;

// The sound count tells an accepted call from a refused one. The repeated Zoom of the first
// close-up and the Zoom of the second add nothing, so it stays at 1 until Zoom2 makes it 2. Zoom2
// opens the second close-up without closing the first, so both are active at the end.
TEST_F(CameraToggles, ZoomWhileAnotherCloseUpHidesTheMainViewDoesNothingButZoom2Opens) {
    ZoomCameraObj* first = nullptr;
    ZoomCameraObj* second = nullptr;
    FirstTier("Cam_A", &first);
    FirstTier("Cam_B", &second);
    h.engine.Frame();
    first->Zoom();
    first->Zoom();
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton"), 1);
    second->Zoom();
    EXPECT_FALSE(second->subcamera->ActiveSelf());
    second->Zoom2();
    EXPECT_TRUE(second->subcamera->ActiveSelf());
    EXPECT_TRUE(first->subcamera->ActiveSelf());
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton"), 2);
    EXPECT_FALSE(left->interactable);
    EXPECT_FALSE(right->interactable);
    EXPECT_TRUE(back->interactable);
}

TEST_F(CameraToggles, LeavingTheWaterCloseUpStopsItsLoopAndOpeningItAgainStartsOne) {
    host::Node* canal = CloseUpCamera("Cam_Canal");
    // Hidden before WaterCamera is added, so that both showings of the component happen inside the
    // loop and the calls pair up as two complete visits.
    canal->SetActive(false);
    canal->Add<WaterCamera>();
    for (int visit = 0; visit < 2; ++visit) {
        canal->SetActive(true);
        canal->SetActive(false);
    }
    std::vector<std::string> kinds;
    for (const auto& c : h.sound.calls) {
        if (c.path != WaterCamera::kRipple) continue;
        kinds.push_back(c.kind);
        // Volume, pitch and looping are checked on the starting calls only; a stop is recorded by
        // its kind.
        if (c.kind == "se") {
            EXPECT_TRUE(c.loop);
            EXPECT_FLOAT_EQ(c.volumeRate, 0.2f);
            EXPECT_FLOAT_EQ(c.pitch, 1);
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"se", "se-stop", "se", "se-stop"}));
}

TEST_F(CameraToggles, CameraDisableHidesThenShowsWhenItsCloseUpCloses) {
    host::Node* cam = CloseUpCamera("Cam_X");
    host::Node* both = Make("Both");
    host::Node* shown = Make("Shown");
    shown->SetActive(false);
    auto* toggle = cam->Add<CameraDisable>();
    // One node is in both lists on purpose: it ends up active only if the disable list is applied
    // before the enable list. The reverse order would leave it hidden.
    toggle->disable = {both};
    toggle->enable = {shown, both};
    cam->SetActive(false);
    EXPECT_TRUE(both->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());
}

TEST_F(CameraToggles, LeavingTheRaftPutsItBackAtTheSlipAndItsLightOut) {
    host::Node* raft = Make("PutRaft");
    raft->SetLocalPosition({0, -0.28f, -5.6f});
    raft->Add<Raft>();
    // Moved away after the component was added, so a raft that is never put back fails the
    // position check below.
    raft->SetLocalPosition({0, -0.28f, -13});
    host::Node* light = Make("TunnelLight");
    host::Node* cam = CloseUpCamera("Cam_Raft", raft);
    auto* toggle = cam->Add<RaftCameraDisable>();
    toggle->raft = raft;
    toggle->pointLight = light;
    cam->SetActive(false);
    ExpectVec(raft->LocalPosition(), {0, -0.28f, -5.6f});
    EXPECT_FALSE(light->ActiveSelf());
}

TEST_F(CameraToggles, ClosingTheItemCloseUpLeavesNoSlotSelectedAndTheButtonsShown) {
    host::Node* zoomCam = CloseUpCamera("itemZoomCamera");
    auto* closer = Make("ItemZoom")->Add<ItemZoomCamera>();
    closer->itemZoomCamera = zoomCam;
    closer->underButtonPanelB = Make("underButtonPanelB")->Add<host::Image>();
    closer->itemText = Make("itemText")->Add<host::Text>();
    closer->itemText->SetText("Tongs");
    // The test does not assign backButton; the check after this frame shows that the component has
    // taken the fixture's Back node by itself.
    h.engine.Frame();
    ASSERT_EQ(closer->backButton, &back->N());
    for (host::Button* b : {back, left, right}) b->N().SetActive(false);
    // Two slots are selected, so clearing just one of them would not pass.
    items->itemListBtn = {false, false, true, false, true};
    closer->Back2();
    EXPECT_EQ(items->itemListBtn, std::vector<bool>(5, false));
    EXPECT_FALSE(zoomCam->ActiveSelf());
    for (host::Button* b : {back, left, right}) EXPECT_TRUE(b->N().ActiveSelf());
    EXPECT_EQ(closer->underButtonPanelB->color, host::Color(1, 1, 1, 0.3137f));
    EXPECT_EQ(closer->itemText->text, "");
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/PButton"});
}

// The aspect-fit camera on screens of several shapes.
class AspectFit : public ::testing::Test {
  protected:
    host::HeadlessHost h;
    host::Camera* camera = nullptr;
    CameraAsp* fit = nullptr;

    // Each call adds another camera to the same engine and points camera and fit at the newest.
    // Cameras of earlier calls stay in the engine but are no longer read.
    void Build(int width, int height) {
        h.platform.screenWidth = width;
        h.platform.screenHeight = height;
        host::Node* n = h.engine.CreateNode("Cam");
        camera = n->Add<host::Camera>();
        fit = n->Add<CameraAsp>();
        fit->_camera = camera;
    }
};

TEST_F(AspectFit, VerticalFieldOfViewKeepsTheLayoutsHorizontalOneAndNeverCropsAWideScreen) {
    struct Case {
        int width, height;
        // Expected vertical angle. At 9:16 a vertical 100 degrees spans 2 * atan(tan(50) * 0.5625)
        // = 67.67 across. At 1080 x 2400 the aspect is 0.45, and keeping 67.67 across needs 2 *
        // atan(0.6704 / 0.45) = 112.25. 1440 x 1920 is wider than the reference, so the vertical
        // 100 stays.
        float fov;
    } cases[] = {{1080, 1920, 100}, {1080, 2400, 112.25f}, {1440, 1920, 100}, {540, 960, 100}};
    EXPECT_NEAR(CameraAsp::CalcHorizontalFOV(100, 9.0f / 16.0f), 67.67f, 0.01f);
    for (const Case& c : cases) {
        Build(c.width, c.height);
        h.engine.Frame();
        EXPECT_NEAR(camera->fieldOfView, c.fov, 0.01f) << c.width << "x" << c.height;
    }
    EXPECT_FLOAT_EQ(CameraAsp::CalcAspect(1080, 1920), 0.5625f);
}

// A world camera draws above the 400-unit deck of the item strip: a taller screen gives the view
// more height at the reference's width of view, a wider one more width at the reference's height.
TEST_F(AspectFit, AViewAboveTheDeckShowsAtLeastWhatTheReferenceShowsOnEveryShape) {
    auto fovAt = [&](int width, int height) {
        Build(width, height);
        // The deck's share of the screen height, with the layout scaled to fit. 1080 x 1920 gives
        // 400 / 1920 = 0.208 and 1080 x 2400 gives 400 / 2400 = 0.167, the scale being 1 in both.
        const float deck = 400.0f * std::min(width / 1080.0f, height / 1920.0f) / height;
        camera->rect = {0, deck, 1, 1 - deck};
        h.engine.Frame();
        return camera->fieldOfView;
    };
    const float reference = fovAt(1080, 1920);
    // The view keeps 1520 of 1920 units of height, so the angle shrinks by its tangent: 2 *
    // atan(tan(50) * 1520 / 1920) = 86.67.
    EXPECT_NEAR(reference, 86.67f, 0.01f);
    EXPECT_NEAR(fovAt(1440, 1920), reference, 0.01f) << "3:4 keeps the reference's height";
    EXPECT_NEAR(fovAt(720, 1280), reference, 0.01f);
    const float tall = fovAt(1080, 2400);
    // The view above the deck is 2400 - 400 = 2000 high, hence the aspect. The horizontal angle
    // must equal that of the full reference screen.
    EXPECT_NEAR(CameraAsp::CalcHorizontalFOV(tall, 1080.0f / 2000.0f), 67.67f, 0.01f)
        << "9:20 keeps the reference's width";
}

// A disabled fit still writes the field of view every frame, but without adapting it: 80 stays 80
// on a screen where the enabled fit turned 100 into 112.25. A value set from outside therefore
// lasts only until the next frame.
TEST_F(AspectFit, DisabledFitPutsAChangedFieldOfViewBackInTheNextFrame) {
    Build(1080, 2400);
    fit->_isDisable = true;
    fit->_baseFieldOfView = 80;
    h.engine.Frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
    camera->fieldOfView = 45;
    h.engine.Frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}

TEST_F(AspectFit, WithoutACameraNothingHappens) {
    Build(1080, 2400);
    fit->_camera = nullptr;
    h.engine.Frame();
    // The value the camera has when no fit writes to it.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

}  // namespace
