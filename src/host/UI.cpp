/*
 * Lays out UI rectangles, builds text quads and decides what can be clicked or seen. Canvas
 * converts between screen pixels and layout units, and RectTransform resolves its rectangle
 * through its ancestors before scaling it back to pixels. Text takes its string from the text
 * table when its fields are loaded, and ForceMeshUpdate later turns it into vertices. Canvas
 * groups act by walks up the parent chain, so a group affects its own node and everything below
 * it.
 */
#include "host/UI.h"

#include <algorithm>

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "host/TextTable.h"

namespace host {

// ---------------------------------------------------------------- canvas

void Canvas::Describe(Fields& f) {
    f("sortingOrder", sortingOrder);
    f("referenceResolution", referenceResolution);
    f("safeArea", safeArea);
}

void Canvas::OnAttached() {
    GetEngine().RegisterCanvas(this);
}
void Canvas::OnDetached() {
    GetEngine().UnregisterCanvas(this);
}

float Canvas::ScaleFactor() const {
    const Platform& p = GetEngine().GetPlatform();
    return ScaleFactorFor(Vec2(p.ScreenWidth(), p.ScreenHeight()), referenceResolution);
}

// The smaller ratio wins, so the reference fits on both axes. A 1080 x 2400 screen against 1080 x
// 1920 gives min(1, 1.25) = 1, and Size is then 1080 x 2400.
float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference) {
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 Canvas::Size() const {
    const Platform& p = GetEngine().GetPlatform();
    return Vec2(p.ScreenWidth(), p.ScreenHeight()) / ScaleFactor();
}

// Insets are in pixels and must be divided by the scale: at scale 2, a bottom inset of 100 raises
// the lower edge by 50 units.
Rect Canvas::LayoutArea() const {
    if (!safeArea) return Rect{Vec2(0), Size()};
    const SafeInsets in = GetEngine().GetPlatform().Insets();
    const float s = ScaleFactor();
    return Rect{Vec2(static_cast<float>(in.left), static_cast<float>(in.bottom)) / s,
                Size() - Vec2(static_cast<float>(in.right), static_cast<float>(in.top)) / s};
}

// ---------------------------------------------------------------- rect transform

void RectTransform::Describe(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
    f("pivot", pivot);
}

// Inverse of OffsetMin and OffsetMax. The size comes first because the position depends on it:
// offsets 10 and 110 with pivot 0.5 give size 100 and position 60.
void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

Canvas* RectTransform::GetCanvas() const {
    for (Node* n = GetNode(); n; n = n->Parent())
        if (auto* c = n->Get<Canvas>()) return c;
    return nullptr;
}

// Computed afresh up the ancestors at each call, so a changed parent takes effect at once. A node
// with a Canvas takes the canvas area and ignores its own anchors. Ancestors without a
// RectTransform are skipped; with neither such an ancestor nor a canvas, the parent rectangle is
// zero-sized at the origin.
Rect RectTransform::LayoutRect() const {
    const Node* n = GetNode();
    if (auto* c = n->Get<Canvas>()) return c->LayoutArea();
    Rect parentRect;
    const RectTransform* parentRt = nullptr;
    for (Node* p = n->Parent(); p && !parentRt; p = p->Parent()) parentRt = p->Get<RectTransform>();
    if (parentRt)
        parentRect = parentRt->LayoutRect();
    else if (Canvas* c = GetCanvas())
        parentRect = c->LayoutArea();
    const Vec2 ps = parentRect.Size();
    const Vec2 amin = parentRect.min + ps * anchorMin;
    const Vec2 amax = parentRect.min + ps * anchorMax;
    // In a parent 1000 wide starting at 0, anchors 0 and 1 with sizeDelta -40 give a width of 960.
    // With pivot 0.5 and position 0 the pivot lands on 500, so the rectangle runs from 20 to 980.
    const Vec2 size = (amax - amin) + sizeDelta;
    const Vec2 pivotPos = glm::mix(amin, amax, pivot) + anchoredPosition;
    Rect r;
    r.min = pivotPos - size * pivot;
    r.max = r.min + size;
    return r;
}

Rect RectTransform::ScreenRect() const {
    Rect r = LayoutRect();
    const float s = GetCanvas() ? GetCanvas()->ScaleFactor() : 1.0f;
    return Rect{r.min * s, r.max * s};
}

Vec4 RectTransform::ViewportRect() const {
    const Platform& p = GetEngine().GetPlatform();
    const Vec2 screen(static_cast<float>(p.ScreenWidth()), static_cast<float>(p.ScreenHeight()));
    // A screen without area yields the full viewport instead of a division by zero.
    if (screen.x <= 0 || screen.y <= 0) return {0, 0, 1, 1};
    const Rect r = ScreenRect();
    const Vec2 min = r.min / screen, size = r.Size() / screen;
    return {min.x, min.y, size.x, size.y};
}

// ---------------------------------------------------------------- graphics

void Image::Describe(Fields& f) {
    f("picture", picture);
    f("color", color);
    f("raycastTarget", raycastTarget);
}

void Text::Describe(Fields& f) {
    f("text", text);
    f("font", font);
    f("fontSize", fontSize);
    f("fontStyle", fontStyle);
    f("alignment", alignment);
    f("key", key);
    f("color", color);
    f("raycastTarget", raycastTarget);
}

// Returns an empty string on success and a fault message otherwise. An entry that lacks this
// language is a fault too. Without a key the loaded `text` stays.
std::string Text::FieldsLoaded() {
    if (key.empty()) return {};
    const auto found = TextTable::Game().Find(key, Platform::Current().Language());
    if (!found) return "key: no text \"" + key + "\" in this language in texts.json";
    SetText(*found);
    return {};
}

void Text::SetText(const std::string& t) {
    // Setting the same text again does not request a rebuild.
    if (t == text) return;
    text = t;
    havePropertiesChanged = true;
}

void Text::ForceMeshUpdate(bool ignoreActiveState) {
    if (!ignoreActiveState && !GetNode()->ActiveInHierarchy()) return;
    characterInfo.clear();
    // There is one mesh, so every character keeps materialReferenceIndex 0.
    meshInfo.assign(1, MeshInfo{});
    std::vector<Vec3>& v = meshInfo[0].vertices;
    // Code points of the UTF-8 text: continuation bytes belong to the character before them.
    std::vector<bool> visible;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) visible.push_back(c != ' ' && c != '\t' && c != '\n');
    const float size = static_cast<float>(fontSize);
    const float width = size * kAdvance * static_cast<float>(visible.size());
    // Any alignment other than "Left" or "Right" is centred. Three characters at size 48 are 86.4
    // wide, so centred text starts at -43.2.
    const float start = alignment == "Left" ? 0 : alignment == "Right" ? -width : -width / 2;
    for (size_t i = 0; i < visible.size(); ++i) {
        CharacterInfo info;
        info.isVisible = visible[i];
        // Invisible characters get the index where the next quad would start: "a b" gives 0, 4, 4.
        // Check isVisible before using the index.
        info.vertexIndex = static_cast<int>(v.size());
        if (info.isVisible) {
            const float x0 = start + size * kAdvance * static_cast<float>(i);
            const float x1 = x0 + size * kAdvance;
            v.push_back({x0, -size * kDescent, 0});
            v.push_back({x0, size * kAscent, 0});
            v.push_back({x1, size * kAscent, 0});
            v.push_back({x1, -size * kDescent, 0});
        }
        characterInfo.push_back(info);
    }
    characterCount = static_cast<int>(visible.size());
    havePropertiesChanged = false;
}

