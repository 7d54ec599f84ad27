// The yard's letter box draws its dials' letters as texts of the interface over the world: on
// every phone shape each letter has to stand on its own dial face in the box's close-up.
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "host/Camera.h"
#include "host/Engine.h"
#include "host/Node.h"
#include "host/UI.h"

namespace {

struct ShapeCase {
    int width, height;
};

class LetterBox : public SceneFixture, public ::testing::WithParamInterface<ShapeCase> {};

}  // namespace

TEST_P(LetterBox, EachLetterStandsOnItsDialFace) {
    h.platform.screenWidth = GetParam().width;
    h.platform.screenHeight = GetParam().height;
    LoadMainScene();
    host::Node* view = h.engine.FindAny("Cam_CIBox");
    ASSERT_NE(view, nullptr);
    view->SetActive(true);
    h.engine.Frame();
    const host::Camera* cam = view->Get<host::Camera>();
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        host::Node* face = h.engine.FindAny("Letter" + n + "Face");
        host::Node* text = h.engine.FindAny("Letter" + n + "Text");
        ASSERT_TRUE(face && text) << n;
        const host::Vec3 p = cam->WorldToScreenPoint(face->WorldPosition());
        const host::Rect r = text->Get<host::RectTransform>()->ScreenRect();
        // About a fifth of a face's width off its centre still reads as on the face.
        const float slack = 0.025f * GetParam().width;
        EXPECT_NEAR(r.Center().x, p.x, slack) << "letter " << n;
        EXPECT_NEAR(r.Center().y, p.y, slack) << "letter " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LetterBox,
                         ::testing::Values(ShapeCase{1080, 1920}, ShapeCase{1080, 2400},
                                           ShapeCase{1440, 1920}, ShapeCase{720, 1280}));
