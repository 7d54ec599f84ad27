/*
 * Works out where a still camera should stand and look so that given boxes land in given
 * rectangles of a picture. FrameShot derives a line of sight from the targets, describes each
 * candidate shot by six numbers and lets Minimise search for those with the lowest Fit::Cost. The
 * limits are penalties within that cost, so the result is the best compromise found, not a
 * guarantee. WorldBox and MeshBox measure nodes, while Crosses and Shot::Project serve the cost.
 */
#include "host/PictureShot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "host/Node.h"
#include "host/Physics.h"
#include "host/Renderables.h"

namespace host {

namespace {

// Soft limits: Cost charges 100 for one degree outside them and 400 for two.
constexpr float kMinFov = 20, kMaxFov = 75;
constexpr float kHidden = 200;  // the cost of a target hidden behind an occluder

void Grow(Box& b, const Vec3& p) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
}

void AddMesh(const Node& node, std::optional<Box>& box) {
    if (const MeshRenderer* r = node.Get<MeshRenderer>()) {
        const Bounds b = r->MeshBounds();
        const Mat4& m = node.WorldMatrix();
        // Bits 0, 1 and 2 of i pick the side on x, y and z, so 5 is +x, -y, +z. A turned node can
        // make any corner the outermost, so all eight count.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner =
                b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const Vec3 p = Vec3(m * Vec4(corner, 1));
            if (!box) box = Box{p, p};
            Grow(*box, p);
        }
    }
}

void AddNode(const Node& node, std::optional<Box>& box) {
    AddMesh(node, box);
    for (size_t i = 0; i < node.ChildCount(); ++i) AddNode(*node.ChildAt(i), box);
}

std::array<Vec3, 8> Corners(const Box& b) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i)
        c[i] = {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    return c;
}

// Turns +z towards forward, which must not be zero; (0, 0, 1) gives the identity.
Quat LookRotation(const Vec3& forward) {
    const Vec3 f = glm::normalize(forward);
    Vec3 up(0, 1, 0);
    // Within about 8 degrees of vertical the cross product with y gets close to zero, so z becomes
    // the reference.
    if (std::abs(glm::dot(f, up)) > 0.99f) up = Vec3(0, 0, 1);
    const Vec3 right = glm::normalize(glm::cross(up, f));
    const Vec3 u = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, u, f));
}

// The parameters the fit moves: how far along the line of sight, sideways, up, the turn
// left/right and up/down (degrees) and the field of view.
using Params = std::array<float, 6>;

// What stays fixed during one search. The spans don't own the targets and occluders, which must
// outlive it.
struct Fit {
    Vec3 eye, forward, right, up;
    float reach;  // distance from the eye to the targets' centre
    Vec2 size;
    std::span<const ShotTarget> targets;
    std::span<const Box> occluders;

    Shot ShotOf(const Params& p) const {
        Shot s;
        s.size = size;
        // p[0] is a share of reach, p[1] and p[2] are world units: with reach 4, a p[0] of 0.5
        // moves the eye 2 units forward.
        s.eye = eye + forward * (p[0] * reach) + right * p[1] + up * p[2];
        // The right-hand factor acts first: up/down about the line's own right, then left/right
        // about world y, so a level horizon stays level.
        const Quat turn = glm::angleAxis(glm::radians(p[3]), Vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(p[4]), right);
        s.rotation = turn * LookRotation(forward);
        s.fieldOfView = p[5];
        return s;
    }

