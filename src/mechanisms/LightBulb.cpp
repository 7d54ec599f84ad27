/*
 * Blinks kCode in an endless loop while the node is enabled and the bulb is set. OnEnable starts
 * the loop and OnDisable must stop it, since Hint has no end of its own.
 */
#include "mechanisms/LightBulb.h"

#include <array>

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Layers.h"
#include "host/Node.h"

HOST_REGISTER_COMPONENT(LightBulb);

using host::Wait;

namespace {
// Left, left, right, right, left, right.
constexpr std::array<size_t, 6> kCode{1, 1, 2, 2, 1, 2};
}  // namespace

void LightBulb::Describe(host::Fields& f) {
    f("bulb", bulb);
    f("cameraCollider", cameraCollider);
}

void LightBulb::Start() {
    if (SaveData::Instance().C_SetLightBulb) PutOutOfPlay(cameraCollider);
}

void LightBulb::OnEnable() {
    if (SaveData::Instance().C_SetLightBulb) StartSequence("Hint", Hint());
}

void LightBulb::OnDisable() {
    if (!SaveData::Instance().C_SetLightBulb) return;
    StopAllSequences();
    // The loop can be cut off in the middle of a signal, so the plain bulb is put back by hand.
    Show(0, true);
    Show(1, false);
    Show(2, false);
}

host::Sequence LightBulb::Hint() {
    Show(0, true);
    co_await Wait(1);
    for (;;) {
        for (size_t k = 0; k < kCode.size(); ++k) {
            Show(0, false);
            Show(kCode[k], true);
            co_await Wait(1);
            Show(kCode[k], false);
            Show(0, true);
            // Gaps within the code last 0.5 s; after the sixth signal 1 s here and 1 s below make
            // a 2 s pause that marks the restart.
            co_await Wait(k + 1 < kCode.size() ? 0.5 : 1);
        }
        co_await Wait(1);
    }
}

void LightBulb::Show(size_t i, bool shown) const {
    if (i < bulb.size() && bulb[i]) bulb[i]->SetActive(shown);
}
