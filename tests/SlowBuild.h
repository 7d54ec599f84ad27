#pragma once
// The sanitizer build and the emulated AArch64 build run every frame several times slower. They
// are there for memory faults and for the other processor's arithmetic, which the playthroughs
// and the rule tests meet; the tests of what a finger or an eye finds on the screen (the world's
// geometry, the same in every build) are checked by the normal build.
#if defined(__SANITIZE_ADDRESS__) || defined(ESCAPEROOM_EMULATED)
inline constexpr bool kSlowBuild = true;
#else
inline constexpr bool kSlowBuild = false;
#endif

// Skips a test of the screen's geometry in the slow builds.
#define SKIP_GEOMETRY_IN_SLOW_BUILDS()                                                          \
    do {                                                                                        \
        if (kSlowBuild) GTEST_SKIP() << "the screen's geometry is checked by the normal build"; \
    } while (0)
