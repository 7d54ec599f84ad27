/*
 * Checks components that pass the open or closed state of a view on to other objects: node
 * visibility, colliders and renderer materials. Each test builds its nodes in a bare engine, links
 * them by pointer and then opens or closes the view with SetActive. The OnEnable components and
 * the material swapper sit on the view node itself and answer within the SetActive call, so those
 * tests run no frames. The switch sits on a node of its own and looks at the view when called, or
 * once a frame for its colliders, so its collider test must run a frame after each change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/HeadlessHost.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "mechanisms/OnEnableCollider.h"
#include "mechanisms/OnEnableObject.h"
#include "mechanisms/PassageMaterial.h"
#include "mechanisms/SwitchObject.h"

namespace {

class Followers : public ::testing::Test {
  protected:
    host::HeadlessHost h;
    host::Node* Make(const char* name) { return h.engine.CreateNode(name); }
};

TEST_F(Followers, SwitchObjectIgnoresSwitchesWhileItsCloseUpIsClosed) {
    host::Node* view = Make("Cam_Yard");
    auto* statue = Make("Statue")->Add<SwitchObject>();
    statue->subCamera = view;
    statue->A = Make("horse_statue0");
    statue->B = Make("horse_statue1");
    statue->B->SetActive(false);
    view->SetActive(false);
    // The view is closed, so this call must leave A shown and B hidden, exactly as they were set
    // up.
    statue->AtoB();
    EXPECT_TRUE(statue->A->ActiveSelf());
    EXPECT_FALSE(statue->B->ActiveSelf());
    view->SetActive(true);
    statue->AtoB();
    EXPECT_FALSE(statue->A->ActiveSelf());
    EXPECT_TRUE(statue->B->ActiveSelf());
    view->SetActive(false);
    statue->BtoA();
    EXPECT_FALSE(statue->A->ActiveSelf());
    view->SetActive(true);
    statue->BtoA();
    EXPECT_TRUE(statue->A->ActiveSelf());
    EXPECT_FALSE(statue->B->ActiveSelf());
}

TEST_F(Followers, SwitchObjectWithColliderOffKeepsTheLooksUntappableWhileItsViewIsClosed) {
    host::Node* view = Make("Cam_Lantern");
    auto* sw = Make("Switch")->Add<SwitchObject>();
    sw->subCamera = view;
    sw->A = Make("A");
    sw->B = Make("B");
    auto* a = sw->A->Add<host::BoxCollider>();
    auto* b = sw->B->Add<host::BoxCollider>();
    sw->colliderOff = true;
    view->SetActive(false);
    h.engine.Frame();
    EXPECT_EQ(sw->colliderA, a);
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(b->Enabled());
    // Switching the collider on by hand shows that the closed state is applied again on later
    // frames, not just once when the view closes.
    a->SetEnabled(true);
    h.engine.Frame();
    EXPECT_FALSE(a->Enabled());
    view->SetActive(true);
    h.engine.Frame();
    EXPECT_TRUE(a->Enabled());
    EXPECT_TRUE(b->Enabled());

    // Cleared while the view is still open and both colliders are on, so closing the view must now
    // leave them on.
    sw->colliderOff = false;
    view->SetActive(false);
    h.engine.Frame();
    EXPECT_TRUE(a->Enabled());
}

TEST_F(Followers, OnEnableObjectSwitchesTheSameSetsEachTimeAndANodeInBothEndsAsItsLastList) {
    host::Node* cam = Make("Cam");
    cam->SetActive(false);
    auto* f = cam->Add<OnEnableObject>();
    host::Node* on = Make("On");
    host::Node* off = Make("Off");
    // This node is in both lists, so its result shows their order: OnOff is applied after OnOn in
    // both directions. Opening shows it and then hides it; closing hides it and then shows it.
    host::Node* both = Make("Both");
    f->OnOn = {on, both};
    f->OnOff = {off, both};
    // The second pass proves that the lists are still whole after one open and close.
    for (int i = 0; i < 2; ++i) {
        cam->SetActive(true);
        EXPECT_TRUE(on->ActiveSelf());
        EXPECT_FALSE(off->ActiveSelf());
        EXPECT_FALSE(both->ActiveSelf());
        cam->SetActive(false);
        EXPECT_FALSE(on->ActiveSelf());
        EXPECT_TRUE(off->ActiveSelf());
        EXPECT_TRUE(both->ActiveSelf());
    }
}

TEST_F(Followers, OnEnableColliderFollowsItsNodeAndEmptyListsDoNothing) {
    host::Node* cam = Make("Cam");
    cam->SetActive(false);
    auto* f = cam->Add<OnEnableCollider>();
    auto* on = Make("Target")->Add<host::BoxCollider>();
    auto* off = Make("Opener")->Add<host::BoxCollider>();
    on->SetEnabled(false);
    f->OnOn = {on};
    f->OnOff = {off};
    cam->SetActive(true);
    EXPECT_TRUE(on->Enabled());
    EXPECT_FALSE(off->Enabled());
    cam->SetActive(false);
    EXPECT_FALSE(on->Enabled());
    EXPECT_TRUE(off->Enabled());
    // With nothing listed, opening must keep what the last closing left: the first collider off,
    // the second on.
    f->OnOn.clear();
    f->OnOff.clear();
    cam->SetActive(true);
    EXPECT_FALSE(on->Enabled());
    EXPECT_TRUE(off->Enabled());
}

TEST_F(Followers, PassageMaterialGivesBothRenderersTheOpenMaterialsWhileActive) {
    host::Node* cam = Make("Cam");
    cam->SetActive(false);
    auto* f = cam->Add<PassageMaterial>();
    host::Material normal, open;
    auto* r0 = Make("Wall0")->Add<host::MeshRenderer>();
    auto* r1 = Make("Wall1")->Add<host::MeshRenderer>();
    // Two renderers share one-entry material lists, so each renderer must receive the whole list
    // rather than the entry at its own index.
    f->meshRenderer = {r0, r1};
    f->normal = {&normal};
    f->otp = {&open};
    cam->SetActive(true);
    EXPECT_EQ(r0->materials, std::vector<host::Material*>{&open});
    EXPECT_EQ(r1->materials, std::vector<host::Material*>{&open});
    cam->SetActive(false);
    EXPECT_EQ(r0->materials, std::vector<host::Material*>{&normal});
    EXPECT_EQ(r1->materials, std::vector<host::Material*>{&normal});
}

}  // namespace
