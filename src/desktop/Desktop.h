#pragma once
#include "desktop/Options.h"

// Opens the window and runs the game until it quits.
int RunDesktop(const AppOptions& options);
