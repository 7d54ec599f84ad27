/*
 * Drives the UI with queued pointer events and checks layout, selection, clicks and which element
 * takes the pointer. The fixture builds an EventSystem and a Canvas, and tests hang buttons on
 * that canvas or on one of their own. Down and Up queue one event and run one frame, so its effect
 * can be read as soon as they return. Clicks on all buttons made by MakeButton add to one shared
 * counter.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/EventSystem.h"
#include "host/HeadlessHost.h"
#include "host/UI.h"

using namespace host;

namespace {

struct Ui : ::testing::Test {
    HeadlessHost h;
    EventSystem* es = nullptr;
    Node* canvas = nullptr;
    int clicks = 0;
    void SetUp() override {
        es = h.engine.CreateNode("EventSystem")->Add<EventSystem>();
        canvas = h.engine.CreateNode("Canvas");
        canvas->Add<Canvas>();
    }
    // A button of 200 x 100 layout units centred at (x, y) from the lower-left corner.
    Button* MakeButton(const std::string& name, Vec2 centre, Node* parent = nullptr) {
        Node* n = (parent ? parent : canvas)->AddChild(name);
        auto* rt = n->Add<RectTransform>();
        // With both anchors on the corner, the position is an offset from it and sizeDelta is the
        // full size. A button at (300, 300) covers x 200 to 400 and y 250 to 350.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = {200, 100};
        n->Add<Image>();
        auto* b = n->Add<Button>();
        Handler handler;
        // The handler keeps a pointer to the fixture, which outlives the engine it owns and thus
        // the button.
        handler.call = [this] { ++clicks; };
        b->onClick.push_back(handler);
        return b;
    }
    void Down(Vec2 p) {
        h.engine.GetInput().QueuePointerDown(p);
        h.engine.Frame();
    }
    void Up(Vec2 p) {
        h.engine.GetInput().QueuePointerUp(p);
        h.engine.Frame();
    }
};

}  // namespace

TEST_F(Ui, LayoutFollowsAnchorsPivotAndCanvasScale) {
    Node* n = canvas->AddChild("Panel");
    auto* rt = n->Add<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};  // stretched along the top
    rt->pivot = {0.5f, 1};
    // Width is the 1080 between the anchors minus 100, centred by the pivot: 50 to 1030. Height is
    // 300 hanging from the top edge: 1620 to 1920.
    rt->sizeDelta = {-100, 300};
    Rect r = rt->LayoutRect();
    EXPECT_EQ(r.min, Vec2(50, 1620));
    EXPECT_EQ(r.max, Vec2(1030, 1920));
    // Half the reference size halves the coordinates: 1030 becomes 515 and 1620 becomes 810. No
    // frame runs in between, so ScreenRect has to use the size of the moment.
    h.platform.screenWidth = 540;
    h.platform.screenHeight = 960;
    Rect s = rt->ScreenRect();
    EXPECT_NEAR(s.max.x, 515, 1e-3);
    EXPECT_NEAR(s.min.y, 810, 1e-3);
}

TEST_F(Ui, DownOverInteractableButtonSelectsItAndReleaseOverItClicks) {
    Button* b = MakeButton("NewGameButton", {300, 300});
    Down({300, 300});
    EXPECT_EQ(es->currentSelectedGameObject, b->GetNode());
    EXPECT_EQ(clicks, 0);
    // Another point than the press, but still inside the button, which is enough for a click.
    Up({310, 290});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es->currentSelectedGameObject, b->GetNode());  // stays selected after the click
    Down({900, 900});
    EXPECT_EQ(es->currentSelectedGameObject, nullptr);  // a down elsewhere clears it
    Up({300, 300});
    EXPECT_EQ(clicks, 1);  // released over the button, but pressed elsewhere
}

TEST_F(Ui, NonInteractableButtonNeverBecomesTheSelection) {
    Button* b = MakeButton("BackButton", {300, 300});
    MakeButton("Other", {600, 600});
    // Gives the system a selection to lose and accounts for the one click expected at the end.
    Down({600, 600});
    Up({600, 600});
    b->interactable = false;
    Down({300, 300});
    EXPECT_EQ(es->currentSelectedGameObject, nullptr);
    Up({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, ReleaseOffTheButtonDoesNotClick) {
    MakeButton("B", {300, 300});
    Down({300, 300});
    Up({700, 700});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Ui, TopmostElementTakesThePointerAndCanvasGroupsCanLetItThrough) {
    MakeButton("Under", {300, 300});
    Node* cover = canvas->AddChild("FadePanel");
    auto* rt = cover->Add<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // Anchors at opposite corners and no size difference make the panel cover the whole canvas.
    rt->sizeDelta = {0, 0};
    auto* img = cover->Add<Image>();
    Down({300, 300});
    Up({300, 300});
    EXPECT_EQ(clicks, 0);  // the panel drawn after the button blocks it
    img->raycastTarget = false;
    Down({300, 300});
    Up({300, 300});
    EXPECT_EQ(clicks, 1);
    // Switched back on, so that the group alone is what lets the pointer through next.
    img->raycastTarget = true;
    cover->Add<CanvasGroup>()->blocksRaycasts = false;
    Down({300, 300});
    Up({300, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Ui, HigherCanvasSortingOrderIsOnTopAndGroupAlphasMultiply) {
    Node* top = h.engine.CreateNode("Top");
    top->Add<Canvas>()->sortingOrder = 5;
    auto* g1 = top->Add<CanvasGroup>();
    g1->alpha = 0.5f;
    Button* upper = MakeButton("Upper", {300, 300}, top);
    upper->GetNode()->Add<CanvasGroup>()->alpha = 0.5f;
    MakeButton("Lower", {300, 300});
    Down({300, 300});
    EXPECT_EQ(es->currentSelectedGameObject, upper->GetNode());
    // 0.5 on the canvas times 0.5 on the button gives 0.25.
    EXPECT_NEAR(EffectiveAlpha(upper->GetNode()), 0.25f, 1e-6);
    // Switched off on the ancestor's group; the button's own flag is untouched, yet it stops being
    // interactable.
    g1->interactable = false;
    EXPECT_FALSE(upper->IsInteractable());
}
