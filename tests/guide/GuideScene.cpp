/*
 * Builds the guide's scene on a headless engine for a test and takes it down again. The
 * constructor sets the platform and a fresh data folder before it loads the scene text, then looks
 * up the controls by path and runs one frame. The accessors read through the nodes found there, so
 * a test clicks a path and then looks at pictures, the marker or visibility.
 */
#include "guide/GuideScene.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "core/SaveData.h"
#include "host/SceneLoader.h"
#include "host/UI.h"

namespace {

const char* const kFixture = R"({ "nodes": [
  { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
  { "name": "MenuCanvas", "components": [ { "type": "Canvas" } ],
    "children": [ { "include": "main/GuideMenuButtons.json" } ] },
  { "name": "OverlayCanvas", "active": false, "components": [ { "type": "Canvas", "sortingOrder": 50 } ] },
  { "include": "main/Guide.json" } ] })";

}  // namespace

void HoldingAdsSdk::LoadRewarded(const std::string& unitId, const host::AdRequest& request,
                                 LoadCallback done) {
    // While loads are held the base class is not called, so the completion waits in `held` until
    // the test runs it.
    if (!holdLoads) return SimulatedAdsSdk::LoadRewarded(unitId, request, std::move(done));
    ++loads;
    held.push_back(std::move(done));
}

GuideScene::GuideScene() {
    host::Platform::SetCurrent(&platform);
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and each
    // scene gets a directory of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "guide-XXXXXX").string();
    root = mkdtemp(pattern.data());
    platform.dataPath = (root / "data").string();
    // Drops a record that an earlier test may have left in memory, now that the data path points
    // to the new folder.
    SaveData::Unload();
    host::SceneLoader loader;
    std::vector<std::unique_ptr<host::Node>> roots;
    const bool loaded = loader.LoadText(
        kFixture, std::string(ESCAPEROOM_ASSETS) + "/scenes/GuideFixture.json", roots);
    EXPECT_TRUE(loaded) << loader.ErrorText();
    for (auto& r : roots) engine.AddRoot(std::move(r));
    hint = At(guide_paths::kHintButton)->Get<HintButton>();
    answer = At(guide_paths::kAnswerButton)->Get<AnswerButton>();
    hintAd = At("HintRewardedAd")->Get<RewardedAdScript>();
    answerAd = At("AnswerRewardedAd")->Get<RewardedAnswerScript>();
    engine.Frame();
}

GuideScene::~GuideScene() {
    // `platform` is a member and is destroyed after this body, so the global pointer to it must be
    // cleared here.
    SaveData::Unload();
    host::Platform::SetCurrent(nullptr);
    std::filesystem::remove_all(root);
}

host::Node* GuideScene::At(const std::string& path) const {
    host::Node* n = engine.FindPath(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
}

bool GuideScene::Shown(const std::string& path) const {
    return At(path)->ActiveInHierarchy();
}

std::string GuideScene::HintPicture() const {
    return hint->HintImage->picture;
}
std::string GuideScene::AnswerPicture() const {
    return answer->AnswerImage->picture;
}
bool GuideScene::MarkerShown() const {
    return answer->Circle->ActiveSelf();
}
host::Vec2 GuideScene::MarkerSize() const {
    return answer->Circle->Get<host::RectTransform>()->sizeDelta;
}
host::Vec2 GuideScene::MarkerPos() const {
    return answer->Circle->Get<host::RectTransform>()->anchoredPosition;
}

void GuideScene::Click(const std::string& path) {
    At(path)->Get<host::Button>()->Click();
}
