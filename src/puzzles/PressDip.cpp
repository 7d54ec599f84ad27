/*
 * Jumps a key off its resting place and tweens it back.
 */
#include "puzzles/PressDip.h"

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Node.h"
#include "host/Tween.h"

HOST_REGISTER_COMPONENT(PressDip);

namespace {
constexpr double kSpringBack = 0.25;
}  // namespace

void PressDip::Describe(host::Fields& f) {
    f("travel", travel);
    f.Method("Dip", [this] { Dip(); });
}

void PressDip::Start() {
    rest = N().LocalPosition();
}

void PressDip::Dip() {
    // Ends a running spring-back first; as the jump starts from rest, quick repeated presses do
    // not add up.
    host::Engine::Current().Tweens().KillTarget(GetNode());
    N().SetLocalPosition(rest + travel);
    host::Tweens::LocalMove(GetNode(), rest, kSpringBack);
}
