#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "host/Camera.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"
#include "shell/AwakeScript.h"
#include "shell/DriverBindings.h"

// The locks of the main scene, played through the scripted driver: every press is a `tap` on the
// dial's node through the shown close-up, a real ray cast.
namespace {

class LocksScene : public ::testing::Test {
  protected:
    host::HeadlessHost h;
    std::filesystem::path root;
    std::ostringstream out, err;
    host::Driver driver{h.engine, out, err};

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "locks-scene-XXXXXX").string();
        root = mkdtemp(pattern.data());
        h.platform.dataPath = (root / "data").string();
        SaveData::Unload();
        BindDriver(driver);
        Load();
    }

    void TearDown() override {
        SaveData::Unload();
        std::filesystem::remove_all(root);
    }

    void Load() {
        std::string error;
        ASSERT_TRUE(h.engine.LoadSceneNow("MainScene", &error)) << error;
        h.engine.Frame();
    }

    // A restart: the record read back from its file, the scene loaded again.
    void Restart() {
        SaveData::Unload();
        Load();
    }

    // Shows one close-up as its opener would: every other camera hidden. A close-up that hangs
    // under another view's camera keeps that node shown, with its camera switched off.
    void Show(const std::string& camera) {
        host::Node* cam = h.engine.FindAny(camera);
        ASSERT_TRUE(cam) << camera;
        for (host::Node* n = cam; n; n = n->Parent()) n->SetActive(true);
        for (host::Camera* c : h.engine.ShownCameras()) {
            if (&c->N() == cam) continue;
            bool above = false;
            for (host::Node* n = cam->Parent(); n && !above; n = n->Parent()) above = n == &c->N();
            if (above)
                c->SetEnabled(false);
            else
                c->N().SetActive(false);
        }
        h.engine.Frame();
    }

    bool Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in);
    }

    // Taps node `name` `times` times.
    std::string Taps(const std::string& name, int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += "tap " + name + "\n";
        return s;
    }

    bool Flag(const std::string& field) {
        return SaveData::Instance().GetField(field) == std::optional<std::string>("true");
    }

    host::Node* Node(const std::string& name) { return h.engine.FindAny(name); }
};

struct SceneCase {
    const char* lock;
    const char* camera;
    std::vector<const char*> prerequisites;
    std::string presses;  // taps that enter the answer
    const char* flag;
    double opening;     // seconds until the back button is given back
    const char* moved;  // a node that the opening moves
};

}  // namespace

// Every lock is solved through its real views, opened by taps from the main view, in the
// scenario tests of its area (tests/scenario/CellarTest.cpp, CanalTest.cpp, MillTest.cpp,
// HallTest.cpp), which also check that it comes back solved after a restart.

TEST_F(LocksScene, TheCoinBoxTakesTheSelectedCoinsOnePerTap) {
    SaveData& s = SaveData::Instance();
    s.item_Coin0 = s.item_Coin1 = s.item_Coin2 = true;
    s.Save();
    Restart();
    Show("Cam_CoinBox");
    ASSERT_TRUE(ItemListCameraController::instance);
    for (int k = 0; k < 3; ++k) {
        ItemListCameraController::instance->itemListBtn[4] = true;
        ASSERT_TRUE(Run("tap MetalBoxSetCoins\n")) << err.str();
    }
    EXPECT_TRUE(Flag("C_CoinBox"));
    ASSERT_TRUE(Run("advance 2.3\n"));
    EXPECT_EQ(Node("MetalBoxSetCoins")->layer, 2);
    EXPECT_TRUE(Node("coin2")->ActiveSelf());
}
