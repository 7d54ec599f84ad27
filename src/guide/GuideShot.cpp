#include "guide/GuideShot.h"

#include "host/Camera.h"
#include "host/Engine.h"
#include "host/Node.h"

namespace {

constexpr float kMiddle = 0.25f;  // half the share of the picture that a framed thing fills

}  // namespace

std::vector<MarkerPlacement> MarkerPlacements(const AnswerButton& answers) {
    std::vector<MarkerPlacement> out;
    for (const ChainStep& row : ProgressionChain::Steps())
        for (const AnswerPicture& p : AnswerButton::AnswerSequence(row.step))
            if (p.marker) out.push_back({row.step, p.picture.Name(answers), *p.marker});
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
        if (anyFixed)
            targets.push_back({*box, MarkerArea(p.rect)});
        else
            add(*box);
    }
    if (!anyFixed && !all && !entry.subject.empty()) {
        const host::Node* subject = engine.FindPath(entry.subject);
        if (!subject) return std::nullopt;
        if (auto box = host::WorldBox(*subject)) add(*box);
    }
    if (all) targets.push_back({*all, {size * -kMiddle, size * kMiddle}});
    if (targets.empty()) return std::nullopt;
    return host::FrameShot(camera->WorldPosition(), targets, size);
}
