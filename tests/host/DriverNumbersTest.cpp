/*
 * Checks the limits on numbers given in driver scripts and on the command line. The first tests
 * run a Driver inside the test process and count the engine's frames; the others start the program
 * itself and look at its exit status and output.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "RunProgram.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"

using namespace host;

namespace {

// Numbers that would run for minutes or never, or mean nothing, are refused at once: the run
// stops with a message and the simulated clock has not moved.
TEST(DriverNumbers, AdvanceRefusesSpansOutsideOneSimulatedDay) {
    // One day is 86400 seconds, so 86400.01 lies just past the limit. "nan" compares false with
    // everything, so a plain test for too large or too small would let it through.
    for (const char* span : {"-1", "-0.001", "inf", "-inf", "nan", "1e18", "1e7", "86400.01"}) {
        HeadlessHost h;
        std::ostringstream out, err;
        Driver driver{h.engine, out, err};
        std::istringstream script(std::string("advance ") + span + "\n");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(driver.Run(script)) << span;
        // The time limit catches a run that works through the span before it gives up.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << span;
        EXPECT_NE(err.str().find("one simulated day"), std::string::npos) << span << err.str();
        EXPECT_EQ(h.engine.FrameCount(), 0) << span;
    }
}

TEST(DriverNumbers, AdvanceTakesZeroAndOrdinarySpans) {
    HeadlessHost h;
    std::ostringstream out, err;
    Driver driver{h.engine, out, err};
    std::istringstream script("advance 0\nadvance 0.5\n");
    EXPECT_TRUE(driver.Run(script)) << err.str();
    // Zero adds no frame and half a second adds 30, at 60 frames to the simulated second.
    EXPECT_EQ(h.engine.FrameCount(), 30);
}

TEST(DriverNumbers, CommandLineRefusesRatesAndTimesOutOfRange) {
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; the longest rate does not fit
    // in 64 bits either.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--fps 0", "--fps"},
        {"--fps 1001", "--fps takes 1 to 1000"},
        {"--fps 1000000000", "--fps takes 1 to 1000"},
        {"--fps 99999999999999999999", "--fps"},
        {"--fps -5", "--fps"},
        {"--width 4294967297", "--width"},
        {"--after inf", "--after takes 0 to 86400"},
        {"--after nan", "--after takes 0 to 86400"},
        {"--after 1e18", "--after takes 0 to 86400"},
    };
    for (const auto& c : cases) {
        int status = 0;
        const std::string out =
            RunBinary(std::string("--headless --scene DemoScene ") + c.args, status);
        EXPECT_NE(status, 0) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    }
}

TEST(DriverNumbers, BadAdvanceInAScriptEndsTheRunWithAnError) {
    int status = 0;
    const std::string out =
        RunBinary(std::string("--headless --scene DemoScene --fps 1000 --script ") +
                      ESCAPEROOM_ASSETS + "/../tests/scripts/bad-advance.txt",
                  status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("one simulated day"), std::string::npos) << out;
}

}  // namespace
