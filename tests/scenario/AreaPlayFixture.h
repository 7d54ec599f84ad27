#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "shell/DriverBindings.h"

// The main scene of one area's play: a record prepared with the flags of the earlier steps, the
// scene loaded from it as after a restart, and the scripted driver. The data folder belongs to
// this process, so parallel runs never share a save file.
class AreaPlayFixture : public ::testing::Test {
  protected:
    explicit AreaPlayFixture(const std::string& area)
        : dir(std::filesystem::temp_directory_path() /
              ("escaperoom-" + area + "-" + std::to_string(::getpid()))) {}

    void SetUp() override {
        std::filesystem::remove_all(dir);
        h.platform.dataPath = dir.string();
    }
    void TearDown() override {
        SaveData::Unload();
        std::filesystem::remove_all(dir);
    }

    // A fresh main scene from a record in which the given flags are set; `keep` restarts the
    // game on the record as it was left.
    void Start(const std::vector<std::string>& flags, bool keep = false) {
        SaveData::Unload();
        if (!keep) std::filesystem::remove_all(dir);
        for (const std::string& f : flags)
            ASSERT_TRUE(SaveData::Instance().SetField(f, "true")) << f;
        SaveData::Instance().Save();
        std::string error;
        ASSERT_TRUE(h.engine.LoadSceneNow("MainScene", &error)) << error;
        driver = std::make_unique<host::Driver>(h.engine, out, err);
        BindDriver(*driver);
        ASSERT_TRUE(Run("advance 0.5\n"));
    }
    bool Run(const std::string& script) {
        err.str("");
        std::istringstream in(script);
        return driver->Run(in);
    }
    bool Flag(const std::string& name) { return driver->getField(name).value_or("") == "true"; }

    std::filesystem::path dir;
    host::HeadlessHost h;
    std::unique_ptr<host::Driver> driver;
    std::ostringstream out, err;
};
