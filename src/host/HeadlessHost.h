#pragma once
#include "host/AdsSdk.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "host/SoundManager.h"

namespace host {

// An engine with the headless services: what tests, the driver and CI run on.
struct HeadlessHost {
    HeadlessPlatform platform;
    RecordingSoundManager sound;
    SimulatedAdsSdk ads;
    Engine engine{Engine::Services{&sound, &ads, &platform}};

    HeadlessHost() { Platform::SetCurrent(&platform); }
    ~HeadlessHost() { Platform::SetCurrent(nullptr); }
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;
};

}  // namespace host
