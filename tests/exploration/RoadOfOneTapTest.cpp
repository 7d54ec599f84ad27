/*
 * Follows one tap through the real main scene, from the selected key on the lock through the
 * record, the save file and the sounds to the timed opening of the door and the return of the turn
 * buttons. The saved game is written and unloaded before the scene loads, so that the scene starts
 * from the stored state. A second case loads a game whose door is already open and checks the pose
 * it shows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/SaveData.h"
#include "exploration/SubCameraController.h"
#include "host/Physics.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"

namespace {

// The real main scene over a saved game in which the worn key is held.
class RoadOfOneTap : public SceneFixture {
  protected:
    host::Node* Node(const std::string& path) const { return h.engine.FindPath(path); }
    bool Interactable(const std::string& path) const {
        return Node(path)->Get<host::Button>()->interactable;
    }
    // The record as a restart would read it from the save file.
    bool SavedDoorOpen() const {
        // A record of its own is filled from the file, so the answer does not depend on the one in
        // memory.
        SaveData disk;
        // A save may still be pending; without the flush the file could hold an older state.
        SaveData::Flush();
        std::ifstream file(root / "data" / "SaveData");
        std::stringstream text;
        text << file.rdbuf();
        disk.ReadFrom(text.str());
        return disk.C_Door1 && !disk.item_WornKey;
    }
    // `first` is an index into all recorded sound calls, not a count of effects, so take it from
    // calls.size() before the action.
    std::vector<std::string> EffectsSince(size_t first) const {
        std::vector<std::string> played;
        for (size_t i = first; i < h.sound.calls.size(); ++i)
            if (h.sound.calls[i].kind == "se") played.push_back(h.sound.calls[i].path);
        return played;
    }
};

TEST_F(RoadOfOneTap, WornKeyOnTheFirstDoorsLockOpensTheDoorAndGivesTheTurnButtonsBack) {
    SaveData::Instance().C_WornKey = SaveData::Instance().item_WornKey = true;
    SaveData::Instance().Save();
    SaveData::Unload();
    LoadMainScene();
    ItemListCameraController& items = *ItemListCameraController::instance;
    Run("tap Door1\nadvance 0.1\npress ItemListBtn (0)\nadvance 0.1\n");
    ASSERT_TRUE(Node("Cam_Door1Lock")->ActiveSelf());
    ASSERT_EQ(items.itemListBtn, (std::vector<bool>{true, false, false, false, false}));
    ASSERT_TRUE(items.Item_WornKey->ActiveSelf());
    ASSERT_TRUE(Interactable("NavCanvas/BackButton"));

    const size_t before = h.sound.calls.size();
    Run("tap Door1Lock\n");
    const double tapped = h.engine.Time();
    auto* lockView = Node("Cam_Door1Lock")->Get<SubCameraController>();
    EXPECT_EQ(lockView->selectedNode, Node("Cellar/Door1/Door1Lock"));
    EXPECT_FALSE(SaveData::Instance().item_WornKey);
    EXPECT_FALSE(items.itemListBtn[0]);
    EXPECT_TRUE(SaveData::Instance().C_Door1);
    EXPECT_EQ(EffectsSince(before), std::vector<std::string>{"SE/turning_a_lock2"});
    EXPECT_FALSE(items.Item_WornKey->ActiveSelf());
    EXPECT_TRUE(SavedDoorOpen());
    // Back and the turn buttons stay off while the sequence runs, so the player cannot leave it
    // halfway.
    EXPECT_FALSE(Interactable("NavCanvas/BackButton"));
    EXPECT_FALSE(Interactable("NavCanvas/LeftButton"));

    auto* block = Node("MainCamera/Door1Block")->Get<host::BoxCollider>();
    // Steps to just past one second after the tap: 1.0 less the time already spent, plus 0.01.
    // With no time spent that is 1.01 seconds.
    driver.Advance(1.0 - (h.engine.Time() - tapped) + 0.01);
    EXPECT_FALSE(Node("Cam_Door1Lock")->ActiveSelf());
    EXPECT_TRUE(Node("MainCamera")->ActiveSelf());
    EXPECT_TRUE(block->Enabled());
    EXPECT_EQ(EffectsSince(before), (std::vector<std::string>{"SE/turning_a_lock2", "SE/PButton"}));

    // About 2.01 seconds after the tap the door is heard, but turning is still locked.
    driver.Advance(1.0);
    EXPECT_EQ(EffectsSince(before),
              (std::vector<std::string>{"SE/turning_a_lock2", "SE/PButton", "SE/OldDoor"}));
    EXPECT_FALSE(Interactable("NavCanvas/LeftButton"));

    // At about 3.36 seconds the door has reached its open pose and the block is off. Back stays
    // off because the main view is showing.
    driver.Advance(1.35);
    const host::Vec3 open = Node("Cellar/Door1")->LocalEulerAngles();
    EXPECT_NEAR(open.x, 270, 0.01f);
    EXPECT_NEAR(open.y, 20, 0.01f);
    EXPECT_FALSE(block->Enabled());
    EXPECT_TRUE(Interactable("NavCanvas/LeftButton"));
    EXPECT_TRUE(Interactable("NavCanvas/RightButton"));
    EXPECT_FALSE(Interactable("NavCanvas/BackButton"));

    // The door now opens the canal instead of the lock.
    Run("tap Door1\nadvance 0.1\n");
    EXPECT_TRUE(Node("Cam_Canal")->ActiveSelf());
    EXPECT_FALSE(Node("Cam_Door1Lock")->ActiveSelf());
}

TEST_F(RoadOfOneTap, ARestartAfterTheDoorWasOpenedShowsItOpen) {
    // This flag alone has to give the open pose, with no tap or sequence in this run.
    SaveData::Instance().C_Door1 = true;
    SaveData::Instance().Save();
    SaveData::Unload();
    LoadMainScene();
    const host::Vec3 open = Node("Cellar/Door1")->LocalEulerAngles();
    EXPECT_NEAR(open.x, 270, 0.01f);
    EXPECT_NEAR(open.y, 20, 0.01f);
    EXPECT_TRUE(Node("MainCamera")->ActiveSelf());
    EXPECT_FALSE(Node("Cam_Canal")->ActiveSelf());
}

}  // namespace
