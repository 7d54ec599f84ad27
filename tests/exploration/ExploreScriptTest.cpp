/*
 * Runs the built program as a separate process on a fixed script, captures what it prints and
 * compares the eleven lines with the expected poses, cameras and button states. The data directory
 * is a fresh temporary one, so no earlier save can alter the result.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// tests/scripts/explore.txt through the headless program on the main scene.
TEST(ExploreScript, TurnsAroundTheThreeStandsAndOpensAndLeavesTheDoorsCloseUp) {
    std::string pattern = (fs::temp_directory_path() / "explore-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer that data()
    // gives.
    const fs::path root = mkdtemp(pattern.data());
    const std::string command = std::string(ESCAPEROOM_BINARY) +
                                " --headless --scene MainScene --data-dir " +
                                (root / "data").string() + " --script " + ESCAPEROOM_ASSETS +
                                "/../tests/scripts/explore.txt 2>&1";
    std::string output;
    FILE* p = popen(command.c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) output += buf;
    // pclose waits for the program to end and returns its wait status, where 0 means a normal exit
    // with code 0. A failed popen gives -1 and so fails the same assertion.
    const int status = p ? pclose(p) : -1;
    fs::remove_all(root);
    ASSERT_EQ(status, 0) << output;

    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The yaw of 310 is stand zero's -50 degrees brought into the range 0 to 360.
    const std::string stand0 = "MainCamera active=true layer=0 pos=(14.5,1.7,-3.3) euler=(0,310,0)";
    const std::string stand1 = "MainCamera active=true layer=0 pos=(11.7,1.7,-4.79) euler=(0,30,0)";
    const std::string stand2 = "MainCamera active=true layer=0 pos=(13.8,1.7,2.5) euler=(0,200,0)";
    ASSERT_EQ(lines.size(), 11u) << output;
    EXPECT_EQ(lines[0], stand0);
    EXPECT_EQ(lines[1], stand1);
    EXPECT_EQ(lines[2], stand2);
    EXPECT_EQ(lines[3], stand0);
    EXPECT_EQ(lines[4], stand2);
    EXPECT_NE(lines[5].find("Cam_Door1Lock"), std::string::npos) << lines[5];
    EXPECT_EQ(lines[5].find("MainCamera"), std::string::npos) << lines[5];
    EXPECT_EQ(lines[6], "LeftButton interactable=false");
    EXPECT_EQ(lines[7], "BackButton interactable=true");
    EXPECT_EQ(lines[8].find("Cam_Door1Lock"), std::string::npos) << lines[8];
    EXPECT_NE(lines[8].find("MainCamera"), std::string::npos) << lines[8];
    EXPECT_EQ(lines[9], "LeftButton interactable=true");
    EXPECT_EQ(lines[10], "BackButton interactable=false");
}

}  // namespace
