#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "host/Camera.h"
#include "host/Engine.h"
#include "host/HeadlessHost.h"
#include "host/Node.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/SceneLoader.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"
#include "shell/AwakeScript.h"
#include "shell/GameClear.h"

// A small main scene for one lock: the shared AwakeScript (with its back button and GameClear),
// the item list, a shown close-up camera node and a fresh progress record in a temporary data
// folder. The test gives the builder of its lock; Reload restarts the game and builds it again.
class LockFixture : public ::testing::Test {
  private:
    static nlohmann::json SceneJson(const std::string& area) {
        std::ifstream in(std::string(ESCAPEROOM_ASSETS) + "/scenes/main/" + area + ".json");
        return nlohmann::json::parse(in, nullptr, false, true);
    }
    // Copies the lock fields of the first component of that type in `j` into `out`; false when
    // `j` has none.
    static bool CopyLockFields(const nlohmann::json& j, const std::string& type,
                               nlohmann::json& out) {
        if (j.is_object() && j.value("type", "") == type) {
            for (const char* key : {"flag", "prerequisites", "openPosition", "openAngles"})
                if (j.contains(key)) out[key] = j[key];
            return true;
        }
        if (!j.is_object() && !j.is_array()) return false;
        for (const auto& e : j)
            if (CopyLockFields(e, type, out)) return true;
        return false;
    }

  protected:
    host::HeadlessHost h;
    std::filesystem::path root;
    AwakeScript* awake = nullptr;
    host::Button* back = nullptr;
    ItemListCameraController* items = nullptr;
    host::Node* closeUp = nullptr;  // the lock's close-up camera node, shown
    std::function<void()> buildLock;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "locks-XXXXXX").string();
        root = mkdtemp(pattern.data());
        h.platform.dataPath = (root / "data").string();
        SaveData::Unload();
    }

    void TearDown() override {
        SaveData::Unload();
        std::filesystem::remove_all(root);
    }

    SaveData& Record() { return SaveData::Instance(); }

    host::Node* Make(const std::string& name, host::Node* parent = nullptr) {
        return parent ? parent->AddChild(name) : h.engine.CreateNode(name);
    }

    host::Node* FindAny(const std::string& name) const { return h.engine.FindAny(name); }

    // Gives a lock built by a test the flags and open pose its area scene gives it: those fields
    // of the first component of its type in the main scenes (Cellar, Canal, Mill, Hall; in a
    // file, the first one a walk through its node arrays meets), loaded the way the game loads
    // them.
    template <class Panel>
    static void TakeSceneFlags(Panel* panel) {
        nlohmann::json facts = {{"type", Panel::kTypeName}};
        for (const char* area : {"Cellar", "Canal", "Mill", "Hall"})
            if (CopyLockFields(SceneJson(area), Panel::kTypeName, facts)) break;
        ASSERT_TRUE(facts.contains("flag")) << Panel::kTypeName << " names no flag in its scene";
        const nlohmann::json scene = {
            {"nodes", {{{"name", "Facts"}, {"components", nlohmann::json::array({facts})}}}}};
        host::SceneLoader loader;
        std::vector<std::unique_ptr<host::Node>> roots;
        ASSERT_TRUE(loader.LoadText(scene.dump(), "Facts.json", roots)) << loader.ErrorText();
        const Panel* loaded = roots.front()->Get<Panel>();
        panel->lock = loaded->lock;
        if constexpr (requires { panel->openPose; }) panel->openPose = loaded->openPose;
        if constexpr (requires { panel->openPosition; }) panel->openPosition = loaded->openPosition;
    }

    // Builds the scene with the lock and runs its first frame (the restore).
    void Load(std::function<void()> builder) {
        buildLock = std::move(builder);
        BuildShared();
        buildLock();
        h.engine.Frame();
    }

    // A new game for the next case of a table: no scene, no save file.
    void NewGame() {
        DestroyScene();
        SaveData::Unload();
        std::filesystem::remove_all(h.platform.dataPath);
    }

    // A restart of the game: every node destroyed, the record read back from the save file, the
    // scene built again and its first frame run.
    void Reload() {
        DestroyScene();
        SaveData::Unload();
        BuildShared();
        buildLock();
        h.engine.Frame();
    }

    std::string SavedText() const {
        SaveData::Flush();
        std::ifstream in(std::filesystem::path(h.platform.dataPath) / "SaveData");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool SavedTrue(const std::string& field) const {
        return SavedText().find("\"" + field + "\":true") != std::string::npos;
    }

    // The effects played from call index `mark` on.
    std::vector<std::string> EffectsFrom(size_t mark) const {
        std::vector<std::string> out;
        for (size_t i = mark; i < h.sound.calls.size(); ++i)
            if (h.sound.calls[i].kind == "se") out.push_back(h.sound.calls[i].path);
        return out;
    }
    // The time of the first call of effect `path` from call index `mark` on (-1 if none).
    double TimeOf(const std::string& path, size_t mark = 0) const {
        for (size_t i = mark; i < h.sound.calls.size(); ++i)
            if (h.sound.calls[i].kind == "se" && h.sound.calls[i].path == path)
                return h.sound.calls[i].time;
        return -1;
    }
    const host::RecordingSoundManager::Call* Last(const std::string& path) const {
        for (auto it = h.sound.calls.rbegin(); it != h.sound.calls.rend(); ++it)
            if (it->path == path) return &*it;
        return nullptr;
    }
    size_t Mark() const { return h.sound.calls.size(); }

    // Runs frames until `seconds` have passed since `from` (simulated time).
    void AdvanceTo(double from, double seconds) {
        while (h.engine.Time() < from + seconds - 1e-9) h.engine.Frame();
    }

    static void ExpectNear(const host::Vec3& actual, const host::Vec3& expected,
                           const std::string& what) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-3) << what << " [" << i << "]";
    }
    // Euler angles compared as rotations (each angle modulo 360).
    static void ExpectAngles(const host::Vec3& actual, const host::Vec3& expected,
                             const std::string& what) {
        const host::Quat a = host::QuatFromEuler(actual), e = host::QuatFromEuler(expected);
        EXPECT_NEAR(std::abs(glm::dot(a, e)), 1.0, 1e-4)
            << what << " " << actual.x << "," << actual.y << "," << actual.z;
    }

  private:
    void DestroyScene() {
        while (h.engine.RootCount() > 0) h.engine.DestroyImmediate(h.engine.RootAt(0));
    }

    void BuildShared() {
        host::Node* shared = Make("AwakeScript");
        back = Make("BackButton", shared)->Add<host::Button>();
        awake = shared->Add<AwakeScript>();
        awake->backButton = back;
        shared->Add<GameClear>();
        items = Make("ItemList")->Add<ItemListCameraController>();
        closeUp = Make("CloseUp");
        closeUp->Add<host::Camera>();
    }
};
