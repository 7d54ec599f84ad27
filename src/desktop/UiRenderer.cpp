/*
 * Paints the live canvases within a range of sorting orders, lowest first, through UiPainter. Draw
 * notes the selection and whether the pointer is held, then DrawNode walks each canvas tree and
 * draws a node's image, then its text, then its children on top. A named picture leads through the
 * catalog to a file texture, a caption card or a rendered view; when the picture cannot be had, a
 * card with text stands in. UiPainter::Begin must have been called for the target before.
 */
#include "desktop/UiRenderer.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "host/CaptionLayout.h"
#include "host/Engine.h"
#include "host/EventSystem.h"
#include "host/UI.h"

using host::Color;
using host::Rect;

namespace {

// The one button style: a held button darkens; one that is not interactable turns grey, fades
// and, when it is a caption card (the arrows), loses its card: only its dimmed mark shows.
constexpr float kHeldShade = 0.62f;
// White on a button that is not interactable becomes 0.25 * 1 + 0.75 * 0.7 = 0.775 in each
// channel, at 0.55 of its alpha.
constexpr float kDisabledGrey = 0.75f;  // how far its colour goes to grey
constexpr float kDisabledShade = 0.7f;  // and how dark that grey is
constexpr float kDisabledAlpha = 0.55f;
const Color kMissingCard{0.78f, 0.78f, 0.8f, 1};

TextCache::Align AlignOf(const std::string& alignment) {
    if (alignment == "Left") return TextCache::Align::Left;
    if (alignment == "Right") return TextCache::Align::Right;
    return TextCache::Align::Center;
}

float Luminance(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Dark text on light cards, light text on dark ones.
Color TextColorOn(const Color& fill) {
    // The text takes the fill's alpha, so it fades along with its card.
    return Luminance(fill) > 0.5f ? Color(0.1f, 0.1f, 0.1f, fill.a) : Color(1, 1, 1, fill.a);
}

Color ButtonTint(Color tint, bool interactable, bool held) {
    if (!interactable) {
        const float grey = Luminance(tint) * kDisabledShade;
        const float keep = 1 - kDisabledGrey;
        return {tint.r * keep + grey * kDisabledGrey, tint.g * keep + grey * kDisabledGrey,
                tint.b * keep + grey * kDisabledGrey, tint.a * kDisabledAlpha};
    }
    if (held) return {tint.r * kHeldShade, tint.g * kHeldShade, tint.b * kHeldShade, tint.a};
    return tint;
}

// A caption size that fits the card: its widest line across (a Latin character takes about
// 0.6 of the size, a Japanese one the whole size), all its lines down.
int CaptionPixels(const Rect& r, const std::string& caption) {
    int lines = 1;
    float widest = 0, current = 0;
    for (size_t i = 0; i < caption.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(caption[i]);
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {  // one per character, not per UTF-8 byte
            current += c < 0x80 ? 0.68f : 1.0f;
            widest = std::max(widest, current);
        }
    }
    // For the caption Open on a 200 by 100 card the widest line counts 4 * 0.68 = 2.72, so the
    // width allows 180 / 2.72 = 66 and the height 80 / 1.5 = 53; the smaller, 53, is used.
    const host::Vec2 s = r.Size();
    // The minimum of 1.2 keeps an empty caption from dividing by zero.
    const float across = s.x * 0.9f / std::max(widest, 1.2f);
    const float down = s.y * 0.8f / (static_cast<float>(lines) + 0.5f);
    return static_cast<int>(std::clamp(std::min(across, down), 10.0f, 72.0f));
}

}  // namespace

PictureTextures::~PictureTextures() {
    for (auto& [file, id] : textures)
        if (id) glDeleteTextures(1, &id);
}

GLuint PictureTextures::FileTexture(const PictureEntry& entry) {
    if (auto it = textures.find(entry.file); it != textures.end()) return it->second;
    GLuint id = 0;
    int w = 0, h = 0, channels = 0;
    const std::string path = assets + "/" + entry.file;
    // Asking for 4 channels gives RGBA whatever the file holds; the count stored in channels is
    // the file's own and is not needed.
    if (unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4)) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stbi_image_free(pixels);
    }
    // A file that failed to load is kept as 0, so it is not read from disk again at every draw.
    textures[entry.file] = id;
    return id;
}

