#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SceneFixture.h"
#include "SlowBuild.h"
#include "guide/GuideShot.h"
#include "host/Camera.h"
#include "host/HeadlessHost.h"
#include "host/Layers.h"
#include "host/Node.h"
#include "host/Renderables.h"

namespace {

const host::Vec2 kPicture{1000, 750};

// A thing a picture is about is plainly in it: a good part of it lies on the picture (a large
// thing may reach beyond the frame), and most of that part is not covered by something nearer.
constexpr float kOnPicture = 0.1f, kPlainly = 0.5f;

// Pictures whose thing is known to be partly or wholly covered, with why. Each must still be
// covered (the check says so when one is fixed, so the list only shrinks).
const std::map<std::string, const char*> kKnownCovered = {
    {"wAxeA1 Mill/Room/JunkPile/GapBack", "the gap lies behind the loose planks"},
    {"wColor3A2 Hall/Basement/Color3Spot/Color3", "the shot looks at the dials through the floor"},
    {"wColor3A3 Hall/Basement/Color3Spot/Color3", "the shot looks at the dials through the floor"},
    {"wLadder2A3 Hall/Chamber/Ladder2/Ladder2b", "the ladder part is set in its concrete block"},
    {"wNumberA6 Cellar/Lock_Drawers/BoxFormNPanel/NumberDrawer/Matchsticks",
     "the drawer is drawn shut (an open pose is not a shown or hidden node)"},
    {"wOrder5A5 Cellar/Lock_Drawers/BoxFormOPanel5/AnimalDrawer/MatchBox",
     "the drawer is drawn shut (an open pose is not a shown or hidden node)"},
    {"wPositionA3 Mill/Room/Candle", "the candle stands deep in its niche"},
    {"wPositionA5 Mill/Room/PositionPanel/Drawer/Pliers",
     "the drawer is drawn shut (an open pose is not a shown or hidden node)"},
    {"wPush9A5 Hall/Chamber/Barrel0", "the basement's north wall stands in front of the barrel"},
    {"wR5DLA2 Canal/Passage/R5DLeaf", "the door is drawn open: the leaf is hidden"},
    {"wTongsA0 Cellar/Door1",
     "the door's hit area takes in the doorway's frame, which the hearth's pillar hides from the "
     "first stand; the leaf itself is in plain view"},
    {"wSetRotHandleA4 Hall/Hatch/HatchSpot/HatchSockets/SetRotHandle",
     "the handle sits inside its socket"},
};

class GuidePictureSightTest : public SceneFixture {};

// Every camera picture shows its subject, and every marked thing, on the picture and not behind
// a wall or another object: a shot from the wrong side of a wall fails here.
TEST_F(GuidePictureSightTest, EveryPictureShowsWhatItIsAbout) {
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    LoadMainScene();
    PictureCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(std::string(ESCAPEROOM_ASSETS) + "/pictures.json", error)) << error;
    const std::vector<MarkerPlacement> placements = MarkerPlacements();
    for (const auto& [name, entry] : catalog.Entries()) {
        if (entry.kind != PictureEntry::Kind::Camera || entry.subject.empty()) continue;
        const std::optional<host::Shot> shot =
            GuideShot(h.engine, entry, name, placements, kPicture);
        if (!shot) {
            // A picture of a thing without a box (a light, an empty frame) is its camera's view.
            const host::Node* subject = h.engine.FindPath(entry.subject);
            EXPECT_FALSE(subject && host::WorldBox(*subject)) << name << ": no shot";
            continue;
        }
        std::vector<std::string> things{entry.subject};
        for (const MarkerPlacement& p : placements)
            if (p.picture == name)
                things.push_back(entry.MarkFor(ProgressionChain::Row(p.step).name));
        for (const std::string& path : things) {
            const host::Node* thing = h.engine.FindPath(path);
            if (!thing) continue;  // PictureStatesNameNodesOfTheScene names it
            const ThingSight sight = SeeThing(h.engine, entry, *shot, *thing);
            const bool plain = sight.onPicture >= kOnPicture && sight.share >= kPlainly;
            const auto known = kKnownCovered.find(name + " " + path);
            if (known != kKnownCovered.end()) {
                EXPECT_FALSE(plain) << name << ": " << path << " is plainly seen now ("
                                    << known->second << " no longer holds): drop it from the list";
                continue;
            }
            EXPECT_TRUE(plain) << name << " (" << entry.camera << "): " << path << " is "
                               << std::lround(sight.onPicture * 100) << "% on the picture, "
                               << std::lround(sight.share * 100)
                               << "% of that seen, the rest covered by "
                               << (sight.coveredBy ? sight.coveredBy->Path() : "nothing");
        }
    }
}

