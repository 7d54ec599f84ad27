#include "desktop/FrameRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "desktop/DesktopAds.h"
#include "host/Camera.h"
#include "host/Engine.h"
#include "host/Layers.h"

using host::Color;
using host::Rect;

namespace {

constexpr int kHighSamples = 2;  // on GPUs; software rasterisers get none (see Init)
constexpr float kLowScale = 0.5f;
constexpr int kMinView = 16, kMaxView = 1024;
const Color kBanner{0.16f, 0.17f, 0.2f, 0.96f};
const Color kOverlay{0.05f, 0.05f, 0.08f, 0.97f};
const Color kWhite{1, 1, 1, 1};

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

FrameRenderer::~FrameRenderer() {
    ReleaseTarget(sampled);
    ReleaseTarget(resolved);
    for (auto& [name, t] : cameraViews) ReleaseTarget(t);
}

bool FrameRenderer::Init(std::string& error) {
    if (!scene.Init(error) || !painter.Init(error)) return false;
    catalog.Load(assets + "/pictures.json", catalogError);
    scene.materialTexture = [this](const std::string& picture) -> GLuint {
        const PictureEntry* e = catalog.Find(picture);
        return e && e->kind == PictureEntry::Kind::File ? pictures.FileTexture(*e) : 0;
    };
    ui.cameraView = [this](const std::string& camera, int w, int h) {
        return CameraView(camera, w, h);
    };
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Software rasterisers (Mesa's llvmpipe, softpipe) pay more than twice the frame time for
    // multisampling: there the high level is the full render size alone.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    if (name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos)
        maxSamples = 0;
    return true;
}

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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
}

void FrameRenderer::DrawCameras(host::Engine& e, float scale, bool highlight) {
    const std::vector<host::Camera*> cams = e.ShownCameras();  // highest depth first
    glEnable(GL_SCISSOR_TEST);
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
        if (highlight && (cam.cullingMask & host::kTapMask)) scene.DrawTapOutlines(view, e);
    }
    glDisable(GL_SCISSOR_TEST);
}

void FrameRenderer::Render(host::Engine& e, int width, int height, const Options& o) {
    engine = &e;
    screenWidth = width;
    screenHeight = height;
    time = e.Time();
    scene.Collect(e);

    const bool high = o.quality >= 1;
    const float scale = high ? 1.0f : kLowScale;
    const int samples = high ? std::min(kHighSamples, maxSamples) : 0;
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
    DrawCameras(e, static_cast<float>(sw) / static_cast<float>(width), o.highlightTaps);

    if (samples) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      high ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);

    painter.Begin(width, height);
    DrawWorldTexts(e);
    ui.language = o.language;
    ui.Draw(e, INT_MIN, INT_MAX);
    if (o.ripple) o.ripple->Draw(ui, e.Time(), ReferenceScale(width, height));
    if (o.ads) DrawAds(*o.ads, width, height);
    painter.Texts().EndFrame();
}

// Screen pixels per pixel of the 1080 x 1920 reference layout (the interface's scaling).
float FrameRenderer::ReferenceScale(int width, int height) {
    return std::sqrt((width / 1080.0f) * (height / 1920.0f));
}

// Texts placed in the world (a dial's digit, a letter on a box) are drawn facing the camera over
// its view, sized by their distance: a line of font size 48 on an unscaled node is 0.1 units tall.
// Only texts close to the camera are drawn, so that another room's texts never show through a
// wall.
void FrameRenderer::DrawWorldTexts(host::Engine& e) {
    constexpr float kUnitsPerFontSize = 0.1f / 48, kMaxDistance = 3;
    const std::vector<host::Camera*> cams = e.ShownCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        const host::Camera& cam = **it;
        if (cam.orthographic) continue;
        const host::Vec4 r = cam.PixelRect();
        for (const host::Text* t : scene.WorldTexts()) {
            const host::Node& n = t->N();
            if (!cam.Draws(n.layer)) continue;
            const host::Vec3 p = cam.WorldToScreenPoint(n.WorldPosition());
            if (p.z <= cam.nearClipPlane || p.z > kMaxDistance) continue;
            if (!cam.ContainsScreenPoint(host::Vec2(p))) continue;
            const float height =
                t->fontSize * kUnitsPerFontSize * glm::length(host::Vec3(n.WorldMatrix()[1]));
            const float perUnit = r.w / (2 * p.z * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
            const int pixels = std::max(4, static_cast<int>(std::lround(height * perUnit)));
            const float w = pixels * 0.8f * static_cast<float>(t->text.size()) + pixels;
            const Rect at{{p.x - w * 0.5f, p.y - pixels}, {p.x + w * 0.5f, p.y + pixels}};
            painter.Label(at, t->text, pixels, t->fontStyle == "Bold", TextCache::Align::Center,
                          t->color);
        }
    }
}

GLuint FrameRenderer::CameraView(const std::string& name, int width, int height) {
    // "Door3/Camera": the child "Camera" of the node "Door3".
    const size_t slash = name.find('/');
    host::Node* node = engine ? engine->FindAny(name.substr(0, slash)) : nullptr;
    if (node && slash != std::string::npos) node = node->FindPath(name.substr(slash + 1));
    host::Camera* cam = node ? node->Get<host::Camera>() : nullptr;
    if (!cam) return 0;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    const float fit = std::min(1.0f, static_cast<float>(kMaxView) / std::max(width, height));
    width = std::clamp(static_cast<int>(width * fit), kMinView, kMaxView);
    height = std::clamp(static_cast<int>(height * fit), kMinView, kMaxView);
    Target& t = cameraViews[name];
    EnsureTarget(t, width, height, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, width, height);
    const Color& bg = cam->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.Draw(ViewOf(*cam, aspect), time);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    painter.Begin(screenWidth, screenHeight);
    return t.color;
}

void FrameRenderer::DrawAds(const DesktopAds& ads, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const int big = static_cast<int>(std::min(w, h) * 0.08f);
    if (ads.BannerShown()) {
        const Rect strip = DesktopAds::BannerStrip(width, height);
        painter.Fill(strip, kBanner);
        painter.Label(strip, "Simulated banner ad", static_cast<int>(strip.Size().y * 0.35f), false,
                      TextCache::Align::Center, kWhite);
    }
    if (!ads.OverlayShown()) return;
    painter.Fill({{0, 0}, {w, h}}, kOverlay);
    const char* title = ads.OverlayRewarded() ? "Rewarded ad (simulated)" : "Ad (simulated)";
    painter.Label({{0, h * 0.55f}, {w, h * 0.7f}}, title, big, true, TextCache::Align::Center,
                  kWhite);
    const int left = ads.SecondsLeft();
    const std::string line = left > 0                ? std::to_string(left)
                             : ads.OverlayRewarded() ? "Reward granted"
                                                     : "Thanks for watching";
    painter.Label({{0, h * 0.35f}, {w, h * 0.5f}}, line, big * (left > 0 ? 2 : 1), false,
                  TextCache::Align::Center, kWhite);
    if (!ads.CanClose()) return;
    const Rect close = DesktopAds::CloseButton(width, height);
    painter.Fill(close, Color(0.9f, 0.9f, 0.9f, 1));
    painter.Label(close, "\xC3\x97", static_cast<int>(close.Size().y * 0.8f), true,
                  TextCache::Align::Center, Color(0.1f, 0.1f, 0.1f, 1));
}

bool FrameRenderer::SaveScreenshot(const std::string& file, int width, int height,
                                   std::string& error) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);  // GL rows run bottom-up
    if (stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) return true;
    error = "cannot write " + file;
    return false;
}
