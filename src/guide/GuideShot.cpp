/*
 * Aims the shot of a guide picture and measures how much of a thing such a shot shows. GuideShot
 * turns markers or the subject into pairs of world box and picture area, collects the boxes that
 * could block the view, and leaves the aiming to host::FrameShot. SeeThing takes a finished shot
 * and casts a grid of rays at the thing, against the meshes the picture would draw. Both read the
 * live scene on each call and keep no state between calls, so their results hold only while the
 * scene stays as it was.
 */
#include "guide/GuideShot.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/Camera.h"
#include "host/Engine.h"
#include "host/MeshHit.h"
#include "host/Node.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/UI.h"

namespace {

constexpr float kMiddle = 0.25f;  // half the share of the picture that a framed thing fills

bool Contains(const host::Box& b, const host::Vec3& p) {
    return glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max));
}

// Boxes overlap when their ranges meet on all three axes; boxes that only touch count too.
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

    // An early return drops the node with everything under it, while a mesh skipped further down
    // still has its children searched.
    void Add(const host::Node& node) {
        if (!node.ActiveSelf() && !Listed(entry.show, &node)) return;
        if (Listed(entry.hide, &node) || node.Get<host::Canvas>()) return;
        if (std::find(things.begin(), things.end(), &node) != things.end()) return;
        if (const auto* r = node.Get<host::MeshRenderer>(); r && r->Enabled()) {
            // A mesh without a material counts as opaque; the slightest transparency takes it out
            // of the blockers.
            const host::Material* m = r->GetMaterial();
            const auto box = host::MeshBox(node);
            // A box around the eye, such as that of a whole room, would meet every ray from it and
            // so block every view.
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
    // The region from the eye to the targets grows on each side by half its span plus 0.5. A span
    // from 0 to 4 gets a margin of 2.5 and becomes -2.5 to 6.5; the added 0.5 keeps a flat axis
    // from having no depth.
    const host::Vec3 margin = (reach.max - reach.min) * 0.5f + 0.5f;
    OccluderSearch search{entry, eye, targets, things, {reach.min - margin, reach.max + margin},
                          {}};
    for (size_t i = 0; i < engine.RootCount(); ++i) search.Add(*engine.RootAt(i));
    return search.found;
}

// The opaque meshes a picture draws, the way its renderer collects them: a node listed in
// `show` is drawn, one listed in `hide` is not (nor anything under it), any other as the scene
// has it.
struct DrawnSearch {
    const PictureEntry& entry;
    const host::Camera& camera;
    std::span<const host::Node* const> anyLayer;
    std::vector<const host::MeshRenderer*> found;

    void Add(const host::Node& node, bool parentShown) {
        if (node.Get<host::Canvas>() || Listed(entry.hide, &node)) return;
        // A listed node is drawn even under a hidden parent, and its unlisted children then follow
        // their own active flag, because `shown` is handed down rather than read from the whole
        // chain of parents.
        const bool shown = Listed(entry.show, &node) || (parentShown && node.ActiveSelf());
        for (size_t i = 0; i < node.ComponentCount(); ++i) {
            const auto* r = dynamic_cast<const host::MeshRenderer*>(node.ComponentAt(i));
            const host::Material* m = r ? r->GetMaterial() : nullptr;
            // Here only meshes with alpha under 0.5 drop out, so a half-transparent one can still
            // cover a thing in SeeThing.
            if (r && shown && r->Enabled() && PictureDraws(camera.cullingMask, anyLayer, node) &&
                !(m && m->color.a < 0.5f))
                found.push_back(r);
        }
        for (size_t i = 0; i < node.ChildCount(); ++i) Add(*node.ChildAt(i), shown);
    }
};

bool IsUnder(const host::Node* n, const host::Node& top) {
    for (; n; n = n->Parent())
        if (n == &top) return true;
    return false;
}

// Every mesh of the node and the nodes under it that the picture draws, shown or not: the thing a
// picture is about is looked for whatever the live scene shows of it.
void OwnMeshes(const host::Node& node, const host::Camera& camera,
               std::span<const host::Node* const> anyLayer,
               std::vector<const host::MeshRenderer*>& out) {
    if (const auto* r = node.Get<host::MeshRenderer>();
        r && PictureDraws(camera.cullingMask, anyLayer, node))
        out.push_back(r);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        OwnMeshes(*node.ChildAt(i), camera, anyLayer, out);
}

// A tap area is a node with a collider and no mesh of its own: its collider's box is the thing.
std::optional<host::Box> TapArea(const host::Node& node) {
    const host::Collider* c = node.Get<host::Collider>();
    if (!c || node.Get<host::MeshRenderer>()) return std::nullopt;
    host::Box b;
    c->WorldBounds(b.min, b.max);
    return b;
}

// Where the ray enters the box (0 when it starts inside); false when it misses it.
bool HitBox(const host::Box& b, const host::Ray& ray, float& distance) {
    // Each axis narrows the stretch of the ray that lies inside the box. From x = 0 along +x, a
    // box from 2 to 4 gives enter 2 and leave 4. Starting enter at 0 makes a box behind the origin
    // a miss, since its leave is negative.
    float enter = 0, leave = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to these two faces would divide by about zero; it can only hit if its
        // origin already lies between them.
        if (std::abs(d) < 1e-9f) {
            if (o < b.min[axis] || o > b.max[axis]) return false;
            continue;
        }
        float t0 = (b.min[axis] - o) / d, t1 = (b.max[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Written on a miss as well, so the value counts only when the result is true.
    distance = enter;
    return enter <= leave;
}

// The nearest of the meshes along the ray before `distance` (null when it meets none there).
const host::MeshRenderer* NearestBefore(std::span<const host::MeshRenderer* const> meshes,
                                        const host::Ray& ray, float& distance) {
    // `distance` goes in as the limit and comes out as the nearest hit; it stays unchanged when
    // nothing is met. Each hit lowers the limit for the meshes after it, and a mesh exactly at the
    // limit doesn't count.
    const host::MeshRenderer* front = nullptr;
    for (const host::MeshRenderer* r : meshes) {
        float t;
        if (host::HitPrimitive(*r, ray, t) && t < distance) {
            distance = t;
            front = r;
        }
    }
    return front;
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
    // Width 200, height 400 at (169, -30) gives the corners (69, -230) and (269, 170).
    const host::Vec2 half(m.width * 0.5f, m.height * 0.5f), centre(m.x, m.y);
    return {centre - half, centre + half};
}

host::Node* FindCameraNode(const host::Engine& engine, const std::string& name) {
    const size_t slash = name.find('/');
    // Without a slash, substr takes the whole name. With one, the part before the first slash
    // finds the top node and the rest is a path below it.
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
    // This has to be known before the next loop, which passes over the fitted markers once any
    // fixed one exists for the picture.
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
        // One marked thing that is missing or has no box cancels the whole shot, rather than
        // aiming it at the remaining things.
        if (!node) return std::nullopt;
        const auto box = host::WorldBox(*node);
        if (!box) return std::nullopt;
        things.push_back(node);
        // Fixed markers each keep their own target, so the shot has to match all of them at once;
        // other things are merged into one box and framed together.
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
    // For a size of 800 by 600 the area runs from (-200, -150) to (200, 150), half of each side
    // around the centre.
    if (all) targets.push_back({*all, {size * -kMiddle, size * kMiddle}});
    if (targets.empty()) return std::nullopt;
    const std::vector<host::Box> occluders =
        Occluders(engine, entry, camera->WorldPosition(), targets, things);
    return host::FrameShot(camera->WorldPosition(), targets, size, occluders);
}

std::vector<const host::Node*> AnyLayerNodes(const host::Engine& engine,
                                             const PictureEntry& entry) {
    // Paths that the scene lacks are skipped. The marks of all steps are added, not just those of
    // one step, and a node listed twice does no harm because the list is only searched.
    std::vector<const host::Node*> out;
    auto add = [&](const std::string& path) {
        if (path.empty()) return;
        if (const host::Node* n = engine.FindPath(path)) out.push_back(n);
    };
    for (const std::string& path : entry.show) add(path);
    add(entry.subject);
    for (const auto& [step, path] : entry.marks) add(path);
    return out;
}

bool PictureDraws(int cullingMask, std::span<const host::Node* const> anyLayer,
                  const host::Node& node) {
    // Bit number `layer` of the mask decides: mask 8 takes layer 3, as 8 >> 3 is 1.
    if ((cullingMask >> node.layer) & 1) return true;
    for (const host::Node* n = &node; n; n = n->Parent())
        if (std::find(anyLayer.begin(), anyLayer.end(), n) != anyLayer.end()) return true;
    return false;
}

ThingSight SeeThing(const host::Engine& engine, const PictureEntry& entry, const host::Shot& shot,
                    const host::Node& thing) {
    const host::Node* cameraNode = FindCameraNode(engine, entry.camera);
    const std::optional<host::Box> tapArea = TapArea(thing);
    const std::optional<host::Box> box = tapArea ? tapArea : host::WorldBox(thing);
    if (!cameraNode || !box) return {};
    const std::vector<const host::Node*> anyLayer = AnyLayerNodes(engine, entry);
    DrawnSearch search{entry, *cameraNode->Get<host::Camera>(), anyLayer, {}};
    for (size_t i = 0; i < engine.RootCount(); ++i) search.Add(*engine.RootAt(i), true);
    std::vector<const host::MeshRenderer*> own, others;
    // Meshes of the thing itself or under it are left out, so that it can't count as its own
    // cover.
    for (const host::MeshRenderer* r : search.found)
        if (!IsUnder(r->GetNode(), thing)) others.push_back(r);
    if (!tapArea) OwnMeshes(thing, search.camera, anyLayer, own);
    if (!tapArea && own.empty()) return {};  // the picture's camera draws none of it
    constexpr int kPerSide = 5;
    int met = 0, onPicture = 0, seen = 0;
    std::map<const host::Node*, int> covers;
    for (int i = 0; i < kPerSide * kPerSide * kPerSide; ++i) {
        // Turns i into the centre of one of 5 x 5 x 5 cells, as fractions of the box. For i = 37
        // the cell indexes are 2, 2 and 1, giving 0.5, 0.5 and 0.3.
        const host::Vec3 f((i % kPerSide + 0.5f) / kPerSide,
                           (i / kPerSide % kPerSide + 0.5f) / kPerSide,
                           (i / (kPerSide * kPerSide) + 0.5f) / kPerSide);
        const host::Vec3 point = box->min + (box->max - box->min) * f;
        const host::Ray ray{shot.eye, glm::normalize(point - shot.eye)};
        float at = 1e30f;
        // A box is often larger than the mesh in it, so rays that pass through an empty part are
        // dropped and don't lower either share.
        if (tapArea ? !HitBox(*box, ray, at) : !NearestBefore(own, ray, at)) continue;
        ++met;
        // The grid point stands in for the hit: both lie on the same ray from the eye, so they
        // fall on the same spot of the picture.
        const host::Vec3 q = shot.Project(point);
        if (q.z <= shot.nearClip || std::abs(q.x) > shot.size.x * 0.5f ||
            std::abs(q.y) > shot.size.y * 0.5f)
            continue;
        ++onPicture;
        // A cover must be nearer than the thing by a small gap that grows with distance, or
        // surfaces touching it would count. With the thing at 2 the gap is 0.009 and the limit
        // 1.991.
        float cover = at - (0.005f + 0.002f * at);
        if (const host::MeshRenderer* front = NearestBefore(others, ray, cover))
            ++covers[front->GetNode()];
        else
            ++seen;
    }
    ThingSight sight;
    sight.drawn = true;
    // With no ray meeting the thing, or none on the picture, the shares are 0 instead of a
    // division by zero.
    sight.onPicture = met ? static_cast<float>(onPicture) / static_cast<float>(met) : 0.0f;
    sight.share = onPicture ? static_cast<float>(seen) / static_cast<float>(onPicture) : 0.0f;
    int most = 0;
    // On a tie the first node in the map's order stays. That order is by address, so the node
    // named may differ between runs.
    for (const auto& [node, count] : covers)
        if (count > most) {
            most = count;
            sight.coveredBy = node;
        }
    return sight;
}
