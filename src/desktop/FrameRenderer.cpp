/*
 * Draws a frame in two stages: the cameras go into an offscreen target whose size and
 * multisampling depend on the quality level, then the result is scaled to the window and the
 * interface, ripple and ads are drawn over it at full resolution. While the interface draws, it
 * can call back into PictureView, which renders a guide picture into a cached texture and restores
 * the interrupted drawing state. Render, WriteContactSheet and SaveCameraShot each set the engine
 * and time and collect the scene before they draw. Everything here needs a current GL context.
 */
#include "desktop/FrameRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <vector>

#include "desktop/DesktopAds.h"
#include "guide/GuideShot.h"
#include "host/Camera.h"
#include "host/CaptionLayout.h"
#include "host/Engine.h"
#include "host/Layers.h"
#include "host/TextTable.h"

using host::Color;
using host::Rect;

namespace {

constexpr int kHighSamples = 2;  // on GPUs; software rasterisers get none (see Init)
constexpr float kLowScale = 0.5f;
// Software rasterisers spend nearly all of a frame shading pixels: at the high level they
// render the scene at this size (still sharper than the low level) and scale it up.
constexpr float kSoftwareHighScale = 0.55f;
// ... and their cost grows with the pixels drawn, not with the window: on a window larger than
// this many pixels (540 x 960) both levels draw as many pixels as they would on it.
constexpr float kSoftwareWindowPixels = 540.0f * 960.0f;
// Smallest and largest side, in pixels, of a guide picture's render target.
constexpr int kMinView = 16, kMaxView = 1024;
constexpr float kPictureWidth = 1000;  // a guide picture's width in layout units
// A guide picture's light at its eye: the first strength, the strongest, and the mean
// brightness (of 255) that is enough.
constexpr float kFlash = 0.8f, kFlashStep = 1.6f, kMaxFlash = 16;
constexpr double kExposed = 80;
const Color kBanner{0.16f, 0.17f, 0.2f, 0.96f};
const Color kOverlay{0.05f, 0.05f, 0.08f, 0.97f};
const Color kWhite{1, 1, 1, 1};

// "Depth" keeps the colours of the cameras drawn before, so this one appears over them; "Nothing"
// keeps their depth as well. Any other value wipes both.
void ClearFor(const host::Camera& cam) {
    if (cam.clearFlags == "Nothing") return;
    if (cam.clearFlags == "Depth") {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Color& c = cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

FrameRenderer::FrameRenderer(const std::string& assetsFolder)
    : assets(assetsFolder), pictures(assetsFolder), ui(painter, catalog, pictures) {}

// The GL context must still be current here, since the targets are deleted through it.
FrameRenderer::~FrameRenderer() {
    ReleaseTarget(sampled);
    ReleaseTarget(resolved);
    ReleaseTarget(sheet);
    for (auto& [name, t] : pictureViews) ReleaseTarget(t);
}

bool FrameRenderer::Init(std::string& error) {
    // These three are required. The picture catalogue and the materials loaded below are not:
    // their failure leaves Init successful.
    if (!scene.Init(error) || !painter.Init(error) || !worldTexts.Init(error)) return false;
    catalog.Load(assets + "/pictures.json", catalogError);
    std::string looksError;
    if (!scene.looks.Load(assets + "/materials.json", looksError))
        std::cerr << "materials: " << looksError << " (surfaces drawn plain)\n";
    // This callback and the one below capture this, so the renderer must not move after Init. A
    // picture that is unknown or not of the File kind gives texture 0.
    scene.materialTexture = [this](const std::string& picture) -> GLuint {
        const PictureEntry* e = catalog.Find(picture);
        return e && e->kind == PictureEntry::Kind::File ? pictures.FileTexture(*e) : 0;
    };
    ui.pictureView = [this](const std::string& name, const PictureEntry& entry, int w, int h) {
        return PictureView(name, entry, w, h);
    };
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Software rasterisers (Mesa's llvmpipe, softpipe, a browser's SwiftShader) pay more than
    // twice the frame time for multisampling: there the high level has none, and a smaller render
    // size. A browser names its real renderer only under WebGL's unmasked name.
    constexpr GLenum kUnmaskedRenderer = 0x9246;
    std::string name;
    // glGetString returns null for a name the context does not accept, which the test skips; the
    // accepted names are joined and searched together.
    for (GLenum which : {GLenum(GL_RENDERER), kUnmaskedRenderer})
        if (const GLubyte* text = glGetString(which)) name += reinterpret_cast<const char*>(text);
    glGetError();  // GLES has no unmasked name: that query's error is not the frame's
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"}) {
        if (name.find(software) == std::string::npos) continue;
        // With zero samples Render draws straight into the resolved target and skips the resolving
        // blit.
        maxSamples = 0;
        highScale = kSoftwareHighScale;
        softwareRaster = true;
    }
    return true;
}

// The samples field tells whether color names a renderbuffer or a texture, and so which delete
// call fits. Resetting the target makes a second release do nothing.
void FrameRenderer::ReleaseTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.samples) {
        if (t.color) glDeleteRenderbuffers(1, &t.color);
    } else if (t.color) {
        glDeleteTextures(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

// Rebuilds the target only when its size or sample count changes. A rebuild leaves the new
// framebuffer bound but a reuse binds nothing, so callers bind it themselves afterwards.
void FrameRenderer::EnsureTarget(Target& t, int width, int height, int samples) {
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    ReleaseTarget(t);
    t.width = width;
    t.height = height;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (samples) {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    } else {
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The texture has no mipmaps, and GL's default minifying filter would need them, so a
        // plain linear filter has to be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // Zero samples means ordinary storage here. The depth buffer must have the same sample count
    // as the colour buffer or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
}

void FrameRenderer::DrawCameras(host::Engine& e, float scale, bool highlight) {
    const std::vector<host::Camera*> cams = e.ShownCameras();  // highest depth first
    // glClear ignores the viewport, so without the scissor each camera's clear would wipe the
    // whole target and not just its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    // Walks the list backwards, so the camera with the highest depth is drawn last and ends up on
    // top.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        const host::Camera& cam = **it;
        const host::Vec4 r = cam.PixelRect() * scale;
        const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
        const int w = static_cast<int>(std::lround(r.z)), h = static_cast<int>(std::lround(r.w));
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        ClearFor(cam);
        const SceneView view = ViewOf(cam);
        scene.Draw(view, time);
        worldTexts.Draw(cam, view, static_cast<float>(h), scene.WorldTexts(), painter.Texts());
        // Outlines are drawn just for cameras whose mask includes a tappable layer.
        if (highlight && (cam.cullingMask & host::kTapMask)) scene.DrawTapOutlines(view, e);
    }
    // The scissor also limits blits, so leaving it on would crop the copy to the window in Render.
    glDisable(GL_SCISSOR_TEST);
}

void FrameRenderer::Render(host::Engine& e, int width, int height, const Options& o) {
    engine = &e;
    screenWidth = width;
    screenHeight = height;
    time = e.Time();
    scene.Collect(e);
    // A picture is drawn once while its viewer stays open, and anew when it opens again or the
    // quality changes.
    if (!picturesShown || pictureQuality != o.quality) pictureFresh.clear();
    // PictureView sets this again if the interface asks for a picture during this frame. The next
    // frame therefore knows whether a picture was on screen in this one, and an unbroken run keeps
    // the cached images.
    picturesShown = false;
    pictureQuality = o.quality;

    const bool high = o.quality >= 1;
    const float scale = RenderScale(high, width, height);
    const int samples = high ? std::min(kHighSamples, maxSamples) : 0;
    // At least one pixel, so a tiny window still gets a valid target. At the low level a 540 x 960
    // window gives 270 x 480.
    const int sw = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(height * scale)));
    EnsureTarget(resolved, sw, sh, 0);
    if (samples) EnsureTarget(sampled, sw, sh, samples);
    const Target& draw = samples ? sampled : resolved;
    glBindFramebuffer(GL_FRAMEBUFFER, draw.fbo);
    glViewport(0, 0, sw, sh);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Passes the ratio after rounding and not the nominal scale, so camera rectangles fit the real
    // target: a width of 541 at 0.5 becomes 271, a ratio of about 0.5009.
    DrawCameras(e, static_cast<float>(sw) / static_cast<float>(width), o.highlightTaps);

    // A multisampled blit cannot change the size, so the samples are first resolved at equal size
    // and the scaling is left to the second blit.
    if (samples) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sw == width ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);

