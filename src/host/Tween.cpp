/*
 * Drives properties of nodes and components over time. A factory in Tweens reads the current value
 * as the start, wraps the interpolation in a lambda and hands it to TweenManager::Add, which
 * stamps the start time. TweenManager::Advance then turns the clock into eased progress for its
 * tweens, drops the finished ones and runs their callbacks. The lambdas hold raw pointers, so
 * KillTarget must run before a target is destroyed.
 */
#include "host/Tween.h"

#include <algorithm>
#include <cmath>

#include "host/Engine.h"
#include "host/Node.h"
#include "host/Renderables.h"
#include "host/UI.h"

namespace host {

float ApplyEase(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::OutQuad:
            break;
    }
    return 1 - (1 - t) * (1 - t);
}

bool Tween::Advance(double now) {
    if (killed) return true;
    // Without a duration the end value is applied at once and the tween finishes, even if endless
    // or Yoyo; this also keeps the division below from dividing by zero.
    if (duration <= 0) {
        apply(1);
        return true;
    }
    const double elapsed = std::max(0.0, now - startTime);
    // The small tolerance lets rounding in the clock still count as the end. A negative loop count
    // never finishes.
    const bool finished = loops >= 0 && elapsed >= duration * loops - 1e-9;
    long index;
    double t;
    if (finished) {
        // The end is pinned to t = 1 of the last play, because the floor below would give t = 0 of
        // a play that does not exist. A loop count of 0 is treated as one play that ends on the
        // first advance.
        index = std::max(loops, 1) - 1;
        t = 1;
    } else {
        const double plays = elapsed / duration;
        index = static_cast<long>(std::floor(plays));
        t = plays - index;
    }
    // A yoyo play with an odd index runs backwards, with the same ease in both directions.
    const bool backwards = loopType == LoopType::Yoyo && (index % 2 == 1);
    // With duration 2, two Yoyo plays and OutQuad, 3 seconds give index 1 and t = 0.5, so e = 0.75
    // and 0.25 is applied. At 4 seconds e = 1 and 0 is applied, which is the start value.
    const float e = ApplyEase(ease, static_cast<float>(t));
    apply(backwards ? 1 - e : e);
    return finished;
}

// The tween lives on the heap, so the returned reference survives growth of the lists, but not the
// tween's removal in Advance. While advancing, new tweens go to `added`, since growing `tweens`
// would invalidate the loop over it.
Tween& TweenManager::Add(Node* target, double duration, std::function<void(float)> apply) {
    auto t = std::make_unique<Tween>();
    t->target = target;
    t->duration = duration;
    t->apply = std::move(apply);
    t->startTime = Engine::HasCurrent() ? Engine::Current().Time() : 0;
    Tween& ref = *t;
    (advancing ? added : tweens).push_back(std::move(t));
    return ref;
}

void TweenManager::Advance(double now) {
    advancing = true;
    std::vector<std::function<void()>> completions;
    for (auto& t : tweens) {
        if (t->killed) continue;
        if (t->Advance(now)) {
            // The value function may have killed its own tween, in which case no completion runs.
            // The callback is moved out because the tween is erased before it is called.
            if (!t->killed && t->onComplete) completions.push_back(std::move(t->onComplete));
            t->killed = true;
        }
    }
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](auto& t) { return t->killed; }),
                 tweens.end());
    advancing = false;
    // Callbacks run after the list is cleaned and `advancing` is reset, so they can add tweens
    // directly and no longer find the finished ones.
    for (auto& fn : completions) fn();
    for (auto& t : added) tweens.push_back(std::move(t));
    added.clear();
}

// Marks without erasing, so value functions and callbacks can call it during Advance; the next
// clean-up removes the tweens.
void TweenManager::KillTarget(Node* node) {
    for (auto& t : tweens)
        if (t->target == node) t->killed = true;
    for (auto& t : added)
        if (t->target == node) t->killed = true;
}

bool TweenManager::IsTweening(const Node* node) const {
    for (auto& t : tweens)
        if (t->target == node && !t->killed) return true;
    return false;
}

namespace Tweens {

namespace {
TweenManager& M() {
    return Engine::Current().Tweens();
}
}  // namespace

Tween& LocalMove(Node* n, Vec3 to, double d) {
    const Vec3 from = n->LocalPosition();
    return M().Add(n, d, [n, from, to](float e) { n->SetLocalPosition(glm::mix(from, to, e)); });
}

// Rereads the position at each step and replaces one component, so tweens on other axes can run
// together.
Tween& LocalMoveAxis(Node* n, int axis, float to, double d) {
    const float from = n->LocalPosition()[axis];
    return M().Add(n, d, [n, axis, from, to](float e) {
        Vec3 p = n->LocalPosition();
        p[axis] = from + (to - from) * e;
        n->SetLocalPosition(p);
    });
}

Tween& Move(Node* n, Vec3 to, double d) {
    const Vec3 from = n->WorldPosition();
    return M().Add(n, d, [n, from, to](float e) { n->SetWorldPosition(glm::mix(from, to, e)); });
}

Tween& MoveAxis(Node* n, int axis, float to, double d) {
    const float from = n->WorldPosition()[axis];
    return M().Add(n, d, [n, axis, from, to](float e) {
        Vec3 p = n->WorldPosition();
        p[axis] = from + (to - from) * e;
        n->SetWorldPosition(p);
    });
}

// From 0 to -720 on one axis, FullTurn passes -360 halfway, whereas Shortest sees the same
// orientation at both ends and does not turn.
Tween& LocalRotate(Node* n, Vec3 eulerTo, double d, RotateMode mode) {
    if (mode == RotateMode::Shortest) return LocalRotateQuat(n, QuatFromEuler(eulerTo), d);
    const Vec3 from = n->LocalEulerAngles();
    return M().Add(
        n, d, [n, from, eulerTo](float e) { n->SetLocalEulerAngles(from + (eulerTo - from) * e); });
}

Tween& LocalRotateQuat(Node* n, Quat to, double d) {
    const Quat from = n->LocalRotation();
    return M().Add(n, d, [n, from, to](float e) { n->SetLocalRotation(glm::slerp(from, to, e)); });
}

Tween& LocalScale(Node* n, Vec3 to, double d) {
    const Vec3 from = n->LocalScale();
    return M().Add(n, d, [n, from, to](float e) { n->SetLocalScale(glm::mix(from, to, e)); });
}

// Registered under the group's node, so KillTarget on that node also stops the fade.
Tween& Fade(CanvasGroup* g, float alpha, double d) {
    const float from = g->alpha;
    return M().Add(g->GetNode(), d,
                   [g, from, alpha](float e) { g->alpha = from + (alpha - from) * e; });
}

Tween& Intensity(Light* l, float intensity, double d) {
    const float from = l->intensity;
    return M().Add(l->GetNode(), d,
                   [l, from, intensity](float e) { l->intensity = from + (intensity - from) * e; });
}

Tween& ImageAlpha(Image* img, float alpha, double d) {
    const float from = img->color.a;
    return M().Add(img->GetNode(), d,
                   [img, from, alpha](float e) { img->color.a = from + (alpha - from) * e; });
}

}  // namespace Tweens

}  // namespace host
