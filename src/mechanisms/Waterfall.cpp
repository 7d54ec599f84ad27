/*
 * Keeps four drops falling through one endless sequence begun in Start. Grow activates a drop, the
 * end of its fall deactivates it, and Reset shrinks it and lifts it for the next round. Waits and
 * tween lengths depend on each other, so check a changed duration against the whole 8.5 s cycle.
 */
#include "mechanisms/Waterfall.h"

#include "host/ComponentRegistry.h"
#include "host/Node.h"
#include "host/Tween.h"

HOST_REGISTER_COMPONENT(Waterfall);

using host::Wait;

namespace {
constexpr int kY = 1;
constexpr float kFallEnd = 0.024f;
constexpr float kHighStart = 0.895f;
constexpr float kLowStart = 0.872f;
}  // namespace

void Waterfall::Describe(host::Fields& f) {
    f("bubbles", bubbles);
    f("scale", scale);
}

void Waterfall::Start() {
    scale.resize(2);
    scale[0] = host::Vec3(0);
    scale[1] = host::Vec3(0.01f);
    StartSequence("Water", Water());
}

host::Sequence Waterfall::Water() {
    co_await Wait(1);
    for (;;) {
        for (size_t i = 0; i < 4; ++i) {
            Grow(i);
            // Growing takes 0.5 s, so a drop still swells during the first 0.2 s of its fall.
            co_await Wait(0.3);
            Fall(i);
            // Drop 1 falls twice per cycle: its first fall starts 1.6 s into the loop and ends at
            // 3.6 s, so this reset at 4.2 s finds it already hidden.
            if (i == 3) Reset(1, kHighStart);
            co_await Wait(1);
        }
        Grow(1);
        co_await Wait(0.3);
        Fall(1);
        co_await Wait(2);
        Reset(0, kHighStart);
        Reset(1, kHighStart);
        Reset(2, kLowStart);
        Reset(3, kLowStart);
        co_await Wait(1);
    }
}

host::Node* Waterfall::Drop(size_t i) const {
    return i < bubbles.size() ? bubbles[i] : nullptr;
}

void Waterfall::Grow(size_t i) {
    host::Node* drop = Drop(i);
    if (!drop) return;
    drop->SetActive(true);
    host::Tweens::LocalScale(drop, scale[1], 0.5);
}

void Waterfall::Fall(size_t i) {
    host::Node* drop = Drop(i);
    if (!drop) return;
    host::Tweens::LocalMoveAxis(drop, kY, kFallEnd, 2)
        .SetEase(host::Ease::Linear)
        .OnComplete([drop] { drop->SetActive(false); });
}

void Waterfall::Reset(size_t i, float height) {
    host::Node* drop = Drop(i);
    if (!drop) return;
    drop->SetLocalScale(scale[0]);
    host::Tweens::LocalMoveAxis(drop, kY, height, 0.01);
}
