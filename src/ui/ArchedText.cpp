/*
 * Bends a laid-out line of text by editing its mesh vertices in place. When the text reports a
 * change, UpdateCurveMesh rebuilds the mesh and walks the visible characters in order, turning
 * each one and placing it relative to the one before. A second pass shifts the whole line for its
 * alignment, and the vertices are then handed back to the text.
 */
#include "ui/ArchedText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Node.h"

namespace {

constexpr float kStep = 0.0001f;        // parameter step of the slope
constexpr float kMinLength = 0.00001f;  // shorter vectors count as zero
constexpr float kDegrees = 57.29578f;

host::Vec3 Normalized(host::Vec3 v) {
    const float length = glm::length(v);
    return length > kMinLength ? v / length : host::Vec3(0);
}

// Bending usually pulls the last character left of its flat position. With a flat middle at 100
// and a bent one at 90, Right shifts the line by 10 and Center by 5.
float HorizontalShift(std::int32_t alignment, float lastMidX, float lastAnchorX) {
    switch (static_cast<TextHAlignment>(alignment)) {
        case TextHAlignment::Center:
            return (lastMidX - lastAnchorX) * 0.5f;
        case TextHAlignment::Right:
            return lastMidX - lastAnchorX;
        default:
            return 0;
    }
}

// Top brings the highest anchor to the first character's baseline and Bottom the lowest. With a
// baseline of 0 and a highest anchor of 12, Top shifts by -12.
float VerticalShift(std::int32_t alignment, float firstBaseline, float lowest, float highest) {
    switch (static_cast<TextVAlignment>(alignment)) {
        case TextVAlignment::Top:
            return firstBaseline - highest;
        case TextVAlignment::Bottom:
            return firstBaseline - lowest;
        default:
            return 0;
    }
}

}  // namespace

ArchedText::ArchedText() {
    // The default curve is a symmetric hump that rises to 0.25 at the middle and returns to 0.
    vertexCurve.keys = {{0, 0, 0, 0}, {0.5f, 0.25f, 0, 0}, {1, 0, 0, 0}};
}

void ArchedText::Describe(host::Fields& f) {
    f("vAlignment", vAlignment);
    f("hAlignment", hAlignment);
    f("vertexCurve", vertexCurve);
    f("textComponent", textComponent);
}

void ArchedText::Awake() {
    textComponent = N().Get<host::Text>();
}

void ArchedText::Update() {
    if (textComponent && textComponent->havePropertiesChanged) UpdateCurveMesh();
}

void ArchedText::UpdateCurveMesh() {
    if (!textComponent) return;
    host::Text& text = *textComponent;
    // This must come first: the loop below bends vertices in place, so it needs a freshly laid-out
    // mesh, and the character count is read from the result.
    text.ForceMeshUpdate();
    const int n = text.characterCount;
    if (n == 0) return;

    bool first = true;
    host::Vec2 previousMid(0);
    host::Vec3 previousTangent(0), previousAnchor(0);
    float lowest = FLT_MAX, highest = -FLT_MAX;
    float firstBaseline = 0, lastMidX = 0, lastAnchorX = 0;
    // Characters can lie in different meshes, one per material reference; this finds the first of
    // a character's four vertices.
    const auto quad = [&text](const host::Text::CharacterInfo& c) {
        return text.meshInfo[c.materialReferenceIndex].vertices.begin() + c.vertexIndex;
    };

    for (int i = 0; i < n; ++i) {
        const host::Text::CharacterInfo& c = text.characterInfo[i];
        if (!c.isVisible) continue;
        const auto p = quad(c);
        const host::Vec2 mid((p[0].x + p[2].x) / 2, c.baseLine);
        // Moves the character's baseline middle to the origin, so that the rotation below turns it
        // about that point.
        for (int k = 0; k < 4; ++k) p[k] -= host::Vec3(mid, 0);

        // Hidden characters also count in i and n, so a space uses up its share of the curve.
        // Three characters sample it at 0.25, 0.5 and 0.75.
        const float t = static_cast<float>(i + 1) / static_cast<float>(n + 1);
        const float dy = vertexCurve.Evaluate(t + kStep) - vertexCurve.Evaluate(t);
        const host::Vec3 tangent = Normalized({kStep, dy, 0});
        // The arc cosine gives the size of the angle but not its direction, which comes from dy. A
        // slope falling at 45 degrees becomes 315.
        const float angle = std::acos(tangent.x) * kDegrees;
        const host::Mat4 rotation =
            glm::mat4_cast(host::QuatFromEuler({0, 0, dy > 0 ? angle : 360 - angle}));
        for (int k = 0; k < 4; ++k) p[k] = host::Vec3(rotation * host::Vec4(p[k], 1));

        // The first visible character stays where it was. Later ones advance by their flat
        // distance, which includes any skipped spaces, along the average of the two neighbouring
        // directions.
        const host::Vec3 anchor = first
                                      ? host::Vec3(mid, 0)
                                      : previousAnchor + glm::distance(mid, previousMid) *
                                                             Normalized(previousTangent + tangent);
        for (int k = 0; k < 4; ++k) p[k] += anchor;

        // Anchors are measured rather than glyph corners, so tall letters do not affect the
        // vertical alignment.
        lowest = std::min(lowest, anchor.y);
        highest = std::max(highest, anchor.y);
        if (first) firstBaseline = mid.y;
        previousMid = mid;
        previousTangent = tangent;
        previousAnchor = anchor;
        lastMidX = mid.x;
        lastAnchorX = anchor.x;
        first = false;
    }

    const bool plain = static_cast<TextHAlignment>(hAlignment) == TextHAlignment::Left &&
                       static_cast<TextVAlignment>(vAlignment) == TextVAlignment::Base;
    if (!plain) {
        const host::Vec3 shift(HorizontalShift(hAlignment, lastMidX, lastAnchorX),
                               VerticalShift(vAlignment, firstBaseline, lowest, highest), 0);
        // The shift depends on the last anchor and the extremes, so it needs a second pass. If no
        // character was visible, the extremes still hold their starting values, but nothing is
        // moved by them.
        for (int i = 0; i < n; ++i) {
            const host::Text::CharacterInfo& c = text.characterInfo[i];
            if (!c.isVisible) continue;
            const auto p = quad(c);
            for (int k = 0; k < 4; ++k) p[k] += shift;
        }
    }
    text.UpdateVertexData();
}

HOST_REGISTER_COMPONENT(ArchedText);
