/*
 * Reads the command line from left to right in one pass, writing straight into the caller's
 * options. Names are compared exactly, values are taken from the following argument, and numbers
 * go through strict converters. The first bad argument ends the pass, so options set before it
 * stay changed; when an option is repeated, the last one wins.
 */
#include "desktop/Options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/Engine.h"

namespace {

// Accepts the text only when all of it is one number: "12x" leaves end at the x and fails, and an
// empty string fails on its first character. On failure out keeps its old value.
bool ToInt(const char* s, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an older ERANGE would
    // reject a good number.
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Unlike ToInt, this writes out even when it returns false, and it has no range check of its own.
bool ToDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return *s && !*end;
}

// Above this a simulated second costs more frames than a script run can afford.
constexpr int kMaxFps = 1000;

}  // namespace

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like, even one that starts with dashes.
        // Advancing i here keeps the loop from reading the value as an option.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-scenes") {
            o.checkScenes = true;
        } else if (a == "--audit") {
            // An audit implies a headless run, so the caller need not pass both.
            o.headless = o.audit = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--lang") {
            if (!value(v)) return false;
            o.lang = v;
            if (o.lang != "en" && o.lang != "ja") {
                error = "--lang takes en or ja";
                return false;
            }
        } else if (a == "--script") {
            if (!value(v)) return false;
            o.script = v;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (a == "--contact-sheets") {
            if (!value(v)) return false;
            o.contactSheets = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--camera") {
            if (!value(v)) return false;
            o.shotCamera = v;
        } else if (a == "--fps" || a == "--width" || a == "--height" || a == "--quality") {
            int n;
            // The comparison counts as 1 for --quality, which moves its limit to -1 and lets 0
            // through; the other three need at least 1. The order matters: n is unset until ToInt
            // succeeds.
            if (!value(v) || !ToInt(v, n) || n <= 0 - (a == "--quality")) {
                error = a + " needs a positive whole number";
                return false;
            }
            if (a == "--fps" && n > kMaxFps) {
                error = "--fps takes 1 to " + std::to_string(kMaxFps);
                return false;
            }
            if (a == "--fps") o.fps = n;
            if (a == "--width") o.width = n;
            if (a == "--height") o.height = n;
            if (a == "--quality") o.quality = n;
        } else if (a == "--after") {
            if (!value(v) || !ToDouble(v, o.after) || !host::Engine::IsSimulatedSpan(o.after)) {
                error = "--after takes 0 to 86400 seconds (one simulated day)";
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}