    float Cost(const Params& p) const {
        float cost = 0;
        if (p[0] < 0) cost += 100 * p[0] * p[0];
        // At 1 the eye would reach the targets' centre; that costs 10.
        if (p[0] > 0.9f) cost += 1000 * (p[0] - 0.9f) * (p[0] - 0.9f);
        if (p[5] < kMinFov) cost += 100 * (kMinFov - p[5]) * (kMinFov - p[5]);
        if (p[5] > kMaxFov) cost += 100 * (p[5] - kMaxFov) * (p[5] - kMaxFov);
        cost += 0.5f * (p[1] * p[1] + p[2] * p[2]) / (reach * reach);
        const Shot s = ShotOf(p);
        for (const ShotTarget& t : targets) {
            cost += TargetCost(s, t);
            for (const Box& o : occluders)
                if (Crosses(o, s.eye, t.box.Center())) {
                    // Charged once per target, however many occluders are in the way. This is a
                    // jump without a slope, which the search can handle because it only compares
                    // costs.
                    cost += kHidden;
                    break;
                }
        }
        return cost;
    }

    static float TargetCost(const Shot& s, const ShotTarget& t) {
        // Aims a little inside: a rectangle 100 wide leaves 84.
        const Vec2 margin = t.rect.Size() * 0.08f;
        const Rect inner{t.rect.min + margin, t.rect.max - margin};
        float cost = 0;
        Rect seen{Vec2(1e9f), Vec2(-1e9f)};
        for (const Vec3& c : Corners(t.box)) {
            const Vec3 q = s.Project(c);
            if (q.z < s.nearClip) {
                // Such a corner has no usable projection. Paying by depth still tells the search
                // which way brings it in front.
                cost += 100 + 100 * (s.nearClip - q.z);
                continue;
            }
            const Vec2 v(q);
            seen.min = glm::min(seen.min, v);
            seen.max = glm::max(seen.max, v);
            const Vec2 out = glm::max(glm::max(inner.min - v, v - inner.max), Vec2(0)) / 100.0f;
            // A corner 50 units outside costs 250, while poor filling costs at most 1, so fitting
            // comes before filling.
            cost += 1000 * glm::dot(out, out);
        }
        // The thing should fill its rectangle: its larger side reaches the rectangle's.
        const Vec2 fill = seen.Size() / glm::max(inner.Size(), Vec2(1));
        // Filling half the larger side costs 0.25. With no corner in front, seen is still inside
        // out and the clamp gives 0.
        const float reach = std::clamp(std::max(fill.x, fill.y), 0.0f, 1.0f);
        return cost + (1 - reach) * (1 - reach);
    }
};

// Nelder-Mead search from a start with a step per parameter.
Params Minimise(const std::function<float(const Params&)>& f, Params start, const Params& step) {
    constexpr int n = 6;
    std::array<Params, n + 1> pts;
    std::array<float, n + 1> val;
    pts.fill(start);
    // Seven points span the six parameters. A zero step would leave its parameter fixed for the
    // whole search.
    for (int i = 0; i < n; ++i) pts[i + 1][i] += step[i];
    for (int i = 0; i <= n; ++i) val[i] = f(pts[i]);
    for (int iter = 0; iter < 1500; ++iter) {
        std::array<int, n + 1> order;
        for (int i = 0; i <= n; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return val[a] < val[b]; });
        const int best = order[0], worst = order[n], second = order[n - 1];
        Params centre{};
        for (int i = 0; i <= n; ++i)
            if (i != worst)
                for (int k = 0; k < n; ++k) centre[k] += pts[i][k] / n;
        // t is 1 at the worst point and 0 at the centre of the others. With centre 4 and worst 6,
        // -1 gives 2, -2 gives 0 and 0.5 gives 5.
        auto along = [&](float t) {
            Params p;
            for (int k = 0; k < n; ++k) p[k] = centre[k] + t * (pts[worst][k] - centre[k]);
            return p;
        };
        const Params reflected = along(-1);
        const float fr = f(reflected);
        if (fr < val[best]) {
            const Params expanded = along(-2);
            const float fe = f(expanded);
            pts[worst] = fe < fr ? expanded : reflected;
            val[worst] = std::min(fe, fr);
        } else if (fr < val[second]) {
            pts[worst] = reflected;
            val[worst] = fr;
        } else {
            const Params contracted = along(0.5f);
            const float fc = f(contracted);
            if (fc < val[worst]) {
                pts[worst] = contracted;
                val[worst] = fc;
            } else {
                // No move along the line helped, so all points but the best go halfway towards it
                // and are valued again.
                for (int i = 0; i <= n; ++i) {
                    if (i == best) continue;
                    for (int k = 0; k < n; ++k) pts[i][k] = (pts[i][k] + pts[best][k]) * 0.5f;
                    val[i] = f(pts[i]);
                }
            }
        }
    }
    return pts[std::min_element(val.begin(), val.end()) - val.begin()];
}

}  // namespace

