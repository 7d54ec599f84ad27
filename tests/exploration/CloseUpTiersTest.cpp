/*
 * Checks how close-ups stack on the main view and how a tap inside one is resolved. The fixture
 * chains three tiers, each holding a reference to the view it was opened from: Zoom replaces that
 * parent, Zoom2 opens over it, and a release on Back returns to it. Tests drive the chain with
 * Zoom and Release, then compare the list of shown cameras and the count of button sounds. The
 * last part tests the tap rule table by itself, with a small probe in place of a real tier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exploration/ExplorationFixture.h"
#include "exploration/TapRule.h"
#include "inventory/ItemListCameraController.h"

namespace {

// A first-tier close-up opened from the main view, a second-tier close-up over it and a
// third-tier close-up (the hall) over that.
class CloseUpTiers : public ExplorationFixture {
  protected:
    ZoomCameraObj* opener = nullptr;
    SubCameraController* tier1 = nullptr;
    SubCamera2* tier2 = nullptr;
    SubCamera3* tier3 = nullptr;
    host::Light* hallLight = nullptr;

    void SetUp() override {
        ExplorationFixture::SetUp();
        tier1 = FirstTier("Cam_Tier1", &opener);
        tier2 = CloseUpCamera("Cam_Tier2")->Add<SubCamera2>();
        // Each tier gets its parent as a node: the second tier returns to the first, and the third
        // to the second. Zoom depends on that parent being shown.
        tier2->subcamera = &tier1->N();
        tier2->subcamera2Ray = tier2->N().Get<host::Camera>();
        tier3 = CloseUpCamera("HallCamera")->Add<SubCamera3>();
        tier3->subcamera2 = &tier2->N();
        hallLight = Make("Sun")->Add<host::Light>();
        items->directionalLight = hallLight;
        h.engine.Frame();  // every close-up hides itself or is hidden by its opener
        // Puts the buttons in the main view's state by hand, so that later changes come from the
        // tiers under test.
        left->interactable = right->interactable = true;
        back->interactable = false;
    }

    // Lists the shown views in fixed order from the main view to the hall, whatever order they
    // were opened in.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (host::Node* n : {mainCam, &tier1->N(), &tier2->N(), &tier3->N()})
            if (n->ActiveInHierarchy()) out.push_back(n->name);
        return out;
    }
};

TEST_F(CloseUpTiers, EveryCloseUpStartsHiddenAndTakesTheSharedReferencesWhenFirstShown) {
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainCamera"});
    opener->Zoom();
    h.engine.Frame();
    EXPECT_EQ(tier1->maincamera, mainCam);
    EXPECT_EQ(tier1->backButton, back);
    EXPECT_EQ(tier1->eventsystem, events);
    EXPECT_EQ(tier1->canvas, overlay);
    EXPECT_EQ(tier2->canvas, overlay);
}

TEST_F(CloseUpTiers, BackClimbsOneTierPerPressAndGivesTheTurnButtonsBackOnlyInTheMainView) {
    opener->Zoom();
    EXPECT_FALSE(left->interactable);
    EXPECT_TRUE(back->interactable);
    h.engine.Frame();
    tier2->Zoom();
    h.engine.Frame();
    tier3->Zoom();
    h.engine.Frame();
    EXPECT_EQ(Shown(), std::vector<std::string>{"HallCamera"});

    // One release must close one tier only: the parent it brings back must not react to the same
    // press.
    Release(&back->N());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Cam_Tier2"});
    Release(&back->N());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Cam_Tier1"});
    EXPECT_FALSE(left->interactable);
    EXPECT_FALSE(right->interactable);
    EXPECT_TRUE(back->interactable);
    Release(&back->N());
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainCamera"});
    EXPECT_TRUE(left->interactable);
    EXPECT_TRUE(right->interactable);
    EXPECT_FALSE(back->interactable);
    // Three openings and three presses of Back, one sound each.
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton"), 6);
}

TEST_F(CloseUpTiers, ZoomOfATierWhoseParentIsHiddenDoesNothingAndIsSilent) {
    tier2->Zoom();
    tier3->Zoom();
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainCamera"});
    EXPECT_TRUE(Played().empty());
}

TEST_F(CloseUpTiers, ZoomOfAnOpenTierDoesNothingAgain) {
    opener->Zoom();
    tier2->Zoom();
    tier2->Zoom();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Cam_Tier2"});
    // One sound for the opener and one for the first Zoom of the second tier; the repeat adds
    // none.
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton"), 2);
}

TEST_F(CloseUpTiers, ThirdTierZoom2OpensOverItsParentAndLeavesItShown) {
    opener->Zoom();
    tier2->Zoom();
    tier3->Zoom2();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Cam_Tier2", "HallCamera"}));
    tier3->Zoom2();
    // Still 3 after the second Zoom2, one for each tier opened, so opening an already open tier is
    // silent.
    EXPECT_EQ(h.sound.CountOf("se", "SE/PButton"), 3);
}

TEST_F(CloseUpTiers, LeavingTheHallSwitchesItsLightOffEvenWhenItWasNeverOn) {
    opener->Zoom();
    tier2->Zoom();
    tier3->Zoom();
    h.engine.Frame();
    // Set by hand after opening, so the result depends on Back alone. A light that is already off
    // must stay off, which rules out a plain toggle.
    hallLight->SetEnabled(false);
    tier3->Back();
    EXPECT_FALSE(hallLight->Enabled());
    tier3->Zoom();
    hallLight->SetEnabled(true);
    tier3->Back();
    EXPECT_FALSE(hallLight->Enabled());

    // The light is tied to the node's name: under any name but HallCamera the same component
    // leaves it on.
    tier3->N().name = "Cam_Other";
    tier3->Zoom();
    hallLight->SetEnabled(true);
    tier3->Back();
    EXPECT_TRUE(hallLight->Enabled());
}

TEST_F(CloseUpTiers, ReleaseOverAnItemButtonNeitherTapsNorLeaves) {
    // A lock is in reach, its key is held and slot 0 is selected, so a release that got through
    // would show in selectedNode or in the key's flag.
    Target("Door1Lock", 5);
    Record().item_WornKey = true;
    items->itemListBtn[0] = true;
    opener->Zoom();
    h.engine.Frame();
    host::Node* slot = Make("ItemListBtn (0)");
    Release(slot);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Cam_Tier1"});
    EXPECT_EQ(tier1->selectedNode, nullptr);
    EXPECT_TRUE(Record().item_WornKey);
    // The name decides: a release on this panel leaves the close-up as Back does, although its
    // name also begins with "Item".
    host::Node* named = Make("ItemBackButtonPanel");
    Release(named);
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainCamera"});
}

TEST_F(CloseUpTiers, ReleaseWhileTheOverlayCanvasIsShownIsIgnoredByTheCloseUp) {
    opener->Zoom();
    h.engine.Frame();
    overlay->SetActive(true);
    Release(&back->N());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Cam_Tier1"});
}

TEST_F(CloseUpTiers, TapRayPassesNodesOnTheNoTapLayerAndHitsWhatIsBehind) {
    host::Node* taken = Target("Tongs", 3, host::kNoTapLayer);
    host::Node* behind = Target("Shelf", 6, host::kTapLayer);
    opener->Zoom();
    h.engine.Frame();
    Release();
    EXPECT_EQ(tier1->selectedNode, behind);
    EXPECT_NEAR(tier1->hit.distance, 5.5f, 1e-3f);
    // Only the layer changes, and the nearer node is hit at once, so the layer alone had let the
    // ray through.
    taken->layer = host::kDefaultLayer;
    Release();
    EXPECT_EQ(tier1->selectedNode, taken);
}

// A tier for the dispatch alone: the rows write what ran.
struct Probe {
    // The dispatch is handed just the rules and the probe, so this member is where it finds the
    // node whose name it matches.
    host::Node* selectedNode = nullptr;
    std::vector<std::string> ran;
    // Read by the row conditions in opposite senses: the first Lock row needs it false, the second
    // Water row needs it true.
    bool allow = true;
};

// A row without a condition holds whenever the name matches. For Lock with allow true, the first
// row fails, "opened" runs and ends the search, so "never" is not reached. The Water rows are each
// checked on their own, so with allow false the middle one is skipped and "c" still runs after
// "a".
const TapRule<Probe> kProbeRules[] = {
    {"Lock", [](Probe& p) { return !p.allow; }, [](Probe& p) { p.ran.push_back("refused"); }},
    {"Lock", nullptr, [](Probe& p) { p.ran.push_back("opened"); }},
    {"Lock", nullptr, [](Probe& p) { p.ran.push_back("never"); }},
    {"Water", nullptr, [](Probe& p) { p.ran.push_back("a"); }, Check::OnItsOwn},
    {"Water", [](Probe& p) { return p.allow; }, [](Probe& p) { p.ran.push_back("b"); },
     Check::OnItsOwn},
    {"Water", nullptr, [](Probe& p) { p.ran.push_back("c"); }, Check::OnItsOwn},
};

TEST(TapRuleDispatch, FirstRowThatHoldsEndsTheSearchUnlessRowsAreCheckedOnTheirOwn) {
    // "Lockx" shows that the whole name must match, not just its beginning. The last case shows
    // that a null node runs no row.
    host::Node lock("Lock"), water("Water"), other("Lockx");
    struct Case {
        host::Node* node;
        bool allow;
        std::vector<std::string> ran;
    } cases[] = {
        {&lock, true, {"opened"}},   {&lock, false, {"refused"}}, {&water, true, {"a", "b", "c"}},
        {&water, false, {"a", "c"}}, {&other, true, {}},          {nullptr, true, {}}};
    for (const Case& c : cases) {
        Probe p{c.node, {}, c.allow};
        ApplyTapRules<Probe>(kProbeRules, p);
        EXPECT_EQ(p.ran, c.ran) << (c.node ? c.node->name : "none") << " " << c.allow;
    }
}

}  // namespace