    // Starts after the scene has been scaled up, so text and buttons stay sharp at the low level
    // too.
    painter.Begin(width, height);
    ui.language = o.language;
    ui.Draw(e, INT_MIN, INT_MAX);
    if (o.ripple) o.ripple->Draw(ui, e.Time(), ReferenceScale(width, height));
    // Drawn last, so a full-screen ad covers the interface and the ripple.
    if (o.ads) DrawAds(*o.ads, width, height);
    painter.Texts().EndFrame();
}

// The scene's render size against the window's at a quality level.
float FrameRenderer::RenderScale(bool high, int width, int height) const {
    const float level = high ? highScale : kLowScale;
    if (!softwareRaster) return level;
    const float pixels = static_cast<float>(width) * static_cast<float>(height);
    // The minimum keeps small windows at the plain level. For 1080 x 1920 the root is 0.5, so the
    // high level becomes 0.275 and draws 297 x 528, just as 0.55 does on 540 x 960.
    return level * std::min(1.0f, std::sqrt(kSoftwareWindowPixels / std::max(pixels, 1.0f)));
}

// Screen pixels per pixel of the 1080 x 1920 reference layout (the interface's scaling).
float FrameRenderer::ReferenceScale(int width, int height) {
    // The geometric mean of the two ratios: 540 x 960 gives 0.5, and 1080 x 960 gives about 0.71.
    return std::sqrt((width / 1080.0f) * (height / 1920.0f));
}

