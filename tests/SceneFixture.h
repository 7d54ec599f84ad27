#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "core/SaveData.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/DriverBindings.h"

// The headless engine over a fresh record in a temporary data folder, with the scripted driver
// bound: the base of the tests that play the real scenes. Nothing is loaded until a test asks.
class SceneFixture : public ::testing::Test {
  protected:
    host::HeadlessHost h;
    std::filesystem::path root;  // the temporary folder; the data folder is root / "data"
    std::ostringstream out, err;
    host::Driver driver{h.engine, out, err};

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "scene-XXXXXX").string();
        root = mkdtemp(pattern.data());
        h.platform.dataPath = (root / "data").string();
        SaveData::Unload();
        BindDriver(driver);
    }

    void TearDown() override {
        SaveData::Unload();
        std::filesystem::remove_all(root);
    }

    // Loads the main scene and runs its first frame.
    void LoadMainScene() {
        std::string error;
        ASSERT_TRUE(h.engine.LoadSceneNow("MainScene", &error)) << error;
        h.engine.Frame();
    }

    // Runs a driver script and returns what it printed.
    std::string Run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        EXPECT_TRUE(driver.Run(in)) << err.str();
        return out.str();
    }
};
