#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "SceneFixture.h"
#include "SlowBuild.h"
#include "guide/GuideShot.h"
#include "host/Node.h"

namespace {

const host::Vec2 kPicture{1000, 750};

// The answer entry of the steps table in assets/pictures.json whose marker would enclose a thing
// seen at r: a little larger, and never smaller than the smallest marker.
std::string Suggest(const std::string& picture, const host::Rect& r) {
    std::ostringstream s;
    const host::Vec2 size = glm::max(r.Size() * 1.1f + 10.0f, host::Vec2(128, 100)), c = r.Center();
    s << "[\"" << picture << "\", \"M\", " << std::lround(size.x) << ", " << std::lround(size.y)
      << ", " << std::lround(c.x) << ", " << std::lround(c.y) << "]";
    return s.str();
}

bool Inside(const host::Rect& inner, const host::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

TEST(FrameShot, PutsEachBoxInsideItsRectangleAndFillsIt) {
    const host::Box left{{-1.2f, 0, 4}, {-0.8f, 0.4f, 4.4f}},
        right{{0.8f, 0, 4}, {1.2f, 0.4f, 4.4f}};
    struct Case {
        const char* what;
        std::vector<host::ShotTarget> targets;
    };
    const std::vector<Case> cases = {
        {"off-centre, small", {{left, {{-400, -300}, {-200, -100}}}}},
        {"centre, large", {{right, {{-300, -250}, {300, 250}}}}},
        {"two things, each in its own",
         {{left, {{-450, -100}, {-150, 200}}}, {right, {{150, -100}, {450, 200}}}}},
    };
    for (const Case& c : cases) {
        const host::Shot shot = host::FrameShot({0, 1, -2}, c.targets, kPicture);
        for (const host::ShotTarget& t : c.targets) {
            const auto seen = shot.Project(t.box);
            ASSERT_TRUE(seen) << c.what;
            EXPECT_TRUE(Inside(*seen, t.rect)) << c.what << ": seen at " << Suggest(c.what, *seen);
            const host::Vec2 fill = seen->Size() / t.rect.Size();
            EXPECT_GT(std::max(fill.x, fill.y), 0.5f) << c.what;
        }
    }
}

class GuideShotTest : public SceneFixture {};

// Every marker of every answer encloses the thing the catalogue names for it, seen through the
// picture's own shot, and lies wholly on the picture.
TEST_F(GuideShotTest, EveryMarkerEnclosesItsThing) {
    // Also: the shots are searched for on the development machines' floating point; the cross
    // build's fused multiply-adds move a few chosen shots by a hair.
    SKIP_GEOMETRY_IN_SLOW_BUILDS();
    LoadMainScene();
    PictureCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(std::string(ESCAPEROOM_ASSETS) + "/pictures.json", error)) << error;
    const std::vector<MarkerPlacement> placements = MarkerPlacements();
    ASSERT_FALSE(placements.empty());
    const host::Rect picture{kPicture * -0.5f, kPicture * 0.5f};
    std::map<std::string, std::optional<host::Shot>> shots;
    for (const MarkerPlacement& p : placements) {
        const std::string where = std::string(ProgressionChain::Row(p.step).name) + " " + p.picture;
        const host::Rect marker = MarkerArea(p.rect);
        EXPECT_TRUE(Inside(marker, picture)) << where << ": the marker leaves the picture";
        const PictureEntry* entry = catalog.Find(p.picture);
        if (!entry) {
            ADD_FAILURE() << where << ": not in the catalogue";
            continue;
        }
        const host::Node* thing = MarkedNode(h.engine, *entry, p);
        if (!thing) {
            ADD_FAILURE() << where << ": names no node of the scene";
            continue;
        }
        if (!shots.count(p.picture))
            shots[p.picture] = GuideShot(h.engine, *entry, p.picture, placements, kPicture);
        const std::optional<host::Shot>& shot = shots[p.picture];
        const auto box = host::WorldBox(*thing);
        const auto seen = shot && box ? shot->Project(*box) : std::nullopt;
        if (!seen) {
            ADD_FAILURE() << where << ": no shot, or " << thing->name << " lies behind the eye";
            continue;
        }
        EXPECT_TRUE(Inside(*seen, marker))
            << where << ": " << entry->MarkFor(ProgressionChain::Row(p.step).name) << " is seen at "
            << Suggest(p.picture, *seen);
    }
}

// The nodes a picture draws as shown or hidden are nodes of the scene.
TEST_F(GuideShotTest, PictureStatesNameNodesOfTheScene) {
    LoadMainScene();
    PictureCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(std::string(ESCAPEROOM_ASSETS) + "/pictures.json", error)) << error;
    for (const auto& [name, entry] : catalog.Entries()) {
        for (const auto* paths : {&entry.show, &entry.hide})
            for (const std::string& path : *paths)
                EXPECT_NE(h.engine.FindPath(path), nullptr) << name << ": " << path;
        if (!entry.subject.empty()) {
            EXPECT_NE(h.engine.FindPath(entry.subject), nullptr) << name << ": " << entry.subject;
        }
    }
}

}  // namespace