SceneView FrameRenderer::PictureSceneView(const std::string& name, const PictureEntry& entry,
                                          const host::Camera& camera, float aspect) {
    // A picture's aim is searched once: the world's geometry it frames stays where it is.
    auto known = pictureShots.find(name);
    // Keyed by name alone, so a later call with another aspect keeps the aim found first and
    // adapts the projection. A search without a result is stored too and is not repeated.
    if (known == pictureShots.end())
        known = pictureShots
                    .emplace(name, GuideShot(*engine, entry, name, MarkerPlacements(),
                                             {kPictureWidth, kPictureWidth / aspect}))
                    .first;
    const std::optional<host::Shot>& shot = known->second;
    // Without a found shot the picture shows what the entry's own camera sees.
    if (!shot) return ViewOf(camera, aspect);
    SceneView v;
    const host::Mat4 camToWorld =
        glm::translate(host::Mat4(1), shot->eye) * glm::mat4_cast(shot->rotation);
    // The inverse pose brings the world into camera space, where this camera looks along +z. The z
    // flip turns that into the -z direction that glm::perspective expects.
    v.view = glm::scale(host::Mat4(1), host::Vec3(1, 1, -1)) * glm::inverse(camToWorld);
    v.projection = glm::perspective(glm::radians(shot->fieldOfView), aspect, shot->nearClip,
                                    camera.farClipPlane);
    v.cullingMask = camera.cullingMask;
    return v;
}

// Returns the texture of a guide picture, drawing it only if it is stale or its size changed; 0
// means the entry's camera was not found. It runs in the middle of interface drawing, so it must
// leave the framebuffer, the viewport and the painter as the caller needs them.
GLuint FrameRenderer::PictureView(const std::string& name, const PictureEntry& entry, int width,
                                  int height) {
    const host::Node* node = engine ? FindCameraNode(*engine, entry.camera) : nullptr;
    const host::Camera* cam = node ? node->Get<host::Camera>() : nullptr;
    if (!cam) return 0;
    picturesShown = true;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    // Shrinks both sides by the same factor: a request for 2048 x 1536 has a fit of 0.5 and is
    // drawn at 1024 x 768. The aspect above comes from the requested size, before the clamps can
    // distort it.
    const float fit = std::min(1.0f, static_cast<float>(kMaxView) / std::max(width, height));
    width = std::clamp(static_cast<int>(width * fit), kMinView, kMaxView);
    height = std::clamp(static_cast<int>(height * fit), kMinView, kMaxView);
    Target& t = pictureViews[name];
    if (pictureFresh[name] && t.width == width && t.height == height) return t.color;
    pictureFresh[name] = true;
    // Saved because the interface may be drawing into the window or into the contact sheet.
    GLint drawnInto = 0, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawnInto);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EnsureTarget(t, width, height, 0);
    PictureState state;
    // Paths that match no node are left out of the lists.
    for (const std::string& path : entry.show)
        if (const host::Node* n = engine->FindPath(path)) state.show.push_back(n);
    for (const std::string& path : entry.hide)
        if (const host::Node* n = engine->FindPath(path)) state.hide.push_back(n);
    state.anyLayer = AnyLayerNodes(*engine, entry);
    const SceneView view = PictureSceneView(name, entry, *cam, aspect);
    // Exposed like a photograph: the light at the eye grows until the picture is bright enough
    // (and starts from the strength that was enough last time).
    float& flash = pictureExposures.try_emplace(name, kFlash).first->second;
    // Each pass redraws the whole picture with a stronger light. Since flash refers to the stored
    // value, the last strength is where the next redraw starts.
    for (;;) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, width, height);
        const Color& bg = cam->backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.DrawPicture(*engine, view, time, state, flash);
        // The second test looks one step ahead, so the limit is never passed: from 0.8 the
        // strengths run 1.28, 2.05, 3.28, 5.24, 8.39 and 13.42, and the next, 21.47, would exceed
        // 16. A dark picture thus ends after seven draws.
        if (MeanBrightness(t) >= kExposed || flash * kFlashStep > kMaxFlash) break;
        flash *= kFlashStep;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawnInto));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Starts the painter again with the size of the surrounding output, which Render and
    // WriteContactSheet store before the interface draws.
    painter.Begin(screenWidth, screenHeight);
    return t.color;
}

