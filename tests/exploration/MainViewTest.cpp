/*
 * Drives the main view through pointer releases: turning between three stands with the arrow
 * buttons and tapping nodes in the 3D view. A release with an arrow as the UI selection turns, one
 * without a selection casts a ray into the scene. SetUp lets one frame pass so that the view has
 * its starting stand before a test acts, and the results are read from the camera pose, stand
 * name, remembered node and sound calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exploration/CameraController.h"
#include "exploration/ExplorationFixture.h"
#include "exploration/ZoomCameraObj.h"

namespace {

class MainView : public ExplorationFixture {
  protected:
    host::Node* leftNode = nullptr;
    host::Node* rightNode = nullptr;

    void SetUp() override {
        ExplorationFixture::SetUp();
        leftNode = left->GetNode();
        rightNode = right->GetNode();
        h.engine.Frame();  // Start: stand "0" and the stand table
    }

    // Releases `button` and lets the glide finish.
    void Turn(host::Node* button) {
        Release(button);
        h.engine.Advance(0.2);
    }
};

// An arrow's node name and the stand expected after each press in turn.
struct TurnCase {
    const char* button;
    std::vector<std::string> stands;
};

TEST_F(MainView, ThreeTurnsEachWayPassThroughTheOtherStandsBackToStandZero) {
    // Position and Euler angles of each stand. The row index equals the stand name read as a
    // number, which the stoi lookup below relies on.
    const host::Vec3 pose[3][2] = {{{14.5f, 1.7f, -3.3f}, {0, -50, 0}},
                                   {{11.7f, 1.7f, -4.79f}, {0, 30, 0}},
                                   {{13.8f, 1.7f, 2.5f}, {0, 200, 0}}};
    // Left goes 0, 2, 1, 0 and right goes 0, 1, 2, 0, so the second case starts where the first
    // one ends.
    const TurnCase cases[] = {{"LeftButton", {"2", "1", "0"}}, {"RightButton", {"1", "2", "0"}}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_EQ(view->standName, "0");
        for (const std::string& stand : c.stands) {
            Turn(std::string(c.button) == "LeftButton" ? leftNode : rightNode);
            EXPECT_EQ(view->standName, stand);
            const int i = std::stoi(stand);
            ExpectVec(mainCam->LocalPosition(), pose[i][0]);
            ExpectEuler(mainCam, pose[i][1]);
        }
    }
    // Two arrows with three turns each make six clicks.
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton"), 6);
    EXPECT_FLOAT_EQ(EffectCalls().back().pitch, 1.3f);
}

TEST_F(MainView, TurnDuringATurnEndsAtTheLaterTarget) {
    Release(leftNode);
    // The second release comes while the first glide still runs. Left from 0 leads to 2 and left
    // again to 1, so the camera has to end at the pose of stand 1.
    h.engine.Advance(0.05);
    Release(leftNode);
    h.engine.Advance(0.3);
    EXPECT_EQ(view->standName, "1");
    ExpectVec(mainCam->LocalPosition(), {11.7f, 1.7f, -4.79f});
    ExpectEuler(mainCam, {0, 30, 0});
}

TEST_F(MainView, UnknownStandPlaysTheClickButDoesNotMove) {
    view->standName = "3";
    Turn(leftNode);
    EXPECT_EQ(view->standName, "3");
    EXPECT_EQ(Played(), std::vector<std::string>{"SE/PButton"});
    // Start leaves the camera where the fixture put it, so the origin means that no glide began.
    ExpectVec(mainCam->LocalPosition(), {0, 0, 0});
}

TEST_F(MainView, ReleaseWhileTheOverlayCanvasIsShownNeitherTurnsNorTaps) {
    host::Node* door = Target("Door1", 5);
    auto* zoom = Make("Quad", door)->Add<ZoomCameraObj>();
    zoom->subcamera = CloseUpCamera("DoorCloseUp");
    h.engine.Frame();
    overlay->SetActive(true);
    Turn(leftNode);
    Release();
    EXPECT_EQ(view->standName, "0");
    EXPECT_EQ(view->selectedNode, nullptr);
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(zoom->subcamera->ActiveSelf());
}

TEST_F(MainView, DoorTapOpensTheQuadCloseUpBeforeTheDoorIsOpenAndTheDoorsOwnAfter) {
    host::Node* door = Target("Door1", 5);
    auto* doorZoom = door->Add<ZoomCameraObj>();
    doorZoom->subcamera = CloseUpCamera("Canal");
    auto* quadZoom = Make("Quad", door)->Add<ZoomCameraObj>();
    quadZoom->subcamera = CloseUpCamera("LockCloseUp");
    h.engine.Frame();  // the ZoomCameraObjs hide their close-ups

    Release();
    EXPECT_EQ(view->selectedNode, door);
    EXPECT_TRUE(quadZoom->subcamera->ActiveSelf());
    EXPECT_FALSE(doorZoom->subcamera->ActiveSelf());
    EXPECT_FALSE(mainCam->ActiveSelf());
    EXPECT_EQ(Played(), (std::vector<std::string>{"SE/PButton", "SE/PButton"}));
    for (const auto& effect : EffectCalls()) {
        EXPECT_FLOAT_EQ(effect.volumeRate, 0.5f);
        EXPECT_FLOAT_EQ(effect.pitch, 0.5f);
    }

    // Puts the main view back by hand, so that the open door is the only difference for the second
    // release.
    quadZoom->subcamera->SetActive(false);
    mainCam->SetActive(true);
    Record().C_Door1 = true;
    Release();
    EXPECT_TRUE(doorZoom->subcamera->ActiveSelf());
    EXPECT_FALSE(quadZoom->subcamera->ActiveSelf());
}

TEST_F(MainView, TapOnAnyOtherNodeOnlyRemembersIt) {
    host::Node* shelf = Target("Shelf", 5);
    Release();
    EXPECT_EQ(view->selectedNode, shelf);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(mainCam->ActiveSelf());
    // On this layer the ray misses the shelf, and a miss also clears the node remembered from the
    // tap before.
    shelf->layer = host::kNoTapLayer;
    Release();
    EXPECT_EQ(view->selectedNode, nullptr);
}

}  // namespace
