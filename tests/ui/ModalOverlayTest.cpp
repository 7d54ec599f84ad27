#include <gtest/gtest.h>

#include "guide/GuideScene.h"
#include "ui/ModalOverlay.h"

namespace {

using namespace guide_paths;

TEST(ModalOverlayTest, OverlayCoversTheWorldWhileADialogOrViewerIsOpen) {
    GuideScene g;
    EXPECT_FALSE(g.Shown("OverlayCanvas"));
    g.Click(kHintButton);  // the ad dialog
    g.engine.Frame();
    EXPECT_TRUE(g.Shown("OverlayCanvas"));
    g.At(kHintDialog)->SetActive(false);
    g.At(kAnswerViewer)->SetActive(true);
    g.engine.Frame();
    EXPECT_TRUE(g.Shown("OverlayCanvas"));
    g.Click("GuideCanvas/AnswerCanvas/AnswerCloseButton");
    g.engine.Frame();
    EXPECT_FALSE(g.Shown("OverlayCanvas"));
    EXPECT_TRUE(g.Shown(kMenu));
    // Someone else's use of the overlay is left alone while no view changes.
    g.At("OverlayCanvas")->SetActive(true);
    g.Advance(1);
    EXPECT_TRUE(g.Shown("OverlayCanvas"));
}

}  // namespace