void FrameRenderer::DrawAds(const DesktopAds& ads, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Text size follows the shorter side: 43 pixels at 540 x 960, with the countdown digits below
    // drawn at twice that, 86.
    const int big = static_cast<int>(std::min(w, h) * 0.08f);
    if (ads.BannerShown()) {
        const Rect strip = DesktopAds::BannerStrip(width, height);
        painter.Fill(strip, kBanner);
        painter.Label(strip, host::Localized("ads.banner"),
                      static_cast<int>(strip.Size().y * 0.35f), false, TextCache::Align::Center,
                      kWhite);
    }
    if (!ads.OverlayShown()) return;
    painter.Fill({{0, 0}, {w, h}}, kOverlay);
    const std::string title =
        host::Localized(ads.OverlayRewarded() ? "ads.rewarded" : "ads.interstitial");
    painter.Label({{w * 0.08f, h * 0.55f}, {w * 0.92f, h * 0.7f}}, title, big, true,
                  TextCache::Align::Center, kWhite);
    // One reading decides both the text and its size; at 0 the number gives way to the closing
    // message.
    const int left = ads.SecondsLeft();
    const std::string line =
        left > 0 ? std::to_string(left)
                 : host::Localized(ads.OverlayRewarded() ? "ads.rewardGranted" : "ads.thanks");
    painter.Label({{w * 0.08f, h * 0.35f}, {w * 0.92f, h * 0.5f}}, line, big * (left > 0 ? 2 : 1),
                  false, TextCache::Align::Center, kWhite);
    // Until the countdown has run out no close button is painted.
    if (!ads.CanClose()) return;
    const Rect close = DesktopAds::CloseButton(width, height);
    painter.Fill(close, Color(0.9f, 0.9f, 0.9f, 1));
    // The two bytes are the UTF-8 form of the multiplication sign.
    painter.Label(close, "\xC3\x97", static_cast<int>(close.Size().y * 0.8f), true,
                  TextCache::Align::Center, Color(0.1f, 0.1f, 0.1f, 1));
}

// Averages the weighted brightness over all pixels on a scale of 0 to 255; pure green alone gives
// about 150. The target must have no multisampling, because glReadPixels cannot read such a
// framebuffer. Reading back makes the CPU wait for the GPU, so this does not belong in every
// frame.
double FrameRenderer::MeanBrightness(const Target& t) {
    std::vector<unsigned char> pixels(static_cast<size_t>(t.width) * t.height * 4);
    GLint drawnInto = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawnInto);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawnInto));
    double sum = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        sum += 0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2];
    return pixels.empty() ? 0 : sum / static_cast<double>(pixels.size() / 4);
}

