#pragma once
#include <cstdint>

#include "host/Component.h"
#include "host/Renderables.h"
#include "host/UI.h"

// Vertical alignment of an arched line.
enum class TextVAlignment : std::int32_t { Base = 0, Top = 1, Bottom = 2 };
// Horizontal alignment of an arched line.
enum class TextHAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

// Bends the line of its node's text along the slope of a curve: every visible character keeps
// its distance to the one before but follows the averaged slope and leans with the local slope;
// then the whole line is shifted by the alignments. Rebuilt only when the text has changed.
class ArchedText : public host::Component {
    HOST_COMPONENT(ArchedText)
  public:
    ArchedText();
    // The alignments as the scene sets them (values of TextVAlignment and TextHAlignment; any
    // other value shifts nothing).
    std::int32_t vAlignment = static_cast<std::int32_t>(TextVAlignment::Base);
    std::int32_t hAlignment = static_cast<std::int32_t>(TextHAlignment::Left);
    host::AnimationCurve vertexCurve;
    host::Text* textComponent = nullptr;

    void Describe(host::Fields& f) override;
    void Awake() override;
    void Update() override;

    void UpdateCurveMesh();
};