// A thing five metres ahead of a camera, and a wall between them: what the sight counts.
TEST(ThingSight, SeesWhatStandsInFrontAndOnThePicture) {
    host::HeadlessHost h;
    h.engine.CreateNode("Eye")->Add<host::Camera>();
    auto cube = [&h](const char* name, host::Vec3 at, host::Vec3 size) {
        host::Node* n = h.engine.CreateNode(name);
        n->Add<host::MeshRenderer>();
        n->SetLocalPosition(at);
        n->SetLocalScale(size);
        return n;
    };
    host::Node* thing = cube("Thing", {0, 0, 5}, {1, 1, 1});
    host::Node* wall = cube("Wall", {0, 0, 3}, {4, 4, 0.1f});
    PictureEntry entry;
    entry.kind = PictureEntry::Kind::Camera;
    entry.camera = "Eye";
    host::Shot ahead;  // at the origin, looking along +z
    host::Shot away = ahead;
    away.rotation = glm::angleAxis(glm::radians(180.0f), host::Vec3(0, 1, 0));

    ThingSight sight = SeeThing(h.engine, entry, ahead, *thing);
    EXPECT_TRUE(sight.drawn);
    EXPECT_FLOAT_EQ(sight.onPicture, 1);
    EXPECT_FLOAT_EQ(sight.share, 0);
    EXPECT_EQ(sight.coveredBy, wall);

    entry.hide = {"Wall"};  // a cutaway without the wall
    sight = SeeThing(h.engine, entry, ahead, *thing);
    EXPECT_FLOAT_EQ(sight.share, 1);
    EXPECT_EQ(sight.coveredBy, nullptr);

    EXPECT_FLOAT_EQ(SeeThing(h.engine, entry, away, *thing).onPicture, 0);

    thing->layer = host::kNoTapLayer;  // world cameras do not draw it
    EXPECT_FALSE(SeeThing(h.engine, entry, ahead, *thing).drawn);
}

// A revealed clue on the no-tap layer is drawn by the picture that names it, with what lies under
// it; a taken item put out of play on that layer stays out of the picture unless it is named.
TEST(ThingSight, PictureDrawsTheNoTapNodesItNames) {
    host::HeadlessHost h;
    h.engine.CreateNode("Eye")->Add<host::Camera>();
    auto cube = [&h](const char* name, host::Vec3 at, host::Vec3 size, host::Node* parent) {
        host::Node* n = parent ? parent->AddChild(name) : h.engine.CreateNode(name);
        n->Add<host::MeshRenderer>();
        n->SetLocalPosition(at);
        n->SetLocalScale(size);
        n->layer = host::kNoTapLayer;
        return n;
    };
    host::Node* clue = h.engine.CreateNode("Clue");
    clue->layer = host::kNoTapLayer;
    host::Node* paint = cube("Paint", {0, 0, 5}, {1, 1, 1}, clue);  // the clue's mesh is a child
    host::Node* taken = cube("Taken", {0, 0, 3}, {4, 4, 0.1f}, nullptr);
    PictureEntry entry;
    entry.kind = PictureEntry::Kind::Camera;
    entry.camera = "Eye";
    const host::Shot ahead;

    EXPECT_FALSE(SeeThing(h.engine, entry, ahead, *paint).drawn);

    entry.subject = "Clue";
    ThingSight sight = SeeThing(h.engine, entry, ahead, *paint);
    EXPECT_TRUE(sight.drawn);
    EXPECT_FLOAT_EQ(sight.share, 1);  // the taken item in front is not drawn
    EXPECT_EQ(sight.coveredBy, nullptr);

    entry.subject.clear();
    entry.marks = {{"Step", "Clue"}};  // a marked thing is drawn the same way
    EXPECT_TRUE(SeeThing(h.engine, entry, ahead, *paint).drawn);

    entry.marks.clear();
    entry.show = {"Clue", "Taken"};  // a picture may show the item before it is taken
    sight = SeeThing(h.engine, entry, ahead, *paint);
    EXPECT_TRUE(sight.drawn);
    EXPECT_EQ(sight.coveredBy, taken);

    const std::vector<const host::Node*> named = AnyLayerNodes(h.engine, entry);
    const int worldMask = host::Camera().cullingMask;
    EXPECT_TRUE(PictureDraws(worldMask, named, *paint));
    EXPECT_FALSE(PictureDraws(worldMask, std::vector<const host::Node*>{clue}, *taken));
}

}  // namespace
