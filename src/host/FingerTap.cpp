#include "host/FingerTap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "host/Camera.h"
#include "host/Engine.h"
#include "host/EventSystem.h"
#include "host/MeshHit.h"
#include "host/Physics.h"
#include "host/Platform.h"
#include "host/Renderables.h"
#include "host/UI.h"
#include "host/WorldTap.h"

namespace host {

namespace {

constexpr float kMinStep = 3;  // reference-layout pixels between samples

bool IsUnder(const Node* n, const Node& top) {
    for (; n; n = n->Parent())
        if (n == &top) return true;
    return false;
}

bool SeesThrough(const MeshRenderer& r) {
    const Material* m = r.GetMaterial();
    return m && m->color.a < 0.5f;
}

// The screen rectangle that a world box covers in the camera's image, clipped to the viewport;
// none when part of it lies behind the camera.
std::optional<Rect> FrontBox(const Camera& cam, Vec3 lo, Vec3 hi) {
    const Vec4 pr = cam.PixelRect();
    Rect r{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
    for (int i = 0; i < 8; ++i) {
        const Vec3 c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vec3 s = cam.WorldToScreenPoint(c);
        if (s.z <= cam.nearClipPlane) return std::nullopt;
        r.min = glm::min(r.min, Vec2(s));
        r.max = glm::max(r.max, Vec2(s));
    }
    return Rect{glm::max(r.min, Vec2(pr.x, pr.y)), glm::min(r.max, Vec2(pr.x + pr.z, pr.y + pr.w))};
}

// The same, or the whole viewport when part of the box lies behind the camera.
Rect ScreenBox(const Camera& cam, Vec3 lo, Vec3 hi) {
    const Vec4 pr = cam.PixelRect();
    return FrontBox(cam, lo, hi).value_or(Rect{{pr.x, pr.y}, {pr.x + pr.z, pr.y + pr.w}});
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool IsEmpty(const Rect& r) {
    return r.min.x > r.max.x || r.min.y > r.max.y;
}

void RendererWorldBox(const MeshRenderer& r, Vec3& lo, Vec3& hi) {
    const Bounds b = r.MeshBounds();
    const Mat4& m = r.N().WorldMatrix();
    lo = Vec3(std::numeric_limits<float>::max());
    hi = Vec3(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const Vec3 c = b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 w = Vec3(m * Vec4(c, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

Rect RendererBox(const Camera& cam, const MeshRenderer& r) {
    Vec3 lo, hi;
    RendererWorldBox(r, lo, hi);
    return ScreenBox(cam, lo, hi);
}

// The meshes under the node that the camera draws (only those that hide what is behind them
// when `opaque`).
void CollectDrawn(const Node* n, const Camera& cam, std::vector<const MeshRenderer*>& out,
                  bool opaque = true) {
    if (!n->ActiveInHierarchy() || n->Get<Canvas>()) return;
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        auto* r = dynamic_cast<const MeshRenderer*>(n->ComponentAt(i));
        if (r && r->Enabled() && cam.Draws(n->layer) && !(opaque && SeesThrough(*r)))
            out.push_back(r);
    }
    for (size_t i = 0; i < n->ChildCount(); ++i) CollectDrawn(n->ChildAt(i), cam, out, opaque);
}

// Drawn meshes with the screen boxes they cover.
using DrawnBoxes = std::vector<std::pair<const MeshRenderer*, Rect>>;

// The nearest drawn surface along the ray through screen point `pt` before `distance`, or null
// (only a mesh whose box holds the point can be met).
const MeshRenderer* FrontDrawn(const DrawnBoxes& drawn, Vec2 pt, const Ray& ray, float distance) {
    const MeshRenderer* front = nullptr;
    for (const auto& [r, screen] : drawn) {
        if (!screen.Contains(pt)) continue;
        float t;
        if (HitPrimitive(*r, ray, t) && t < distance) {
            distance = t;
            front = r;
        }
    }
    return front;
}

// A drawn mesh of another node in front of the node along the ray through `pt` that meets it at
// `dc`.
const Node* DrawnCover(const Node& node, const Camera& cam, Vec2 pt, const Ray& ray, float dc,
                       const DrawnBoxes& drawn) {
    const float front = std::min(cam.farClipPlane, dc - (0.005f + 0.002f * dc));
    const MeshRenderer* r = FrontDrawn(drawn, pt, ray, front);
    return r && !IsUnder(r->GetNode(), node) ? r->GetNode() : nullptr;
}

}  // namespace

FingerTap::FingerTap(Engine& e, int perSide) : engine(e), samplesPerSide(perSide) {}

Node* FingerTap::CoveringUI(Engine& engine, Vec2 screenPoint) {
    return EventSystem::RaycastUI(engine, screenPoint);
}

const FingerTap::Sight& FingerTap::SightOf(const Camera& cam) {
    auto [it, added] = sights.try_emplace(&cam);
    if (!added) return it->second;
    Sight& sight = it->second;
    std::vector<const MeshRenderer*> drawn;
    for (size_t i = 0; i < engine.RootCount(); ++i) CollectDrawn(engine.RootAt(i), cam, drawn);
    for (const MeshRenderer* r : drawn)
        if (Rect box = RendererBox(cam, *r); !IsEmpty(box)) sight.drawn.push_back({r, box});
    for (Collider* c : engine.Colliders()) {
        if (!c->IsLive()) continue;  // the tap ray itself keeps to the layers the view taps
        Vec3 a, b;
        c->WorldBounds(a, b);
        if (Rect box = ScreenBox(cam, a, b); !IsEmpty(box)) sight.colliders.push_back({c, box});
    }
    return sight;
}

// The interface's own scale: on a taller or wider screen than the reference layout a finger
// and the world's images keep their size, so a reference pixel is as wide as it is high.
Vec2 FingerTap::PixelsPerReference() const {
    const Platform& p = engine.GetPlatform();
    return Vec2(Canvas::ScaleFactorFor(Vec2(p.ScreenWidth(), p.ScreenHeight()), Vec2(1080, 1920)));
}

FingerSurvey FingerTap::SurveyIn(const Node& node, Camera& cam) {
    FingerSurvey s;
    std::vector<Collider*> colliders;
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (Collider* c : engine.Colliders()) {
        if (c->GetNode() != &node || !c->IsLive()) continue;
        colliders.push_back(c);
        Vec3 a, b;
        c->WorldBounds(a, b);
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    if (colliders.empty()) return s;
    const Rect box = ScreenBox(cam, lo, hi);
    if (IsEmpty(box)) return s;

    const Vec2 perRef = PixelsPerReference();
    const Vec2 sizeRef = box.Size() / perRef;
    const float step = std::max(kMinStep, std::max(sizeRef.x, sizeRef.y) / float(samplesPerSide));
    const int nx = std::max(1, int(std::ceil(sizeRef.x / step)));
    const int ny = std::max(1, int(std::ceil(sizeRef.y / step)));

    // What the camera draws, and the other tap colliders, where the node's box is.
    const Sight& sight = SightOf(cam);
    DrawnBoxes drawn;
    for (const auto& d : sight.drawn)
        if (Overlaps(d.second, box)) drawn.push_back(d);
    std::vector<Collider*> near = colliders;
    for (const auto& [c, screen] : sight.colliders)
        if (c->GetNode() != &node && Overlaps(screen, box)) near.push_back(c);

    std::vector<char> clearCell(size_t(nx) * ny, 0);
    std::map<std::string, int> covers;
    Vec2 footMin(std::numeric_limits<float>::max()), footMax(-std::numeric_limits<float>::max());
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const Vec2 ref{(i + 0.5f) * step, (j + 0.5f) * step};
            const Vec2 pt = box.min + ref * perRef;
            if (pt.x > box.max.x || pt.y > box.max.y) continue;
            // The node's hit area is where a tap ray meets it; what takes the tap there is what
            // the same ray meets first.
            Ray ray;
            RaycastHit own, first;
            if (!WorldTap::CastAmong(colliders, cam, pt, ray, own)) continue;
            ++s.samples;
            footMin = glm::min(footMin, ref);
            footMax = glm::max(footMax, ref);
            const Node* cover = CoveringUI(engine, pt);
            if (!cover && WorldTap::CastAmong(near, cam, pt, ray, first) != &node)
                cover = first.node;
            if (!cover) cover = DrawnCover(node, cam, pt, ray, own.distance, drawn);
            if (!cover) {
                ++s.clear;
                clearCell[size_t(j) * nx + i] = 1;
            } else {
                ++covers[cover->name];
            }
        }
    if (!s.samples) return s;
    s.camera = &cam;
    s.hitSize = footMax - footMin + Vec2(step);
    int most = 0;
    for (const auto& [name, count] : covers)
        if (count > most) {
            most = count;
            s.coveredBy = name;
        }
    // The largest square of clear samples: its side and centre.
    std::vector<int> side(size_t(nx) * ny, 0);
    int bestSide = 0, bi = 0, bj = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const size_t k = size_t(j) * nx + i;
            if (!clearCell[k]) continue;
            side[k] = (i && j) ? 1 + std::min({side[k - 1], side[k - nx], side[k - nx - 1]}) : 1;
            if (side[k] > bestSide) {
                bestSide = side[k];
                bi = i;
                bj = j;
            }
        }
    if (bestSide) {
        s.room = bestSide * step;
        // The middle sample of the square (one of the two middle ones on an even side).
        const Vec2 centre{(bi - bestSide / 2 + 0.5f) * step, (bj - bestSide / 2 + 0.5f) * step};
        s.point = box.min + centre * perRef;
    }
    return s;
}

FingerSurvey FingerTap::Survey(const Node& node) {
    if (!node.ActiveInHierarchy()) return {};
    for (Camera* cam : engine.ShownCameras()) {
        if (!cam->Draws(node.layer)) continue;
        FingerSurvey s = SurveyIn(node, *cam);
        if (s.samples) return s;
    }
    return {};
}

float FingerTap::MarkSize(const std::vector<const Node*>& parts, const Camera& cam) {
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(-std::numeric_limits<float>::max())};
    bool inFront = false;
    const Sight& sight = SightOf(cam);
    for (const Node* part : parts) {
        std::vector<const MeshRenderer*> meshes;
        CollectDrawn(part, cam, meshes, false);
        if (meshes.empty()) return 0;  // a part the view does not draw
        for (const MeshRenderer* r : meshes) {
            Vec3 lo, hi;
            RendererWorldBox(*r, lo, hi);
            const std::optional<Rect> b = FrontBox(cam, lo, hi);
            if (!b) return 0;
            if (IsEmpty(*b)) continue;
            box = {glm::min(box.min, b->min), glm::max(box.max, b->max)};
            if (inFront) continue;
            const Vec2 centre = (b->min + b->max) * 0.5f;
            const Ray ray = cam.ScreenPointToRay(centre);
            float t;
            if (CoveringUI(engine, centre) || !HitPrimitive(*r, ray, t)) continue;
            inFront = !DrawnCover(*part, cam, centre, ray, t, sight.drawn);
        }
    }
    if (!inFront || IsEmpty(box)) return 0;
    const Vec2 size = box.Size() / PixelsPerReference();
    return std::min(size.x, size.y);
}

MarkSighting FingerTap::Look(const std::vector<const Node*>& parts) {
    MarkSighting best;
    if (parts.empty()) return best;
    for (Camera* cam : engine.ShownCameras())
        if (const float size = MarkSize(parts, *cam); size > best.size) best = {cam, size};
    return best;
}

std::optional<Vec2> FingerTap::Aim(const Node& node, std::string& why) {
    const FingerSurvey s = Survey(node);
    const std::string name = "\"" + node.name + "\"";
    if (!s.samples) {
        why = name + " is not visible";
        return std::nullopt;
    }
    if (!s.clear) {
        why = name + " is covered by " + s.coveredBy;
        return std::nullopt;
    }
    if (s.room < kFinger) {
        char b[160];
        std::snprintf(b, sizeof b,
                      " is smaller than a finger (%.0f px clear of %.0f x %.0f px%s%s)", s.room,
                      s.hitSize.x, s.hitSize.y, s.coveredBy.empty() ? "" : ", covered by ",
                      s.coveredBy.c_str());
        why = name + b;
        return std::nullopt;
    }
    return s.point;
}

std::optional<Vec2> FingerTap::AimAsTap(Engine& engine, const Node& node, std::string& why) {
    FingerTap first(engine, kAimSamples);
    if (auto p = first.Aim(node, why); p || kAimSamples == kFullSamples) return p;
    return FingerTap(engine, kFullSamples).Aim(node, why);
}

}  // namespace host