// ---------------------------------------------------------------- button, group

void Button::Describe(Fields& f) {
    f("interactable", interactable);
    f("onClick", onClick);
}

// Starts at the button's own node and checks every group on each node; one that is not
// interactable is enough to block it.
bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (Node* n = GetNode(); n; n = n->Parent())
        for (auto* g : n->GetAll<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}

// Does not consult IsInteractable, so that check is up to the caller.
void Button::Click() {
    Handlers copy = onClick;  // a handler may rebuild the scene
    for (auto& h : copy) h();
}

void CanvasGroup::Describe(Fields& f) {
    f("alpha", alpha);
    f("blocksRaycasts", blocksRaycasts);
    f("interactable", interactable);
}

// Walks to the root of the hierarchy, the node's own group included. Two nested groups at 0.5 give
// 0.25, and no group gives 1.
float EffectiveAlpha(const Node* node) {
    float a = 1;
    for (const Node* n = node; n; n = n->Parent())
        if (auto* g = n->Get<CanvasGroup>()) a *= g->alpha;
    return a;
}

bool ReceivesPointer(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (auto* g = n->Get<CanvasGroup>(); g && !g->blocksRaycasts) return false;
    return true;
}

// Graphic is not listed, being only the base of Image and Text.
HOST_REGISTER_COMPONENT(Canvas);
HOST_REGISTER_COMPONENT(RectTransform);
HOST_REGISTER_COMPONENT(Image);
HOST_REGISTER_COMPONENT(Text);
HOST_REGISTER_COMPONENT(Button);
HOST_REGISTER_COMPONENT(CanvasGroup);

}  // namespace host
