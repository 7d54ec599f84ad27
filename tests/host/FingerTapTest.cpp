// The finger-honest tap: where a finger can tap a node, and why it cannot.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/Camera.h"
#include "host/Driver.h"
#include "host/FingerTap.h"
#include "host/HeadlessHost.h"
#include "host/Physics.h"
#include "host/SceneLoader.h"
#include "host/WorldTap.h"

using namespace host;

namespace {

struct Finger : ::testing::Test {
    HeadlessHost h;
    std::ostringstream out, err;
    Driver driver{h.engine, out, err};
    void SetUp() override {
        SceneLoader loader;
        std::vector<std::unique_ptr<Node>> roots;
        ASSERT_TRUE(loader.LoadFile(
            std::string(ESCAPEROOM_ASSETS) + "/../tests/host/fixtures/FingerFixture.json", roots))
            << loader.ErrorText();
        for (auto& root : roots) h.engine.AddRoot(std::move(root));
        h.engine.Frame();
    }
    std::string Why(const std::string& name) {
        std::string why;
        EXPECT_FALSE(FingerTap(h.engine).Aim(*h.engine.Find(name), why)) << name;
        return why;
    }
};

}  // namespace

TEST_F(Finger, AimsWhereTheNodeIsInFrontAndTheTapRayMeetsItFirst) {
    for (const char* name : {"Plate", "Trigger"}) {
        std::string why;
        auto p = FingerTap(h.engine).Aim(*h.engine.Find(name), why);
        ASSERT_TRUE(p) << why;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(h.engine, h.engine.ShownCameras()[0]->ScreenPointToRay(*p),
                                     hit, 1000, ~0));
        EXPECT_EQ(hit.node->name, name);
    }
    const FingerSurvey plate = FingerTap(h.engine).Survey(*h.engine.Find("Plate"));
    EXPECT_NEAR(plate.hitSize.x, 200, 12);  // 0.6 m at 5 m with a 60 degree view: 333 px/m
    EXPECT_FLOAT_EQ(plate.VisibleShare(), 1);
}

TEST_F(Finger, SaysWhyANodeCannotBeTapped) {
    EXPECT_EQ(Why("Hidden"), "\"Hidden\" is covered by Wall");  // drawn, without a collider
    EXPECT_EQ(Why("UnderPanel"), "\"UnderPanel\" is covered by Panel");
    EXPECT_EQ(Why("Behind"), "\"Behind\" is not visible");
    EXPECT_EQ(Why("Tiny").rfind("\"Tiny\" is smaller than a finger", 0), 0u) << Why("Tiny");
}

TEST_F(Finger, TheDriverTapsHonestlyAndKeepsTheColliderCentreTapApart) {
    std::istringstream honest("tap Hidden\n");
    EXPECT_FALSE(driver.Run(honest));
    EXPECT_NE(err.str().find("cannot tap: \"Hidden\" is covered by Wall"), std::string::npos)
        << err.str();
    std::istringstream centre("tap-collider Hidden\n");
    EXPECT_TRUE(driver.Run(centre)) << err.str();
}

TEST_F(Finger, CastsTheShownCamerasOwnTapRay) {
    Camera& cam = *h.engine.ShownCameras()[0];
    EXPECT_EQ(Why("Sign"), "\"Sign\" is covered by Glass");
    cam.cullingMask &= ~(1 << 8);  // a view that neither draws nor taps the glass's layer
    std::string why;
    auto p = FingerTap(h.engine).Aim(*h.engine.Find("Sign"), why);
    ASSERT_TRUE(p) << why;
    Ray ray;
    RaycastHit hit;
    EXPECT_EQ(WorldTap::Cast(cam, *p, ray, hit), h.engine.Find("Sign"));
    cam.farClipPlane = 4;  // the plate stands 5 m away
    EXPECT_EQ(Why("Plate"), "\"Plate\" is not visible");
}

TEST_F(Finger, MeasuresAMarkInTheViewThatShowsIt) {
    const struct {
        std::vector<const char*> parts;
        float size;  // reference pixels; 0: no view shows it
    } cases[] = {
        // About 333 px per metre at 5 m, and a little more off the axis, where the box's depth
        // shows too.
        {{"Plate"}, 205},          // 0.6 m square
        {{"Sign"}, 148},           // 0.4 m tall; the glass has a collider but draws nothing
        {{"Tiny"}, 17},            // small, and still measured as it is
        {{"Plate", "Tiny"}, 205},  // one mark in two parts: their joint box, 0.6 m wide
        {{"Hidden"}, 0},           // behind a drawn wall
        {{"UnderPanel"}, 0},       // under the interface
        {{"Behind"}, 0},           // behind the camera
        {{"Plate", "Behind"}, 0},  // a mark is seen whole or not at all
    };
    for (const auto& c : cases) {
        std::vector<const Node*> parts;
        for (const char* name : c.parts) parts.push_back(h.engine.Find(name));
        const MarkSighting seen = FingerTap(h.engine).Look(parts);
        EXPECT_NEAR(seen.size, c.size, 4) << c.parts[0] << " (" << c.parts.size() << " parts)";
        EXPECT_EQ(seen.camera != nullptr, c.size > 0) << c.parts[0];
    }
}

// A finger keeps its size in layout units on every shape, so the measure must too: one scale for
// both axes (a square plate stays square at 9:20 and 3:4) and the layout's scale on a small phone.
TEST_F(Finger, MeasuresInLayoutUnitsOnEveryPhoneShape) {
    auto plateAt = [&](int width, int height) {
        h.platform.screenWidth = width;
        h.platform.screenHeight = height;
        h.engine.Frame();
        return FingerTap(h.engine).Survey(*h.engine.Find("Plate")).hitSize;
    };
    const Vec2 reference = plateAt(1080, 1920);
    EXPECT_NEAR(plateAt(720, 1280).x, reference.x, 6);
    for (const auto& [width, height] : {std::pair{1080, 2400}, std::pair{1440, 1920}}) {
        const Vec2 size = plateAt(width, height);
        EXPECT_NEAR(size.x / size.y, reference.x / reference.y, 0.05f) << width << "x" << height;
    }
}
