#include <iostream>

#include "desktop/Headless.h"
#include "desktop/Options.h"
#ifdef ESCAPEROOM_DESKTOP
#include "desktop/Desktop.h"
#endif

int main(int argc, char** argv) {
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
