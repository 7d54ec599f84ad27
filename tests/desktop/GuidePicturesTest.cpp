#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string RunProgram(const std::string& args, int& status) {
    const std::string command = std::string(ESCAPEROOM_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    status = pclose(pipe);
    return out;
}

// The contact sheets: one per step, and every guide picture on them lit well enough to be read.
TEST(GuidePicturesTest, ContactSheetsShowEveryPictureBrightEnough) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sheets-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    int status = 0;
    const std::string out = RunProgram("--data-dir " + (root / "data").string() +
                                           " --contact-sheets " + (root / "sheets").string(),
                                       status);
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
