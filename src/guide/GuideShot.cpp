#include "guide/GuideShot.h"

#include <algorithm>

#include "host/Camera.h"
#include "host/Engine.h"
#include "host/Node.h"
#include "host/Renderables.h"
#include "host/UI.h"

namespace {

constexpr float kMiddle = 0.25f;  // half the share of the picture that a framed thing fills

bool Contains(const host::Box& b, const host::Vec3& p) {
    return glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max));
}

bool Overlaps(const host::Box& a, const host::Box& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

bool Listed(const std::vector<std::string>& paths, const host::Node* node) {
    for (const std::string& p : paths)
        if (node->Path() == p) return true;
    return false;
}

// What may stand between the eye and the things a picture shows: one box per shown, opaque mesh
// near them, leaving out the things themselves and what surrounds the eye or a thing's centre.
struct OccluderSearch {
    const PictureEntry& entry;
    host::Vec3 eye;
    std::span<const host::ShotTarget> targets;
    std::span<const host::Node* const> things;
    host::Box reach;
    std::vector<host::Box> found;

    void Add(const host::Node& node) {
        if (!node.ActiveSelf() && !Listed(entry.show, &node)) return;
        if (Listed(entry.hide, &node) || node.Get<host::Canvas>()) return;
        if (std::find(things.begin(), things.end(), &node) != things.end()) return;
        if (const auto* r = node.Get<host::MeshRenderer>(); r && r->Enabled()) {
            const host::Material* m = r->GetMaterial();
            const auto box = host::MeshBox(node);
            bool skip =
                !box || (m && m->color.a < 0.999f) || Contains(*box, eye) || !Overlaps(*box, reach);
            for (const host::ShotTarget& t : targets) skip = skip || Contains(*box, t.box.Center());
            if (!skip) found.push_back(*box);
        }
        for (size_t i = 0; i < node.ChildCount(); ++i) Add(*node.ChildAt(i));
    }
};

std::vector<host::Box> Occluders(const host::Engine& engine, const PictureEntry& entry,
                                 const host::Vec3& eye, std::span<const host::ShotTarget> targets,
                                 std::span<const host::Node* const> things) {
    host::Box reach{eye, eye};
    for (const host::ShotTarget& t : targets) {
        reach.min = glm::min(reach.min, t.box.min);
        reach.max = glm::max(reach.max, t.box.max);
    }
    const host::Vec3 margin = (reach.max - reach.min) * 0.5f + 0.5f;
    OccluderSearch search{entry, eye, targets, things, {reach.min - margin, reach.max + margin},
                          {}};
    for (size_t i = 0; i < engine.RootCount(); ++i) search.Add(*engine.RootAt(i));
    return search.found;
}

}  // namespace

std::vector<MarkerPlacement> MarkerPlacements() {
    std::vector<MarkerPlacement> out;
    for (const ChainStep& row : ProgressionChain::Steps())
        for (const AnswerPicture& p : GuidePictures::Game().Of(row.step).answer)
            if (p.marker) out.push_back({row.step, p.picture, *p.marker});
    return out;
}

host::Rect MarkerArea(const MarkerRect& m) {
    const host::Vec2 half(m.width * 0.5f, m.height * 0.5f), centre(m.x, m.y);
    return {centre - half, centre + half};
}

host::Node* FindCameraNode(const host::Engine& engine, const std::string& name) {
    const size_t slash = name.find('/');
    host::Node* node = engine.FindAny(name.substr(0, slash));
    if (node && slash != std::string::npos) node = node->FindPath(name.substr(slash + 1));
    return node && node->Get<host::Camera>() ? node : nullptr;
}

host::Node* MarkedNode(const host::Engine& engine, const PictureEntry& entry,
                       const MarkerPlacement& placement) {
    const std::string& path = entry.MarkFor(ProgressionChain::Row(placement.step).name);
    return path.empty() ? nullptr : engine.FindPath(path);
}

std::optional<host::Shot> GuideShot(const host::Engine& engine, const PictureEntry& entry,
                                    std::string_view picture,
                                    std::span<const MarkerPlacement> placements, host::Vec2 size) {
    if (entry.kind != PictureEntry::Kind::Camera) return std::nullopt;
    const host::Node* camera = FindCameraNode(engine, entry.camera);
    if (!camera) return std::nullopt;
    // The fixed markers aim the shot when the picture has any. Otherwise every thing it marks
    // (or, with no marker, its subject) fills the middle of the picture, and the markers are
    // fitted to what the shot shows.
    bool anyFixed = false;
    for (const MarkerPlacement& p : placements) anyFixed |= p.picture == picture && p.rect.fixed;
    std::vector<host::ShotTarget> targets;
    std::vector<const host::Node*> things;
    std::optional<host::Box> all;
    auto add = [&all](const host::Box& b) {
        if (!all) all = b;
        all->min = glm::min(all->min, b.min);
        all->max = glm::max(all->max, b.max);
    };
    for (const MarkerPlacement& p : placements) {
        if (p.picture != picture || (anyFixed && !p.rect.fixed)) continue;
        const host::Node* node = MarkedNode(engine, entry, p);
        if (!node) return std::nullopt;
        const auto box = host::WorldBox(*node);
        if (!box) return std::nullopt;
        things.push_back(node);
        if (anyFixed)
            targets.push_back({*box, MarkerArea(p.rect)});
        else
            add(*box);
    }
    if (!anyFixed && !all && !entry.subject.empty()) {
        const host::Node* subject = engine.FindPath(entry.subject);
        if (!subject) return std::nullopt;
        things.push_back(subject);
        if (auto box = host::WorldBox(*subject)) add(*box);
    }
    if (all) targets.push_back({*all, {size * -kMiddle, size * kMiddle}});
    if (targets.empty()) return std::nullopt;
    const std::vector<host::Box> occluders =
        Occluders(engine, entry, camera->WorldPosition(), targets, things);
    return host::FrameShot(camera->WorldPosition(), targets, size, occluders);
}
