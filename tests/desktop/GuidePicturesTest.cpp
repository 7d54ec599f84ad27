/*
 * Runs the real binary with --contact-sheets and checks what it leaves behind in two ways: the PNG
 * files it wrote and the brightness figures it printed. The step table read from pictures.json
 * supplies both expectations, the number of sheets and the names that must appear in the output.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "DesktopTestKit.h"

namespace {

// The guide's table of step pictures: its rows, and every picture its hints and answers name.
struct StepTable {
    size_t steps = 0;
    std::set<std::string> pictures;
};

StepTable ReadStepTable() {
    std::ifstream in(std::string(ESCAPEROOM_ASSETS) + "/pictures.json");
    // The last argument lets the parser skip comments in the JSON. Without a "steps" entry the
    // value is null, whose size is 0, and the test's first assertion stops there.
    const nlohmann::json steps =
        nlohmann::json::parse(in, nullptr, false, true).value("steps", nlohmann::json{});
    StepTable table{steps.size(), {}};
    for (const auto& [step, row] : steps.items()) {
        for (const auto& name : row.value("hint", nlohmann::json::array()))
            table.pictures.insert(name.get<std::string>());
        // An answer entry is an array with the picture's name first, while a hint entry is the
        // bare name.
        for (const auto& entry : row.value("answer", nlohmann::json::array()))
            table.pictures.insert(entry.at(0).get<std::string>());
    }
    return table;
}

// The contact sheets: one per step, and every guide picture on them lit well enough to be read.
TEST(GuidePicturesTest, ContactSheetsShowEveryPictureBrightEnough) {
    const StepTable table = ReadStepTable();
    ASSERT_GT(table.steps, 0u);
    std::string pattern = (std::filesystem::temp_directory_path() / "sheets-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, hence the mutable string.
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
    EXPECT_EQ(static_cast<size_t>(sheets), table.steps);
    std::map<std::string, int> brightness;
    std::istringstream lines(out);
    std::string word, picture;
    int mean = 0;
    // Scans word by word, so other output, stderr included, is passed over. "picture P w 82"
    // stores 82 under P; the word before the number is read and dropped.
    while (lines >> word)
        if (word == "picture" && lines >> picture >> word >> mean) brightness[picture] = mean;
    for (const std::string& name : table.pictures) {
        const auto seen = brightness.find(name);
        if (seen == brightness.end())
            ADD_FAILURE() << name << ": on no contact sheet";
        else
            EXPECT_GE(seen->second, 70) << name;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
