/*
 * Casts rays at colliders and checks which node is hit, at what distance and through which layer
 * mask. Box places a node with a default box collider, one unit on a side, and Hit reduces a cast
 * to the name of the node it met. Most of the casts reuse one ray that starts at z = -10 and runs
 * along +z. The last test gets its rays from a camera's screen points instead.
 */
#include <gtest/gtest.h>

#include "host/Camera.h"
#include "host/HeadlessHost.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/Renderables.h"

using namespace host;

namespace {

struct Casts : ::testing::Test {
    HeadlessHost h;
    Node* Box(const std::string& name, Vec3 pos, int layer = 0, Node* parent = nullptr) {
        Node* n = parent ? parent->AddChild(name) : h.engine.CreateNode(name);
        n->SetLocalPosition(pos);
        n->layer = layer;
        n->Add<BoxCollider>();
        return n;
    }
    // A miss comes back as an empty name, so tests compare strings for hits and misses alike.
    std::string Hit(Ray ray, int mask = kTapMask, float maxDistance = 10000) {
        RaycastHit hit;
        return Physics::Raycast(h.engine, ray, hit, maxDistance, mask) ? hit.node->name : "";
    }
    const Ray forward{{0, 0, -10}, {0, 0, 1}};
};

}  // namespace

TEST_F(Casts, NearestHitWinsAndDistanceIsToTheEntryFace) {
    // Made before the nearer box, so taking the first collider found would give the wrong answer.
    Box("Far", {0, 0, 5});
    Box("Near", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(h.engine, forward, hit, 10000, kTapMask));
    EXPECT_EQ(hit.node->name, "Near");
    // The near box spans z -0.5 to 0.5, so the ray from -10 enters after 9.5; a limit of 9 falls
    // short of it.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
    EXPECT_EQ(Hit(forward, kTapMask, 9), "");  // beyond the distance
}

TEST_F(Casts, MaskSeesLayersZeroAndEightOnly) {
    // Bit 0 plus bit 8: 1 + 256 = 257.
    EXPECT_EQ(kTapMask, 257);
    // Stands in front of the tappable box, so the ray has to pass through it unless the mask names
    // its layer.
    Box("NoTap", {0, 0, 0}, kNoTapLayer);
    Box("Tap", {0, 0, 3}, kTapLayer);
    EXPECT_EQ(Hit(forward), "Tap");
    EXPECT_EQ(Hit(forward, 1 << kNoTapLayer), "NoTap");
}

TEST_F(Casts, DisabledCollidersAndInactiveNodesAreIgnored) {
    Node* a = Box("A", {0, 0, 0});
    Node* b = Box("B", {0, 0, 2});
    Box("C", {0, 0, 4});
    // Two ways of being ignored: a component switched off on an active node, and a node switched
    // off as a whole.
    a->Get<BoxCollider>()->SetEnabled(false);
    b->SetActive(false);
    EXPECT_EQ(Hit(forward), "C");
}

TEST_F(Casts, NoTapParentWithTappableChildrenIsHitThroughTheChildren) {
    Node* barrel = Box("Barrel", {0, 0, 0}, kNoTapLayer);
    // At half size this spans z -0.05 to 0.45, wholly inside the barrel, so the ray must cross the
    // barrel's front to reach it.
    Box("Contents", {0, 0, 0.2f}, kDefaultLayer, barrel)->SetLocalScale(Vec3(0.5f));
    EXPECT_EQ(Hit(forward), "Contents");
    SetLayerRecursively(barrel, kNoTapLayer);
    EXPECT_EQ(Hit(forward), "");
    SetLayerRecursively(barrel, kTapLayer);
    EXPECT_EQ(barrel->ChildAt(0)->layer, kTapLayer);
    // Now both are tappable, and the barrel's front at -0.5 is met first.
    EXPECT_EQ(Hit(forward), "Barrel");
}

TEST_F(Casts, RayStartingInsideAColliderDoesNotHitIt) {
    // Spans z -12 to -8 around the ray's origin; its far face must not count as a hit either.
    Box("Around", {0, 0, -10})->SetLocalScale(Vec3(4));
    Box("Ahead", {0, 0, 3});
    EXPECT_EQ(Hit(forward), "Ahead");
}

