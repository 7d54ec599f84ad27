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

    // Shows one close-up as its opener would: every other camera hidden.
    void Show(const std::string& camera) {
        for (host::Camera* c : h.engine.ShownCameras()) c->N().SetActive(false);
        host::Node* cam = h.engine.FindAny(camera);
        ASSERT_TRUE(cam) << camera;
        cam->SetActive(true);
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

TEST_F(LocksScene, OneLockOfEachFamilySolvesByTappingItsDialsAndComesBackSolved) {
    auto taps = [this](std::initializer_list<std::pair<const char*, int>> list) {
        std::string s;
        for (auto& [name, n] : list) s += Taps(name, n);
        return s;
    };
    const SceneCase cases[] = {
        {"colour",
         "Cam_FarCrate",
         {},
         taps({{"FarCrateDial0", 1},
               {"FarCrateDial1", 4},
               {"FarCrateDial2", 2},
               {"FarCrateDial3", 3}}),
         "C_Color",
         1.0,
         "Lid"},
        {"number",
         "Cam_HallTable",
         {"C_SetPlasticPanel"},
         taps({{"Wheel0", 2}, {"Wheel1", 6}, {"Wheel3", 9}}),
         "C_Number2",
         2.35,
         "CaseLid"},
        {"push-button",
         "Cam_Push9Box",
         {"C_Dewater"},
         taps({{"Latch0", 1}, {"Latch1", 1}, {"Latch2", 1}, {"Latch4", 1}, {"Latch7", 1}}),
         "C_Push9",
         1.0,
         "Lid"},
        {"order",
         "Cam_OrderBox",
         {"C_Door1"},
         taps({{"OrderL", 1}, {"OrderC", 1}, {"OrderR", 1}, {"OrderR", 1}, {"OrderC", 1}}),
         "C_Order",
         1.0,
         "Lid"},
        {"position",
         "Cam_MillDesk",
         {},
         taps({{"Knob0", 2}, {"Knob2", 3}}),
         "C_Position",
         1.7,
         "Drawer"},
        {"character",
         "Cam_CIBox",
         {"C_EXIT"},
         taps({{"Letter0", 2}, {"Letter1", 6}, {"Letter2", 3}, {"Letter3", 5}}),
         "C_CI",
         1.0,
         "Lid"},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.lock);
        SaveData::Instance().Delete();
        for (const char* p : c.prerequisites) SaveData::Instance().SetField(p, "true");
        SaveData::Instance().Save();
        Restart();
        Show(c.camera);
        ASSERT_TRUE(Run(c.presses)) << err.str();
        EXPECT_TRUE(Flag(c.flag));
        auto* back = AwakeScript::instance ? AwakeScript::instance->backButton : nullptr;
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->interactable);
        ASSERT_TRUE(Run("advance " + std::to_string(c.opening + 0.1) + "\n"));
        EXPECT_TRUE(back->interactable);

        // The first dial of the lock can no longer be tapped.
        const std::string first = c.presses.substr(4, c.presses.find('\n') - 4);
        err.str("");
        EXPECT_FALSE(Run("tap " + first + "\n")) << first << " is still tappable";

        Restart();
        EXPECT_TRUE(Flag(c.flag));
        Show(c.camera);
        err.str("");
        EXPECT_FALSE(Run("tap " + first + "\n")) << "restored: " << first << " is frozen";
    }
}

TEST_F(LocksScene, TheHatchRisesIntoTheGameClearAndIsLiveAgainAfterARestart) {
    Show("Cam_Hatch");
    ASSERT_TRUE(Run(Taps("RotHandle0", 1) + Taps("RotHandle1", 3) + "advance 7\n")) << err.str();
    EXPECT_TRUE(std::any_of(h.sound.calls.begin(), h.sound.calls.end(), [](const auto& c) {
        return c.kind == "bgm-fade";
    })) << "the game clear began";
    EXPECT_EQ(Node("HatchSockets")->layer, 2);
    Restart();
    Show("Cam_Hatch");
    EXPECT_TRUE(Run(Taps("RotHandle0", 1))) << err.str();
}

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
