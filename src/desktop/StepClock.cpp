/*
 * Banks real time in lag and pays it out in whole steps, carrying the remainder over.
 */
#include "desktop/StepClock.h"

#include <algorithm>

int StepClock::Steps(double elapsedSeconds) {
    lag += std::clamp(elapsedSeconds, 0.0, 0.25);
    int n = 0;
    while (lag >= step) {
        if (n == kMaxStepsPerFrame) {
            lag = 0;
            break;
        }
        lag -= step;
        ++n;
    }
    return n;
}
