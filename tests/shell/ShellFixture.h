#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "SceneFixture.h"
#include "ads/InterstitialAdScript.h"
#include "core/SaveData.h"
#include "host/Engine.h"
#include "host/Node.h"
#include "host/UI.h"

// The real title and main scenes on the headless engine, with a fresh data folder, a fresh
// record and no interstitial due.
class ShellFixture : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        NoInterstitialDue();
    }

    void TearDown() override {
        NoInterstitialDue();
        SceneFixture::TearDown();
    }

    static void NoInterstitialDue() {
        InterstitialAdScript::iAd = false;
        InterstitialAdScript::_interstitialAd.reset();
    }

    SaveData& Record() { return SaveData::Instance(); }

    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(h.engine.LoadSceneNow(scene, &error)) << error;
    }
    // The title as at launch, after its first frame.
    void Launch() {
        Load("TitleScene");
        h.engine.Frame();
    }
    // The main scene as reached from the title with continue.
    void EnterMainScene() {
        Launch();
        Press("LoadGame");
        RunFor(1);
        ASSERT_EQ(h.engine.ActiveScene(), "MainScene");
    }

    void Press(const std::string& name) { ASSERT_TRUE(driver.Press(name)) << err.str(); }
    void RunFor(double seconds) { RunTo(h.engine.Time() + seconds); }
    void RunTo(double t) {
        while (h.engine.Time() < t - 1e-9) h.engine.Frame();
    }

    host::Node* Node(const std::string& name) const { return h.engine.FindAny(name); }
    bool Shown(const std::string& name) const {
        host::Node* n = Node(name);
        return n && n->ActiveInHierarchy();
    }
    std::string Picture(const std::string& name) const {
        host::Node* n = Node(name);
        host::Image* image = n ? n->Get<host::Image>() : nullptr;
        return image ? image->picture : "";
    }

    std::filesystem::path SaveFile() const { return root / "data" / "SaveData"; }
    std::optional<std::string> SavedText() const {
        SaveData::Flush();
        std::ifstream in(SaveFile());
        if (!in) return std::nullopt;
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The field as the save file holds it.
    std::optional<std::string> Saved(const std::string& field) const {
        auto text = SavedText();
        if (!text) return std::nullopt;
        SaveData saved;
        if (!saved.ReadFrom(*text)) return std::nullopt;
        return saved.GetField(field);
    }

    // Sound calls of one kind and path, counted.
    int Count(const std::string& kind, const std::string& path) const {
        return h.sound.CountOf(kind, path);
    }
    // The time of the last sound call of this kind and path; -1 when there is none.
    double LastTime(const std::string& kind, const std::string& path) const {
        double t = -1;
        for (const auto& c : h.sound.calls)
            if (c.kind == kind && c.path == path) t = c.time;
        return t;
    }
};
