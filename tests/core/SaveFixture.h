// What the record's tests share: a fresh data folder per test with the platform pointing at it,
// a played record, and reading and writing the files there.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/SaveData.h"
#include "host/Platform.h"

// The file as it is once every save so far has reached the disk.
inline std::string ReadSaveFolderFile(const std::filesystem::path& path) {
    SaveData::Flush();
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteSaveFolderFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A record unlike a new one in settings, flags and both arrays.
inline SaveData PlayedRecord() {
    SaveData record;
    record.volume = 1;
    record.bgm = false;
    record.C_Door1 = true;
    record.item_Towel_Water = true;
    record.Barrels = {true, false, false, true, false, true};
    record.C_SetLadder = {false, true, false};
    record.A_Rotation = true;
    return record;
}

// A test with its own data folder (root/data, not made yet) and no record loaded.
class SaveFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "savedata-XXXXXX").string();
        root = mkdtemp(pattern.data());
        data = root / "data";
        platform.dataPath = data.string();
        host::Platform::SetCurrent(&platform);
        SaveData::Unload();
    }
    void TearDown() override {
        SaveData::Unload();
        host::Platform::SetCurrent(nullptr);
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::filesystem::path data;
    host::HeadlessPlatform platform;
};
