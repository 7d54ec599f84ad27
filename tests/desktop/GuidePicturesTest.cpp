#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "DesktopTestKit.h"

namespace {

// The contact sheets: one per step, and every guide picture on them lit well enough to be read.
TEST(GuidePicturesTest, ContactSheetsShowEveryPictureBrightEnough) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sheets-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    std::string out;
    const int status =
        RunCommand(std::string(ESCAPEROOM_BINARY) + " --data-dir " + (root / "data").string() +
                       " --contact-sheets " + (root / "sheets").string() + " 2>&1",
                   &out);
    ASSERT_EQ(status, 0) << out;
    int sheets = 0;
    for (const auto& file : std::filesystem::directory_iterator(root / "sheets"))
        sheets += file.path().extension() == ".png" && file.file_size() > 10000;
    EXPECT_EQ(sheets, 67);
    std::map<std::string, int> brightness;
    std::istringstream lines(out);
    std::string word, picture;
    int mean = 0;
    while (lines >> word)
        if (word == "picture" && lines >> picture >> word >> mean) brightness[picture] = mean;
    EXPECT_GE(brightness.size(), 240u) << out;
    for (const auto& [name, value] : brightness) EXPECT_GE(value, 70) << name;
    std::filesystem::remove_all(root);
}

}  // namespace