void UiRenderer::Draw(host::Engine& engine, int fromOrder, int toOrder) {
    sorted.clear();
    for (host::Canvas* c : engine.Canvases())
        if (c->IsLive() && c->sortingOrder >= fromOrder && c->sortingOrder <= toOrder)
            sorted.push_back(c);
    // Canvases of equal order keep the engine's order among themselves, which a plain sort would
    // not promise.
    std::stable_sort(sorted.begin(), sorted.end(), [](host::Canvas* a, host::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    host::EventSystem* es = engine.CurrentEventSystem();
    selected = es ? es->currentSelectedGameObject : nullptr;
    pointerHeld = engine.GetInput().PointerHeld();
    for (host::Canvas* c : sorted) DrawNode(c->GetNode(), c->ScaleFactor());
}

void UiRenderer::DrawNode(host::Node* node, float scale) {
    if (!node->ActiveInHierarchy()) return;
    if (auto* rt = node->Get<host::RectTransform>()) {
        const float alpha = host::EffectiveAlpha(node);
        // A node too faint to see skips only its own drawing; its children are still visited and
        // judged by their own effective alpha.
        if (alpha > 0.002f) {
            const Rect r = rt->ScreenRect();
            DrawImage(node, r, alpha);
            DrawText(node, r, alpha, scale);
        }
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        host::Node* child = node->ChildAt(i);
        if (!child->Get<host::Canvas>()) DrawNode(child, scale);  // nested canvases sort alone
    }
}

void UiRenderer::DrawImage(host::Node* node, const Rect& r, float alpha) {
    auto* image = node->Get<host::Image>();
    if (!image || !image->Enabled()) return;
    Color tint = image->color;
    bool usable = true;
    if (auto* b = node->Get<host::Button>()) {
        usable = b->IsInteractable();
        // Being selected is not enough to look held: the pointer has to be down as well.
        tint = ButtonTint(tint, usable, pointerHeld && selected == node);
    }
    tint.a *= alpha;
    if (image->picture.empty())
        painter.Fill(r, tint);
    else
        DrawPicture(r, image->picture, tint, usable);
}

void UiRenderer::DrawText(host::Node* node, const Rect& r, float alpha, float scale) {
    auto* text = node->Get<host::Text>();
    if (!text || !text->Enabled() || text->text.empty()) return;
    Color c = text->color;
    c.a *= alpha;
    // Rounded after scaling, so the glyphs are rendered at their size on screen instead of being
    // stretched from another one.
    const int pixels = static_cast<int>(std::lround(text->fontSize * scale));
    painter.Label(r, text->text, pixels, text->fontStyle == "Bold", AlignOf(text->alignment), c);
}

void UiRenderer::DrawCard(const Rect& r, const std::string& caption, const Color& fill,
                          bool withCard) {
    // Without the card only the caption is drawn, in the colour chosen for the fill that is left
    // out.
    if (withCard) painter.Fill(r, fill);
    const host::Vec2 margin = r.Size() * 0.06f;
    const Rect inner{r.min + margin, r.max - margin};
    painter.Label(inner, caption, CaptionPixels(inner, caption), false, TextCache::Align::Center,
                  TextColorOn(fill));
}

// The usable flag matters for caption cards alone; files and views show the disabled state through
// their tint.
void UiRenderer::DrawPicture(const Rect& r, const std::string& name, const Color& tint,
                             bool usable) {
    const PictureEntry* e = catalog.Find(name);
    if (!e) return DrawCard(r, name, kMissingCard * tint);
    if (e->kind == PictureEntry::Kind::File) {
        if (GLuint t = textures.FileTexture(*e)) return painter.Texture(r, t, tint, true);
        return DrawCard(r, name, kMissingCard * tint);
    }
    if (e->kind == PictureEntry::Kind::Caption)
        return DrawCard(r, e->Caption(language), e->color * tint, usable);
    const host::Vec2 size = r.Size();
    // The view is requested at the rectangle's size with fractions cut off. The callback has to
    // leave the state set by UiPainter::Begin in place, as the quad drawn next sets none of it.
    const GLuint view =
        pictureView ? pictureView(name, *e, static_cast<int>(size.x), static_cast<int>(size.y)) : 0;
    if (!view)
        return DrawCard(r, e->Caption(language).empty() ? name : e->Caption(language),
                        kMissingCard * tint);
    painter.Texture(r, view, tint, false);
    const std::string& caption = e->Caption(language);
    if (caption.empty()) return;
    // Under the picture, so that it never hides what the picture or its marker shows.
    const Rect band{{r.min.x, r.min.y - size.y * host::kCaptionBandShare}, {r.max.x, r.min.y}};
    const host::CaptionLayout laid = host::LayOutPictureCaption(caption, size.x, size.y);
    // The band fades with the picture: at a tint alpha of 0.5 its black has an alpha of 0.3.
    painter.Fill(band, Color(0, 0, 0, 0.6f * tint.a));
    painter.Label(band, laid.text, laid.pixels, false, TextCache::Align::Center,
                  Color(1, 1, 1, tint.a));
}
