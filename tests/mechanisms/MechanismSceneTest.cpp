/*
 * Plays mechanisms of the loaded main scene with text scripts and compares the printed result with
 * an exact string. Taps, button presses and direct flag changes drive the game, and the `advance`
 * steps between them give one step time to take effect before the next. The printed cameras, flags
 * and node poses are the evidence, and in one test the recorded knock sounds are counted too.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"

namespace {

// The real main scene played through the scripted driver: the rules fire by tapping the named
// node in its shown close-up.
class MechanismScene : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadMainScene();
    }
};

TEST_F(MechanismScene, NearBankWetsTheTowelAtTheSpoutAndTheMetalDoorKnocksUntilUnlatched) {
    EXPECT_EQ(Run("set C_Door1 true\nset item_Towel true\nadvance 0.2\n"
                  "tap Door1\nadvance 0.2\ntap Trig_NearBank\nadvance 0.2\ntap Trig_Spring\n"
                  "advance 0.2\nprint cameras\n"
                  "press ItemListBtn (2)\nadvance 0.1\ntap Waterfall\nadvance 0.1\n"
                  "get item_Towel_Water\npress Back2\nadvance 0.1\npress BackButton\nadvance 0.2\n"
                  "tap Trig_R5Front\nadvance 0.2\nprint cameras\n"
                  "tap R5D\nadvance 0.1\ntap R5D\nadvance 0.1\nprint cameras\n"
                  "set C_R5DL true\ntap R5D\nadvance 0.2\nprint cameras\n"),
              "cameras=itemCamera,Cam_Spring\nitem_Towel_Water=true\n"
              "cameras=itemCamera,Cam_R5Front\ncameras=itemCamera,Cam_R5Front\n"
              "cameras=itemCamera,Camera\n");
    // The two taps on R5D with C_R5DL still false each knock and leave Cam_R5Front shown. The
    // third tap, made after the flag is set, leads to Camera without a knock, so the count stays
    // at 2.
    EXPECT_EQ(h.sound.CountOf("se", "SE/knock_metal_door4"), 2);
}

// The opening outlasts the first wait: the back button is still off 2 s after the tap on Latch and
// on again at 4.5 s. R5 ends on layer 2, while Latch stays on layer 0.
TEST_F(MechanismScene, LatchOpensThroughThePassageWindowAndTheWindowCannotBeOpenedAgain) {
    EXPECT_EQ(Run("set C_Door1 true\nset C_R0DL true\nadvance 0.2\n"
                  "tap Door1\nadvance 0.2\ntap R5\nadvance 0.2\nprint cameras\n"
                  "tap Latch\nadvance 2\nprint cameras\nprint interactable BackButton\n"
                  "advance 2.5\nprint interactable BackButton\nget C_R5DL\nprint node R5\n"
                  "print node Latch\n"),
              "cameras=itemCamera,Camera\ncameras=itemCamera,Cam_R5Window\n"
              "BackButton interactable=false\nBackButton interactable=true\nC_R5DL=true\n"
              "R5 active=true layer=2 pos=(-1.9,0.9,-2.5) euler=(0,0,0)\n"
              "Latch active=true layer=0 pos=(-0.023,-0.8588,0.5555) euler=(0,0,0)\n");
}

TEST_F(MechanismScene, OpenLatchIsRestoredOnTheNextLoad) {
    Run("set C_R5DL true\n");
    // Dropping the record from memory makes the next load depend on what was saved; otherwise the
    // check could pass on leftover state.
    SaveData::Unload();
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("MainScene", &error)) << error;
    h.engine.Frame();
    EXPECT_EQ(Run("print node Latch\nprint node R5\n"),
              "Latch active=true layer=0 pos=(-0.023,-0.8588,0.5555) euler=(0,0,0)\n"
              "R5 active=true layer=2 pos=(-1.9,0.9,-2.5) euler=(0,0,0)\n");
}

}  // namespace