std::optional<Box> WorldBox(const Node& node) {
    std::optional<Box> box;
    AddNode(node, box);
    if (box) return box;
    // A node without a mesh (a tap area): its collider's box.
    if (const Collider* c = node.Get<Collider>()) {
        Box b;
        c->WorldBounds(b.min, b.max);
        return b;
    }
    return box;
}

std::optional<Box> MeshBox(const Node& node) {
    std::optional<Box> box;
    AddMesh(node, box);
    return box;
}

// With 90 degrees, a 1000 by 750 picture and a point 2 ahead, 1 right and 1 up, both x and y come
// out as 187.5: aspect keeps the two scales equal.
Vec3 Shot::Project(const Vec3& world) const {
    const Vec3 local = glm::inverse(rotation) * (world - eye);
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float aspect = size.x / size.y;
    // Keeps the division finite in the eye's own plane. Points behind come out mirrored, so
    // callers check z before using x and y.
    const float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    return {local.x / (z * t * aspect) * size.x * 0.5f, local.y / (z * t) * size.y * 0.5f, local.z};
}

std::optional<Rect> Shot::Project(const Box& box) const {
    Rect r{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec3& c : Corners(box)) {
        const Vec3 q = Project(c);
        if (q.z < nearClip) return std::nullopt;
        r.min = glm::min(r.min, Vec2(q));
        r.max = glm::max(r.max, Vec2(q));
    }
    return r;
}

bool Crosses(const Box& box, const Vec3& a, const Vec3& b) {
    // Shares of the segment: on one 10 long, only the part from 0.2 to 9.8 counts.
    float enter = 0.02f, leave = 0.98f;  // the ends themselves may touch the box
    const Vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < box.min[axis] || a[axis] > box.max[axis]) return false;
            continue;
        }
        float t0 = (box.min[axis] - a[axis]) / d[axis], t1 = (box.max[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

Shot FrameShot(const Vec3& eye, std::span<const ShotTarget> targets, Vec2 size,
               std::span<const Box> occluders) {
    Vec3 centre(0);
    for (const ShotTarget& t : targets)
        centre += t.box.Center() / static_cast<float>(targets.size());
    Vec3 forward = centre - eye;
    // The floor keeps Cost from dividing by zero when the eye sits at the targets' centre.
    const float reach = std::max(glm::length(forward), 0.1f);
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
    const Quat look = LookRotation(forward);
    const Fit fit{eye,     forward,  look * Vec3(1, 0, 0), look * Vec3(0, 1, 0), reach, size,
                  targets, occluders};
    auto cost = [&fit](const Params& p) { return fit.Cost(p); };
    const Params step{0.3f, 0.2f * reach, 0.2f * reach, 8, 8, 10};
    // A few starts, from the camera itself and nearer, wide and narrow; each refined once more.
    Params best{0, 0, 0, 0, 0, 50};
    // The unmoved camera at 50 degrees is the one to beat, so the result never costs more than it.
    float bestCost = cost(best);
    for (float approach : {0.0f, 0.5f})
        for (float fov : {30.0f, 60.0f}) {
            Params p = Minimise(cost, {approach, 0, 0, 0, 0, fov}, step);
            // The second run starts with full-size steps again, which can free a search that
            // shrank too early. Four starts, two runs and 1500 rounds make 12000 rounds per call.
            p = Minimise(cost, p, step);
            if (const float c = cost(p); c < bestCost) {
                best = p;
                bestCost = c;
            }
        }
    return fit.ShotOf(best);
}

}  // namespace host
