#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/HeadlessHost.h"
#include "host/Node.h"
#include "ui/ArchedText.h"

namespace {

constexpr float kEps = 1e-3f;

// A text node with its arched text, on a headless engine.
struct ArchedLine {
    host::HeadlessHost h;
    host::Node* node = h.engine.CreateNode("Title");
    host::Text* text = node->Add<host::Text>();
    ArchedText* arched = node->Add<ArchedText>();

    explicit ArchedLine(const std::string& s, std::string alignment = "Left") {
        text->text = s;
        text->fontSize = 100;
        text->alignment = std::move(alignment);
        h.engine.Frame();
    }
    const host::Vec3* Quad(int i) const {
        const auto& c = text->characterInfo[i];
        return &text->meshInfo[c.materialReferenceIndex].vertices[c.vertexIndex];
    }
    host::Vec2 Mid(int i) const {
        const host::Vec3* p = Quad(i);
        return {(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
    }
    // The lean of character i: the angle of its bottom edge, in degrees from -180 to 180.
    float Lean(int i) const {
        const host::Vec3* p = Quad(i);
        return std::atan2(p[3].y - p[0].y, p[3].x - p[0].x) * 57.29578f;
    }
    // Its anchor: where the centre of its baseline went.
    host::Vec2 Anchor(int i) const {
        const host::Vec3* p = Quad(i);
        return host::Vec2((p[0] + p[3]) / 2.0f) + host::Vec2(-(p[3].y - p[0].y), p[3].x - p[0].x) /
                                                      glm::length(host::Vec2(p[3] - p[0])) *
                                                      (text->fontSize * host::Text::kDescent);
    }
};

// The rotation that UpdateCurveMesh gives a character at curve parameter t.
float AngleAt(const host::AnimationCurve& curve, float t) {
    const float dy = curve.Evaluate(t + 0.0001f) - curve.Evaluate(t);
    const float angle = std::acos(0.0001f / std::sqrt(0.0001f * 0.0001f + dy * dy)) * 57.29578f;
    return dy > 0 ? angle : 360 - angle;
}

TEST(ArchedTextTest, EmptyTextUploadsNothing) {
    ArchedLine line("");
    EXPECT_EQ(line.text->vertexUploads, 0);
    EXPECT_FALSE(line.text->havePropertiesChanged);
}

TEST(ArchedTextTest, RebuildsOnlyWhenTheTextChanged) {
    ArchedLine line("ARCH");
    EXPECT_EQ(line.text->vertexUploads, 1);
    line.h.engine.Frame();
    EXPECT_EQ(line.text->vertexUploads, 1);
    const host::Vec3 before = line.Quad(1)[2];
    line.text->SetText("ARCH");  // unchanged text is no change
    line.h.engine.Frame();
    EXPECT_EQ(line.text->vertexUploads, 1);
    line.text->SetText("ARCHES");
    line.h.engine.Frame();
    EXPECT_EQ(line.text->vertexUploads, 2);
    line.text->SetText("ARCH");
    line.h.engine.Frame();
    // Rebuilt from the text: the bending does not accumulate.
    EXPECT_NEAR(glm::distance(line.Quad(1)[2], before), 0, kEps);
}

TEST(ArchedTextTest, SingleCharacterStaysAtItsMidPointTiltedByTheSlopeAtTheMiddle) {
    ArchedLine line("A", "Center");
    // t = 0.5, where the default curve is flat: upright, centred on its own mid point.
    EXPECT_NEAR(line.Lean(0), 0, kEps);
    EXPECT_NEAR(line.Mid(0).x, 0, kEps);
    // A steeper curve leans it by the slope at t = 0.5 and still keeps its place.
    line.arched->vertexCurve.keys = {{0, 0, 1, 1}, {1, 1, 1, 1}};
    line.text->havePropertiesChanged = true;
    line.h.engine.Frame();
    EXPECT_NEAR(line.Lean(0), 45, 0.01f);
    EXPECT_NEAR(line.Anchor(0).x, 0, kEps);
    EXPECT_NEAR(line.Anchor(0).y, 0, kEps);
}

TEST(ArchedTextTest, DefaultCurveLeansMostAtTheQuarterPoints) {
    // Seven characters: t = 1/8 ... 7/8; characters 1 and 5 sit at t = 0.25 and 0.75.
    ArchedLine line("ABCDEFG");
    const auto& curve = line.arched->vertexCurve;
    EXPECT_NEAR(AngleAt(curve, 0.25f), 36.87f, 0.05f);
    EXPECT_NEAR(AngleAt(curve, 0.75f), 360 - 36.87f, 0.05f);
    EXPECT_NEAR(line.Lean(1), 36.87f, 0.05f);
    EXPECT_NEAR(line.Lean(5), -36.87f, 0.05f);
    EXPECT_NEAR(line.Lean(3), 0, 0.05f);  // the middle stands upright
    for (int i : {0, 2, 4, 6}) EXPECT_LT(std::abs(line.Lean(i)), 36.8f) << i;
    // The first character stays where the text put it; the line rises, then falls.
    EXPECT_NEAR(line.Anchor(0).x, line.text->fontSize * host::Text::kAdvance / 2, kEps);
    EXPECT_NEAR(line.Anchor(0).y, 0, kEps);
    EXPECT_GT(line.Anchor(3).y, line.Anchor(1).y);
    EXPECT_GT(line.Anchor(3).y, line.Anchor(5).y);
}

TEST(ArchedTextTest, CharactersKeepTheirSpacingAlongTheCurve) {
    ArchedLine line("ABCDE");
    const float advance = line.text->fontSize * host::Text::kAdvance;
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(glm::distance(line.Anchor(i), line.Anchor(i - 1)), advance, 0.01f) << i;
}

TEST(ArchedTextTest, SpacesCountForTheCurveButAreNotPlaced) {
    ArchedLine spaced("A B");
    ArchedLine plain("AB");
    const float advance = spaced.text->fontSize * host::Text::kAdvance;
    ASSERT_EQ(spaced.text->characterCount, 3);
    EXPECT_FALSE(spaced.text->characterInfo[1].isVisible);
    // The B is placed at the full distance from the A, along the slope at t = 3/4.
    EXPECT_NEAR(glm::distance(spaced.Anchor(2), spaced.Anchor(0)), 2 * advance, 0.01f);
    EXPECT_NEAR(spaced.Lean(2), AngleAt(spaced.arched->vertexCurve, 0.75f) - 360, 0.05f);
    // Without the space, B sits at t = 2/3.
    EXPECT_NEAR(plain.Lean(1), AngleAt(plain.arched->vertexCurve, 2.0f / 3) - 360, 0.05f);
}

TEST(ArchedTextTest, AlignmentsShiftTheWholeLine) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    ArchedLine base("ABCDEFG");
    const host::Vec2 lastMid(base.text->fontSize * host::Text::kAdvance * 6.5f, 0);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 7; ++i) {
        lowest = std::min(lowest, base.Anchor(i).y);
        highest = std::max(highest, base.Anchor(i).y);
    }
    const float dx = lastMid.x - base.Anchor(6).x;
    for (const Case c : {Case{TextHAlignment::Center, TextVAlignment::Base},
                         Case{TextHAlignment::Right, TextVAlignment::Base},
                         Case{TextHAlignment::Left, TextVAlignment::Top},
                         Case{TextHAlignment::Left, TextVAlignment::Bottom},
                         Case{TextHAlignment::Right, TextVAlignment::Top}}) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        ArchedLine line("ABCDEFG");
        line.arched->hAlignment = static_cast<int>(c.h);
        line.arched->vAlignment = static_cast<int>(c.v);
        line.text->havePropertiesChanged = true;
        line.h.engine.Frame();
        const float sx = c.h == TextHAlignment::Center  ? dx / 2
                         : c.h == TextHAlignment::Right ? dx
                                                        : 0;
        const float sy = c.v == TextVAlignment::Top      ? -highest
                         : c.v == TextVAlignment::Bottom ? -lowest
                                                         : 0;
        for (int i = 0; i < 7; ++i) {
            EXPECT_NEAR(line.Anchor(i).x, base.Anchor(i).x + sx, 0.01f) << i;
            EXPECT_NEAR(line.Anchor(i).y, base.Anchor(i).y + sy, 0.01f) << i;
        }
    }
    EXPECT_GT(dx, 1.0f);  // the arch pulls the last character in
}

TEST(ArchedTextTest, UnknownAlignmentValuesShiftNothing) {
    ArchedLine base("ABCDE");
    ArchedLine line("ABCDE");
    line.arched->hAlignment = 7;
    line.arched->vAlignment = -1;
    line.text->havePropertiesChanged = true;
    line.h.engine.Frame();
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(glm::distance(line.Anchor(i), base.Anchor(i)), 0, kEps);
}

TEST(ArchedTextTest, FallingCurveGivesAnglesBetween270And360) {
    ArchedLine line("ABCD");
    line.arched->vertexCurve.keys = {{0, 0, -0.5f, -0.5f}, {1, -0.5f, -0.5f, -0.5f}};
    for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) {
        const float a = AngleAt(line.arched->vertexCurve, t);
        EXPECT_GT(a, 270);
        EXPECT_LT(a, 360);
    }
    line.text->havePropertiesChanged = true;
    line.h.engine.Frame();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(line.Lean(i), -26.565f, 0.05f) << i;
    EXPECT_LT(line.Anchor(3).y, line.Anchor(0).y);
}

}  // namespace
