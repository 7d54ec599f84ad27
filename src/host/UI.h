#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"

namespace host {

struct Rect {
    Vec2 min{0}, max{0};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A screen-space canvas laid out in the portrait reference layout (1080 x 1920) and scaled so
// that the whole reference layout fits the screen: by the width on screens taller than 9:16,
// by the height on wider ones. The canvas is then as large as the screen, and the extra length
// goes to the long side, where anchored elements keep to their edges.
class Canvas : public Component {
    HOST_COMPONENT(Canvas)
  public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    // Lays the children out inside the platform's safe area instead of the whole screen (for
    // buttons; full-screen layers leave it off).
    bool safeArea = false;
    void Describe(Fields& f) override;
    // Screen pixels per layout unit.
    float ScaleFactor() const;
    // The same for a screen and a reference layout of these sizes: one scale for both axes.
    static float ScaleFactorFor(Vec2 screen, Vec2 reference);
    // The canvas size in layout units.
    Vec2 Size() const;
    // The rectangle its children are laid out in, in layout units: the whole canvas, or its
    // safe area.
    Rect LayoutArea() const;

  protected:
    void OnAttached() override;
    void OnDetached() override;
};

// Layout rectangle of a UI node relative to its parent's rectangle.
class RectTransform : public Component {
    HOST_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    void Describe(Fields& f) override;

    // Lower-left and upper-right offsets from the anchors (derived from the fields above).
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

    // The rectangle in layout units of its canvas.
    Rect LayoutRect() const;
    // The rectangle in screen pixels (origin lower-left).
    Rect ScreenRect() const;
    // The rectangle as a camera viewport: x, y, width and height in fractions of the screen.
    Vec4 ViewportRect() const;
    Canvas* GetCanvas() const;
};

// Base of images and texts: something drawn that may receive pointer input.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

class Image : public Graphic {
    HOST_COMPONENT(Image)
  public:
    std::string picture;  // name of a picture of the catalogue ("" is a plain colour)
    void Describe(Fields& f) override;
};

class Text : public Graphic {
    HOST_COMPONENT(Text)
  public:
    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "NotoSansCJK";
    int fontSize = 48;
    std::string fontStyle = "Normal";  // "Normal", "Bold"
    std::string alignment = "Center";  // "Left", "Center", "Right"
    // An entry of the game's text table: the loader sets `text` from it in the platform's
    // language, and a key the table does not have is a fault of the scene.
    std::string key;
    void Describe(Fields& f) override;
    std::string FieldsLoaded() override;
    void SetText(const std::string& t);
    // Set whenever the text or its style changes; cleared by whoever rebuilds from it.
    bool havePropertiesChanged = true;

    // --- the text mesh: one quad per visible character, laid out on one line with a fixed
    // advance per character from the font size (spaces advance but are invisible).
    struct CharacterInfo {
        bool isVisible = false;
        int materialReferenceIndex = 0;  // the mesh that holds the quad
        int vertexIndex = 0;             // first of its four vertices in that mesh
        float baseLine = 0;
    };
    struct MeshInfo {
        // Four per visible character: bottom-left, top-left, top-right, bottom-right.
        std::vector<Vec3> vertices;
    };
    static constexpr float kAdvance = 0.6f;   // advance per character, in font sizes
    static constexpr float kAscent = 0.75f;   // quad top above the baseline, in font sizes
    static constexpr float kDescent = 0.25f;  // quad bottom below the baseline, in font sizes
    int characterCount = 0;
    std::vector<CharacterInfo> characterInfo;
    std::vector<MeshInfo> meshInfo;
    // Increases with every upload of edited vertex data.
    int vertexUploads = 0;
    // Rebuilds the quads from the text now and clears havePropertiesChanged; nothing happens
    // while the node is inactive in the hierarchy unless ignoreActiveState is set.
    void ForceMeshUpdate(bool ignoreActiveState = false);
    // Hands the edited vertex data to the meshes.
    void UpdateVertexData() { ++vertexUploads; }
};

class Button : public Component {
    HOST_COMPONENT(Button)
  public:
    bool interactable = true;
    Handlers onClick;
    void Describe(Fields& f) override;
    // Interactable, and every canvas group above lets it be.
    bool IsInteractable() const;
    void Click();
};

class CanvasGroup : public Component {
    HOST_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    void Describe(Fields& f) override;
};

// The product of the canvas-group alphas from the node up to its canvas.
float EffectiveAlpha(const Node* node);
// Whether every canvas group from the node up lets pointer input through to it.
bool ReceivesPointer(const Node* node);

}  // namespace host
