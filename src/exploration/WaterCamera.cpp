/*
 * Starts the looping ripple sound when enabled and stops it by the same path when disabled.
 */
#include "exploration/WaterCamera.h"

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/SoundManager.h"

HOST_REGISTER_COMPONENT(WaterCamera);

void WaterCamera::OnEnable() {
    host::Engine::Current().Sound().PlaySE(kRipple, 0.2f, 0, 1, true, false);
}

void WaterCamera::OnDisable() {
    host::Engine::Current().Sound().StopSE(kRipple);
}