TEST_F(Casts, RotatedAndScaledBoxSphereCapsuleAndMeshShapes) {
    Node* rotated = Box("Rotated", {3, 0, 0});
    rotated->SetLocalEulerAngles({0, 45, 0});
    rotated->SetLocalScale({1, 1, 4});
    // The box is long along its own z, turned towards +x: a ray along x from the side hits it
    // at about 2 * 0.5 * ... ; aiming at (3,0,0) from the left hits near its corner.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(h.engine, Ray{{-5, 0, 0}, {1, 0, 0}}, hit, 100, kTapMask));
    EXPECT_EQ(hit.node->name, "Rotated");
    // The centre is 8 away. Unturned, the thin side would be met at 7.5; turned by 45 degrees it
    // is met 0.5 / cos 45 = 0.71 before the centre, at about 7.29.
    EXPECT_LT(hit.distance, 8 - 0.5f);

    Node* s = h.engine.CreateNode("Sphere");
    s->SetLocalPosition({0, 5, 0});
    s->Add<SphereCollider>()->radius = 1;
    EXPECT_EQ(Hit(Ray{{0, 5, -10}, {0, 0, 1}}), "Sphere");
    EXPECT_EQ(Hit(Ray{{0, 6.1f, -10}, {0, 0, 1}}), "");

    Node* c = h.engine.CreateNode("Capsule");
    c->SetLocalPosition({0, -5, 0});
    c->Add<CapsuleCollider>();  // radius 0.5, height 2 along y
    // The capsule reaches from y -6 to -4, so this ray strikes its rounded top.
    EXPECT_EQ(Hit(Ray{{0, -4.2f, -10}, {0, 0, 1}}), "Capsule");
    // The lower cap is centred at y -5.5. The ray is 0.45 off in both x and y, 0.64 in all and
    // beyond the radius of 0.5, though a box around the capsule would contain it.
    EXPECT_EQ(Hit(Ray{{0.45f, -5.95f, -10}, {0, 0, 1}}), "");  // outside the rounded end

    Node* m = h.engine.CreateNode("Mesh");
    m->SetLocalPosition({0, 10, 0});
    m->Add<MeshRenderer>()->mesh = "Cylinder";  // box of 1 x 2 x 1
    m->Add<MeshCollider>();
    // Inside the mesh's height, 9 to 11, but above what a one unit cube would cover.
    EXPECT_EQ(Hit(Ray{{0, 10.9f, -10}, {0, 0, 1}}), "Mesh");
}

TEST_F(Casts, ScreenPointRaysThroughAKnownCamera) {
    Node* camNode = h.engine.CreateNode("Camera");
    auto* cam = camNode->Add<Camera>();
    cam->fieldOfView = 90;
    h.platform.screenWidth = 1000;
    h.platform.screenHeight = 1000;
    Ray centre = cam->ScreenPointToRay({500, 500});
    EXPECT_NEAR(glm::length(centre.direction - Vec3(0, 0, 1)), 0, 1e-5);
    // With 90 degrees, the top edge of the screen is 45 degrees up.
    Ray top = cam->ScreenPointToRay({500, 1000});
    EXPECT_NEAR(top.direction.y, top.direction.z, 1e-5);
    // The right edge of a wide viewport: tan = aspect.
    cam->rect = {0, 0, 1, 0.5f};
    Ray right = cam->ScreenPointToRay({1000, 250});
    // The viewport is 1000 by 500, an aspect of 2. The field of view is vertical, so the right
    // edge lies at tan 45 * 2 = 2.
    EXPECT_NEAR(right.direction.x / right.direction.z, 2, 1e-4);
    // The viewport is the lower half of the screen and ends at y = 500.
    EXPECT_FALSE(cam->ContainsScreenPoint({500, 700}));

    // Turned and moved: projecting a point and casting back through it hits that point.
    cam->rect = {0, 0, 1, 1};
    camNode->SetLocalPosition({1, 2, 3});
    camNode->SetLocalEulerAngles({20, 30, 0});
    Node* target =
        Box("Target", camNode->WorldPosition() + camNode->WorldRotation() * Vec3(0.5f, -0.3f, 6));
    const Vec3 sp = cam->WorldToScreenPoint(target->WorldPosition());
    // The third component is the depth along the view, the 6 used to place the target.
    EXPECT_NEAR(sp.z, 6, 1e-3);
    EXPECT_EQ(Hit(cam->ScreenPointToRay(Vec2(sp))), "Target");
}
