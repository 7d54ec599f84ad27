#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "host/Math.h"

namespace host {

class Node;
class CanvasGroup;
class Light;
class Image;

enum class Ease { OutQuad, Linear, InSine, OutSine, InOutSine, InQuad, InOutQuad };
enum class LoopType { Restart, Yoyo };
// Shortest: slerp to the target orientation. FullTurn: interpolate the Euler angles through the
// whole difference (-720 on y is two turns).
enum class RotateMode { Shortest, FullTurn };

float ApplyEase(Ease ease, float t);

// One property of one target driven from its value at start to an end value.
class Tween {
  public:
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    // count: number of plays (2 with Yoyo is out and back); -1 is endless.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count;
        loopType = type;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete = std::move(fn);
        return *this;
    }
    void Kill() { killed = true; }

    Node* target = nullptr;            // destroyed target: the tween is killed silently
    std::function<void(float)> apply;  // eased progress 0..1 of one play
    double startTime = 0;
    double duration = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    bool killed = false;

    // Applies the value at `now`; true when finished.
    bool Advance(double now);
};

class TweenManager {
  public:
    Tween& Add(Node* target, double duration, std::function<void(float)> apply);
    void Advance(double now);
    void KillTarget(Node* node);
    size_t Count() const { return tweens.size(); }
    bool IsTweening(const Node* node) const;

  private:
    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<std::unique_ptr<Tween>> added;  // created while advancing
    bool advancing = false;
};

// Tween factories on the current engine.
namespace Tweens {
Tween& LocalMove(Node* n, Vec3 to, double duration);
Tween& LocalMoveAxis(Node* n, int axis, float to, double duration);
Tween& Move(Node* n, Vec3 to, double duration);
Tween& MoveAxis(Node* n, int axis, float to, double duration);
Tween& LocalRotate(Node* n, Vec3 eulerTo, double duration, RotateMode mode = RotateMode::Shortest);
Tween& LocalRotateQuat(Node* n, Quat to, double duration);
Tween& LocalScale(Node* n, Vec3 to, double duration);
Tween& Fade(CanvasGroup* group, float alpha, double duration);
Tween& Intensity(Light* light, float intensity, double duration);
Tween& ImageAlpha(Image* image, float alpha, double duration);
}  // namespace Tweens

}  // namespace host
