// The shell's persistent objects (the fade with its interstitial hand-over, the quit dialog) exist
// whatever scene the game starts in, and there is only ever one of them.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "shell/Fade.h"

namespace {

class PersistentShell : public SceneFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    int FadeNodes() {
        int n = 0;
        for (size_t i = 0; i < h.engine.RootCount(); ++i)
            if (h.engine.RootAt(i)->name == "DontDestroyCanvas" &&
                !h.engine.RootAt(i)->IsDestroyed())
                ++n;
        return n;
    }
};

}  // namespace

TEST_P(PersistentShell, HomeFromTheFirstSceneReachesTheTitleWithOneFadeAndNoStuckLoading) {
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow(GetParam(), &error)) << error;
    if (std::string(GetParam()) == "TitleScene") Run("advance 1\npress LoadGame\n");
    Run("advance 1\n");
    ASSERT_NE(Fade::instance, nullptr);
    EXPECT_EQ(FadeNodes(), 1);
    Run("press HomeButton\nadvance 20\n");
    EXPECT_EQ(Run("print node Loading\n").substr(0, 20), "Loading active=false");
    EXPECT_EQ(FadeNodes(), 1);
    Run("press LoadGame\nadvance 1\n");
    EXPECT_EQ(Run("print cameras\n"), "cameras=itemCamera,MainCamera\n");
    EXPECT_EQ(FadeNodes(), 1);
}

INSTANTIATE_TEST_SUITE_P(FirstScene, PersistentShell, ::testing::Values("TitleScene", "MainScene"));
