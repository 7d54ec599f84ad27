/*
 * Pins down the order in which the engine calls component hooks, and how nodes are found, placed
 * and destroyed. Probe components write each hook they receive to one static journal, and the
 * tests compare that journal with an exact list. Take reads and empties it, so an expectation
 * covers just what happened since the previous Take. Some tests call Take merely to drop the
 * entries of their setup.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/Engine.h"
#include "host/HeadlessHost.h"

using namespace host;

namespace {

struct Lifecycle : ::testing::Test {
    HeadlessHost h;
    // The journal is static and outlives a test, so entries left by an earlier one have to go
    // first.
    void SetUp() override { Probe::Journal().clear(); }
    Probe* AddProbe(Node* n, const std::string& tag) {
        auto p = std::make_unique<Probe>();
        // Set before the component is added, because on an active node AddComponent runs Awake and
        // OnEnable at once and both write the tag.
        p->tag = tag;
        // The node owns the probe from here on; the returned pointer is good only as long as the
        // node keeps it.
        return static_cast<Probe*>(n->AddComponent(std::move(p)));
    }
    std::vector<std::string> Take() {
        auto j = Probe::Journal();
        Probe::Journal().clear();
        return j;
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    Node* n = h.engine.CreateNode("A");
    AddProbe(n, "a");
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    h.engine.Frame();
    // Start waits for the first frame and comes just before the first Update; the second frame
    // shows that it does not repeat.
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update"}));
    h.engine.Frame();
    EXPECT_EQ(Take(), (V{"a.Update"}));
}

TEST_F(Lifecycle, InactiveNodeAwakesOnFirstActivationOnly) {
    Node* root = h.engine.CreateNode("R");
    Node* child = root->AddChild("C");
    child->SetActive(false);
    AddProbe(child, "c");
    // A component added to an inactive node hears nothing, not even Awake, until the node is first
    // activated.
    EXPECT_TRUE(Take().empty());
    child->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
    child->SetActive(false);
    child->SetActive(true);
    // No Start appears here because no frame has run.
    EXPECT_EQ(Take(), (V{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, ParentDeactivationReachesChildrenAndActiveInHierarchy) {
    Node* root = h.engine.CreateNode("R");
    Node* child = root->AddChild("C");
    AddProbe(child, "c");
    Take();
    root->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
    // The child is already off through its parent, so clearing its own flag changes nothing
    // effective and calls no hook.
    child->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(Take().empty());  // the child stays off by its own flag
    child->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.OnEnable"}));
}

TEST_F(Lifecycle, UpdatesRunInNodeOrderDepthFirstThenComponentOrder) {
    Node* a = h.engine.CreateNode("A");
    Node* a1 = a->AddChild("A1");
    Node* b = h.engine.CreateNode("B");
    // Probes are added in an order unlike the expected one, which shows that the tree decides and
    // not the time of adding. A node's own components come before its children's, so a2 runs ahead
    // of a1.
    AddProbe(b, "b");
    AddProbe(a1, "a1");
    AddProbe(a, "a");
    AddProbe(a, "a2");
    h.engine.Frame();
    Take();
    h.engine.Frame();
    EXPECT_EQ(Take(), (V{"a.Update", "a2.Update", "a1.Update", "b.Update"}));
}

TEST_F(Lifecycle, NodeShownDuringFrameGetsFirstUpdateNextFrame) {
    Node* a = h.engine.CreateNode("A");
    Node* view = h.engine.CreateNode("View");
    view->SetActive(false);
    AddProbe(view, "v");
    Probe* opener = AddProbe(a, "a");
    h.engine.Frame();
    opener->onUpdate = [&] {
        view->SetActive(true);
        opener->onUpdate = nullptr;
    };
    Take();
    h.engine.Frame();
    // View comes after A in node order and wakes while A updates, yet its Start and Update wait
    // for the next frame.
    EXPECT_EQ(Take(), (V{"a.Update", "v.Awake", "v.OnEnable"}));
    h.engine.Frame();
    // Start runs ahead of the updates of the whole frame, so v.Start precedes a.Update although A
    // is the earlier node.
    EXPECT_EQ(Take(), (V{"v.Start", "a.Update", "v.Update"}));
}

TEST_F(Lifecycle, NodeHiddenBeforeItsTurnIsSkipped) {
    Node* a = h.engine.CreateNode("A");
    Node* b = h.engine.CreateNode("B");
    Probe* pa = AddProbe(a, "a");
    AddProbe(b, "b");
    h.engine.Frame();
    // A updates before B, so B is switched off before its turn and gets OnDisable in place of
    // Update.
    pa->onUpdate = [&] { b->SetActive(false); };
    Take();
    h.engine.Frame();
    EXPECT_EQ(Take(), (V{"a.Update", "b.OnDisable"}));
}

TEST_F(Lifecycle, DestroyInFrameIsDeferredAndCallsDisableThenDestroy) {
    Node* a = h.engine.CreateNode("A");
    Node* b = h.engine.CreateNode("B");
    Probe* pa = AddProbe(a, "a");
    AddProbe(b->AddChild("B1"), "b1");
    h.engine.Frame();
    pa->onUpdate = [&] {
        h.engine.Destroy(b);
        pa->onUpdate = nullptr;
    };
    Take();
    h.engine.Frame();
    // Destroy only marks the node: b1 still gets this frame's Update, and its closing hooks
    // follow. By the end of the frame neither B nor its child can be found.
    EXPECT_EQ(Take(), (V{"a.Update", "b1.Update", "b1.OnDisable", "b1.OnDestroy"}));
    EXPECT_EQ(h.engine.FindAny("B"), nullptr);
    EXPECT_EQ(h.engine.FindAny("B1"), nullptr);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButNodeStaysActive) {
    Node* a = h.engine.CreateNode("A");
    Probe* p = AddProbe(a, "a");
    h.engine.Frame();
    p->SetEnabled(false);
    Take();
    h.engine.Frame();
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    h.engine.Frame();
    // Enabling again brings OnEnable but no second Start, since the probe had started in the first
    // frame.
    EXPECT_EQ(Take(), (V{"a.OnEnable", "a.Update"}));
}

TEST_F(Lifecycle, FindSeesActiveNodesOnlyFindAnySeesAll) {
    Node* r = h.engine.CreateNode("Room");
    Node* s = r->AddChild("Shelf");
    s->AddChild("Tongs");
    // The engine's FindPath starts from a root's name, whereas a node's FindPath, used below,
    // starts from its children.
    EXPECT_EQ(h.engine.FindPath("Room/Shelf/Tongs")->Path(), "Room/Shelf/Tongs");
    EXPECT_NE(h.engine.Find("Tongs"), nullptr);
    s->SetActive(false);
    // Tongs has its own flag on; it drops out of Find because its parent is off.
    EXPECT_EQ(h.engine.Find("Tongs"), nullptr);
    EXPECT_NE(h.engine.FindAny("Tongs"), nullptr);
    EXPECT_EQ(r->Child("Shelf"), s);
    EXPECT_EQ(r->FindPath("Shelf/Tongs"), s->Child("Tongs"));
}

TEST_F(Lifecycle, TransformsComposeAndEulerRoundTrips) {
    Node* p = h.engine.CreateNode("P");
    Node* c = p->AddChild("C");
    p->SetLocalPosition({1, 0, 0});
    p->SetLocalEulerAngles({0, 90, 0});
    // The parent's turn carries the child's +z offset to +x, so its world x is 1 + 1 = 2.
    c->SetLocalPosition({0, 0, 1});
    const Vec3 w = c->WorldPosition();
    EXPECT_NEAR(w.x, 2, 1e-5);  // +z turned 90 degrees about y points along +x
    EXPECT_NEAR(w.z, 0, 1e-5);
    c->SetWorldPosition({1, 2, 3});
    EXPECT_NEAR(glm::length(c->WorldPosition() - Vec3(1, 2, 3)), 0, 1e-5);
    // Several angle triples can describe one rotation. These lie in the form the getter returns,
    // from 0 up to 360, so 350 must come back as 350 and not as -10.
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 15, 0), Vec3(0, 270, 45), Vec3(80, 0, 0)}) {
        c->SetLocalEulerAngles(e);
        const Vec3 back = c->LocalEulerAngles();
        EXPECT_NEAR(glm::length(back - e), 0, 1e-3) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(Lifecycle, PersistentRootSurvivesSceneReplacement) {
    Node* keep = h.engine.CreateNode("Keep");
    h.engine.DontDestroyOnLoad(keep);
    Node* gone = h.engine.CreateNode("Gone");
    AddProbe(gone, "g");
    Take();
    h.engine.sceneFolder = std::string(ESCAPEROOM_ASSETS) + "/scenes";
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("DemoScene", &error)) << error;
    // No frame has run since the load, so the old scene's hooks were called inside LoadSceneNow
    // itself.
    EXPECT_EQ(Take(), (V{"g.OnDisable", "g.OnDestroy"}));
    EXPECT_NE(h.engine.FindAny("Keep"), nullptr);
    EXPECT_EQ(h.engine.FindAny("Gone"), nullptr);
    EXPECT_EQ(h.engine.ActiveScene(), "DemoScene");
}

TEST_F(Lifecycle, UnloadRunsEveryHookBeforeAnyNodeIsFreed) {
    // A component whose OnDisable reaches into another root of the same scene.
    struct Peek : Probe {
        // A plain pointer without ownership; reading it in OnDisable is valid only while the other
        // root is still allocated.
        Node* other = nullptr;
        void OnDisable() override { Journal().push_back("peek sees " + other->name); }
    };
    Node* first = h.engine.CreateNode("First");
    Node* second = h.engine.CreateNode("Second");
    auto peek = std::make_unique<Peek>();
    // First is the earlier root. If roots were freed one after another, it would be gone by the
    // time Second's OnDisable reads its name.
    peek->other = first;
    second->AddComponent(std::move(peek));
    Take();
    std::string error;
    ASSERT_TRUE(h.engine.LoadSceneNow("DemoScene", &error)) << error;
    // The tag was left at its default, hence the p; OnDisable is overridden and writes its own
    // line instead.
    EXPECT_EQ(Take(), (V{"peek sees First", "p.OnDestroy"}));
}
