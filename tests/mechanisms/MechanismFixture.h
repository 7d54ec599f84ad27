#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/SaveData.h"
#include "host/Engine.h"
#include "host/HeadlessHost.h"
#include "host/Node.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"
#include "shell/AwakeScript.h"
#include "shell/Fade.h"

// A small main scene for the mechanisms: the shared AwakeScript with its three buttons, the item
// list, the fade panel and a fresh progress record in a temporary data folder.
class MechanismFixture : public ::testing::Test {
  protected:
    host::HeadlessHost h;
    std::filesystem::path root;
    host::Node* shared = nullptr;  // the AwakeScript node
    AwakeScript* awake = nullptr;
    host::Button* back = nullptr;
    host::Button* left = nullptr;
    host::Button* right = nullptr;
    ItemListCameraController* items = nullptr;
    Fade* fade = nullptr;
    host::CanvasGroup* fadeGroup = nullptr;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mechanisms-XXXXXX").string();
        root = mkdtemp(pattern.data());
        h.platform.dataPath = (root / "data").string();
        SaveData::Unload();
        BuildShared();
    }

    void TearDown() override {
        SaveData::Unload();
        std::filesystem::remove_all(root);
    }

    SaveData& Record() { return SaveData::Instance(); }

    host::Node* Make(const std::string& name, host::Node* parent = nullptr) {
        return parent ? parent->AddChild(name) : h.engine.CreateNode(name);
    }

    // The shared nodes of the scene; after a Reload they are built again.
    void BuildShared() {
        shared = Make("AwakeScript");
        back = Make("BackButton", shared)->Add<host::Button>();
        left = Make("LeftButton", shared)->Add<host::Button>();
        right = Make("RightButton", shared)->Add<host::Button>();
        awake = shared->Add<AwakeScript>();
        awake->backButton = back;
        awake->leftButton = left;
        awake->rightButton = right;
        items = Make("ItemList")->Add<ItemListCameraController>();
        host::Node* panel = Make("FadePanel");
        fadeGroup = panel->Add<host::CanvasGroup>();
        fadeGroup->alpha = 0;
        fade = panel->Add<Fade>();
        fade->fadePanelCanvas = fadeGroup;
        fade->fadePanel = panel->Add<host::Image>();
    }

    // A restart of the game: every node is destroyed and the record is read back from the save
    // file. The caller builds its scene again and runs a frame.
    void Reload() {
        while (h.engine.RootCount() > 0) h.engine.DestroyImmediate(h.engine.RootAt(0));
        SaveData::Unload();
        BuildShared();
    }

    // Runs frames until the clock reaches t (seconds since the fixture was built).
    void RunTo(double t) {
        while (h.engine.Time() < t - 1e-9) h.engine.Frame();
    }

    // The effects played so far: path and time.
    std::vector<std::pair<std::string, double>> Effects() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& c : h.sound.calls)
            if (c.kind == "se") out.push_back({c.path, c.time});
        return out;
    }
};

// Effect paths and the times they were played at, to one frame.
struct TimedEffect {
    std::string path;
    double time;
};

inline void ExpectTimeline(const std::vector<std::pair<std::string, double>>& played,
                           const std::vector<TimedEffect>& expected, double start = 0) {
    ASSERT_EQ(played.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(played[i].first, expected[i].path) << "effect " << i;
        EXPECT_NEAR(played[i].second - start, expected[i].time, 1.5 / 60) << expected[i].path;
    }
}

inline void ExpectVec(const host::Vec3& actual, const host::Vec3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Euler angles compared as rotations (so that -90 and 270 are the same).
inline void ExpectEuler(const host::Node* node, const host::Vec3& euler) {
    const host::Quat expected = host::QuatFromEuler(euler);
    EXPECT_NEAR(std::abs(glm::dot(node->LocalRotation(), expected)), 1.0f, 1e-4f)
        << node->name << " euler " << node->LocalEulerAngles().x << ","
        << node->LocalEulerAngles().y << "," << node->LocalEulerAngles().z;
}
