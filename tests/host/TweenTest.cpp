/*
 * Checks easing curves at known points, then plays tweens on a node and reads its state at chosen
 * times. The fixture uses steps of 0.1 s, so a one-second tween takes ten frames. Besides values,
 * the tests check that finished or orphaned tweens leave the engine's list and when completion
 * callbacks run.
 */
#include <gtest/gtest.h>

#include "host/HeadlessHost.h"
#include "host/Tween.h"
#include "host/UI.h"

using namespace host;

// OutQuad is 1 - (1 - t)², so 0.25 gives 1 - 0.5625 = 0.4375. InOutSine is (1 - cos(πt)) / 2,
// about 0.146 at 0.25. The loop also checks that each curve starts at 0 and ends at 1.
TEST(Eases, ValuesAtKnownPoints) {
    struct Row {
        Ease ease;
        float t, expected;
    } rows[] = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},      {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.75f, 0.8535534f},
    };
    for (auto& r : rows) {
        EXPECT_NEAR(ApplyEase(r.ease, r.t), r.expected, 1e-5) << static_cast<int>(r.ease);
        EXPECT_NEAR(ApplyEase(r.ease, 0), 0, 1e-6);
        EXPECT_NEAR(ApplyEase(r.ease, 1), 1, 1e-6);
    }
}

namespace {
// A fixture named Tweens would hide host's Tweens inside the test bodies.
struct Tweens_ : ::testing::Test {
    HeadlessHost h;
    Node* n = nullptr;
    void SetUp() override {
        h.engine.SetFrameTime(0.1);
        n = h.engine.CreateNode("N");
    }
};
}  // namespace

TEST_F(Tweens_, MoveReachesEndExactlyAtDurationAndCompletesOnce) {
    int done = 0;
    Tweens::LocalMove(n, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    h.engine.Advance(0.5);
    EXPECT_NEAR(n->LocalPosition().x, 5, 1e-4);
    h.engine.Advance(0.5);
    EXPECT_NEAR(n->LocalPosition().x, 10, 1e-5);
    EXPECT_EQ(done, 1);
    // The extra second would expose a tween that stayed in the list and completed again.
    h.engine.Advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(h.engine.Tweens().Count(), 0u);
}

TEST_F(Tweens_, YoyoOfTwoGoesOutAndBack) {
    // Each loop is one leg of 1 s: y climbs to 4, is back at 2 after 1.5 s and ends at 0.
    Tweens::LocalMoveAxis(n, 1, 4, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    h.engine.Advance(1);
    EXPECT_NEAR(n->LocalPosition().y, 4, 1e-4);
    h.engine.Advance(0.5);
    EXPECT_NEAR(n->LocalPosition().y, 2, 1e-4);
    h.engine.Advance(0.5);
    EXPECT_NEAR(n->LocalPosition().y, 0, 1e-4);
    EXPECT_EQ(h.engine.Tweens().Count(), 0u);
}

TEST_F(Tweens_, EndlessRestartStartsEachPlayFromTheStart) {
    bool completed = false;
    Tweens::LocalMoveAxis(n, 0, 1, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
        completed = true;
    });
    // Two whole plays and 0.3 s of the third, so x is 0.3 rather than 2.3.
    h.engine.Advance(2.3);
    EXPECT_NEAR(n->LocalPosition().x, 0.3f, 1e-3);
    h.engine.Advance(10);
    EXPECT_FALSE(completed);
    EXPECT_EQ(h.engine.Tweens().Count(), 1u);
}

TEST_F(Tweens_, FullTurnOfMinus720GoesTwiceAroundShortestGoesDirect) {
    // The speed is -360 degrees per second. Angles are read back modulo 360, so -252 appears as
    // 108 and -540 as 180.
    Tweens::LocalRotate(n, {0, -720, 0}, 2, RotateMode::FullTurn).SetEase(Ease::Linear);
    h.engine.Advance(0.5);  // -180
    EXPECT_NEAR(n->LocalEulerAngles().y, 180, 1e-2);
    h.engine.Advance(0.2);  // -252
    EXPECT_NEAR(n->LocalEulerAngles().y, 108, 1e-2);
    h.engine.Advance(0.8);  // -540: past one whole turn, half of the second
    EXPECT_NEAR(n->LocalEulerAngles().y, 180, 1e-2);
    h.engine.Advance(0.5);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(glm::abs(glm::dot(n->LocalRotation(), Quat(1, 0, 0, 0))), 1, 1e-5);

    Node* m = h.engine.CreateNode("M");
    Tweens::LocalRotate(m, {0, 90, 0}, 1).SetEase(Ease::Linear);
    h.engine.Advance(0.5);
    EXPECT_NEAR(m->LocalEulerAngles().y, 45, 1e-2);
}

TEST_F(Tweens_, DestroyedTargetKillsTheTweenSilently) {
    bool done = false;
    Tweens::LocalScale(n, {2, 2, 2}, 1).OnComplete([&] { done = true; });
    h.engine.Advance(0.3);
    h.engine.DestroyImmediate(n);
    h.engine.Advance(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(h.engine.Tweens().Count(), 0u);
}

TEST_F(Tweens_, CanvasGroupAlphaAndCompletionCallbackStartingAnotherTween) {
    auto* g = n->Add<CanvasGroup>();
    g->alpha = 0;
    Tweens::Fade(g, 1, 0.25).OnComplete([&] { Tweens::Fade(g, 0, 0.25); });
    h.engine.Advance(0.3);
    // The wide tolerance allows for the second fade, started by the callback, having already
    // lowered alpha in this frame.
    EXPECT_NEAR(g->alpha, 1, 0.35);
    h.engine.Advance(0.3);
    EXPECT_NEAR(g->alpha, 0, 1e-5);
}
