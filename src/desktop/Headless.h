#pragma once
#include "desktop/Options.h"

// escaperoom --headless: runs the game without a window and executes the script.
int RunHeadless(const AppOptions& options);
// escaperoom --check-scenes: validates every scene file; non-zero on any fault.
int CheckScenes();