bool FrameRenderer::WriteContactSheet(
    host::Engine& e, const std::string& file, const std::string& title,
    const std::vector<SheetRow>& rows, host::SystemLanguage language,
    const std::function<void(const std::string&, double)>& brightness, std::string& error) {
    constexpr int kColumns = 4, kTileW = 400, kTileH = 300, kLabel = 120, kTitle = 60;
    // Under each picture: its caption band, then its name.
    constexpr int kGap = 16, kName = 18;
    constexpr int kRowGap = kGap + static_cast<int>(kTileH * host::kCaptionBandShare) + kName;
    // Counts lines by rounding up: five tiles in four columns give (5 + 3) / 4 = 2. A row without
    // tiles still takes one line for its label.
    int lines = 0;
    for (const SheetRow& row : rows)
        lines += std::max<int>(1, (static_cast<int>(row.tiles.size()) + kColumns - 1) / kColumns);
    const int width = kLabel + kColumns * (kTileW + kGap) + kGap;
    const int height = kTitle + lines * (kTileH + kRowGap) + kGap;
    engine = &e;
    time = e.Time();
    scene.Collect(e);
    // Forces each picture on the sheet to be drawn from the scene as collected just now, not taken
    // from an earlier frame.
    pictureFresh.clear();
    // PictureView restarts the painter with these sizes, so they must be the sheet's and not the
    // window's.
    screenWidth = width;
    screenHeight = height;
    EnsureTarget(sheet, width, height, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sheet.fbo);
    glViewport(0, 0, width, height);
    glClearColor(0.93f, 0.92f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    painter.Begin(width, height);
    ui.language = language;
    const Color ink(0.1f, 0.1f, 0.1f, 1);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    painter.Label({{0, h - kTitle}, {w, h}}, title, 32, true, TextCache::Align::Center, ink);
    float top = h - kTitle;
    for (const SheetRow& row : rows) {
        painter.Label({{0, top - kTileH}, {static_cast<float>(kLabel), top}}, row.label, 26, true,
                      TextCache::Align::Center, ink);
        for (size_t i = 0; i < row.tiles.size(); ++i) {
            // Starts a new line after four tiles. The line count above relies on the same
            // wrapping, or the sheet would be too short.
            if (i > 0 && i % kColumns == 0) top -= kTileH + kRowGap;
            const float x = static_cast<float>(kLabel + kGap + (i % kColumns) * (kTileW + kGap));
            const Rect tile{{x, top - kTileH}, {x + kTileW, top}};
            const SheetTile& t = row.tiles[i];
            ui.DrawPicture(tile, t.picture, kWhite);
            // Pictures without a render target of their own, such as plain image files, are not in
            // the map and are not measured.
            if (auto it = pictureViews.find(t.picture); it != pictureViews.end() && brightness)
                brightness(t.picture, MeanBrightness(it->second));
            if (t.marker) {
                // Marker corners are offsets from the picture's centre in a layout 1000 wide and
                // 750 high. A 400 x 300 tile gives a scale of 0.4, so an offset of 100 units is 40
                // pixels.
                const host::Vec2 scale =
                    tile.Size() / host::Vec2(kPictureWidth, kPictureWidth * 0.75f);
                const host::Vec2 centre = tile.Center();
                ui.DrawPicture({centre + t.marker->min * scale, centre + t.marker->max * scale},
                               "marker", kWhite);
            }
            // The name takes the lowest part of the gap and ends kGap pixels above the next line
            // of tiles.
            painter.Label({{x, top - kTileH - kRowGap + kGap},
                           {x + kTileW, top - kTileH - kRowGap + kGap + kName}},
                          std::to_string(i + 1) + ". " + t.picture, 13, false,
                          TextCache::Align::Left, ink);
        }
        top -= kTileH + kRowGap;
    }
    painter.Texts().EndFrame();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the sheet, since PictureView binds it again after each picture it draws.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Blending can leave partial alpha in the target, which would show as transparent areas in the
    // PNG.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) return true;
    error = "cannot write " + file;
    return false;
}

// Draws the whole image from one camera with the aspect of the file, ignoring the camera's own
// screen rectangle. World texts, interface and ads are left out.
bool FrameRenderer::SaveCameraShot(host::Engine& e, const std::string& camera,
                                   const std::string& file, int width, int height,
                                   std::string& error) {
    engine = &e;
    time = e.Time();
    scene.Collect(e);
    const host::Node* node = FindCameraNode(e, camera);
    const host::Camera* cam = node ? node->Get<host::Camera>() : nullptr;
    if (!cam) {
        error = "no camera " + camera;
        return false;
    }
    // Shares its target with the contact sheet; a different size makes EnsureTarget rebuild it.
    EnsureTarget(sheet, width, height, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sheet.fbo);
    glViewport(0, 0, width, height);
    const Color& bg = cam->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.Draw(ViewOf(*cam, static_cast<float>(width) / static_cast<float>(height)), time);
    return WritePng(sheet.fbo, file, width, height, error);
}

// Framebuffer 0 is the window's back buffer, so call this after Render and before the buffers are
// swapped, when its content becomes undefined. The size should be the one given to Render.
bool FrameRenderer::SaveScreenshot(const std::string& file, int width, int height,
                                   std::string& error) {
    return WritePng(0, file, width, height, error);
}

bool FrameRenderer::WritePng(GLuint framebuffer, const std::string& file, int width, int height,
                             std::string& error) {
    // The cast comes first so that the product is computed in size_t and cannot overflow an int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // Changes just the read binding and leaves it on this framebuffer; the draw binding stays as
    // it was.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);  // GL rows run bottom-up
    if (stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) return true;
    error = "cannot write " + file;
    return false;
}
