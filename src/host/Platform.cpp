/*
 * Hands out the current platform through a plain pointer set from outside, with a shared headless
 * one behind it, and derives the default data folder from the environment.
 */
#include "host/Platform.h"

#include <cstdlib>

namespace host {

namespace {
HeadlessPlatform& FallbackPlatform() {
    static HeadlessPlatform fallback;
    return fallback;
}
Platform* currentPlatform = nullptr;
}  // namespace

Platform& Platform::Current() {
    return currentPlatform ? *currentPlatform : FallbackPlatform();
}

void Platform::SetCurrent(Platform* platform) {
    currentPlatform = platform;
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset, here and for HOME below.
    if (xdg && *xdg) return std::string(xdg) + "/escaperoom";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/escaperoom";
}

std::string HeadlessPlatform::PersistentDataPath() const {
    return dataPath.empty() ? DefaultDataPath() : dataPath;
}

}  // namespace host
