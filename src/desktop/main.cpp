#include <malloc.h>

#include <iostream>

#include "desktop/Headless.h"
#include "desktop/Options.h"
#ifdef ESCAPEROOM_DESKTOP
#include "desktop/Desktop.h"
#endif

namespace {

// The software rasteriser allocates and frees its large per-frame buffers every frame; left to
// the defaults each one is mapped and unmapped anew (thousands of page faults a frame). Keep
// them in the heap and keep freed memory in the process instead.
void KeepFrameMemory() {
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    KeepFrameMemory();
    AppOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::cerr << "escaperoom: " << error << "\n";
        return 2;
    }
    if (options.checkScenes) return CheckScenes();
    if (options.headless) return RunHeadless(options);
#ifdef ESCAPEROOM_DESKTOP
    return RunDesktop(options);
#else
    std::cerr << "escaperoom: this build has no window; use --headless\n";
    return 2;
#endif
}
