#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "ads/RewardedAdScript.h"
#include "ads/RewardedAnswerScript.h"
#include "guide/AnswerButton.h"
#include "guide/HintButton.h"
#include "host/AdsSdk.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "host/SoundManager.h"

// The simulated SDK, except that while `holdLoads` is set a rewarded load keeps its completion
// for the test to deliver (from any thread).
class HoldingAdsSdk : public host::SimulatedAdsSdk {
  public:
    bool holdLoads = false;
    std::vector<LoadCallback> held;
    void LoadRewarded(const std::string& unitId, const host::AdRequest& request,
                      LoadCallback done) override;
};

// The guide's scene fragments (main/Guide.json and main/GuideMenuButtons.json inside a stand-in
// "MenuCanvas") on a headless engine, with a fresh save folder of its own.
class GuideScene {
  public:
    GuideScene();
    ~GuideScene();
    GuideScene(const GuideScene&) = delete;
    GuideScene& operator=(const GuideScene&) = delete;

    host::HeadlessPlatform platform;
    host::RecordingSoundManager sound;
    HoldingAdsSdk ads;
    host::Engine engine{host::Engine::Services{&sound, &ads, &platform}};
    HintButton* hint = nullptr;
    AnswerButton* answer = nullptr;
    RewardedAdScript* hintAd = nullptr;
    RewardedAnswerScript* answerAd = nullptr;

    host::Node* At(const std::string& path) const;
    // activeInHierarchy of the node at path.
    bool Shown(const std::string& path) const;
    std::string HintPicture() const;
    std::string AnswerPicture() const;
    bool MarkerShown() const;
    // The marker's layout rectangle: size and position.
    host::Vec2 MarkerSize() const;
    host::Vec2 MarkerPos() const;
    // Clicks a button's handlers, as a press on it does.
    void Click(const std::string& path);
    void Advance(double seconds) { engine.Advance(seconds); }

  private:
    std::filesystem::path root;
};

// Paths of the fragments' nodes.
namespace guide_paths {
inline const char* const kMenu = "MenuCanvas";
inline const char* const kHintDialog = "GuideCanvas/HintButtonCanvas";
inline const char* const kHintViewer = "GuideCanvas/HintCanvas";
inline const char* const kHintNext = "GuideCanvas/HintCanvas/HintNextButton";
inline const char* const kAnswerDialog = "GuideCanvas/AnswerButtonCanvas";
inline const char* const kAnswerViewer = "GuideCanvas/AnswerCanvas";
inline const char* const kAnswerNext = "GuideCanvas/AnswerCanvas/AnswerNextButton";
inline const char* const kHintButton = "MenuCanvas/HintButtonClick";
inline const char* const kAnswerButton = "MenuCanvas/AnswerButtonClick";
}  // namespace guide_paths
