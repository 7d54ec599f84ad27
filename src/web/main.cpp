#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "core/SaveData.h"
#include "desktop/DesktopAds.h"
#include "desktop/FrameRenderer.h"
#include "desktop/FrameStats.h"
#include "desktop/PointerQueue.h"
#include "desktop/StepClock.h"
#include "host/Camera.h"
#include "host/Driver.h"
#include "host/Engine.h"
#include "host/UI.h"
#include "web/WebInput.h"
#include "web/WebPlatform.h"
#include "web/WebSound.h"

extern "C" {
// web/page.js
int web_language();
void web_persist();
void web_first_frame();
void web_quit();
}

namespace {

constexpr const char* kAssets = ESCAPEROOM_ASSETS;
constexpr const char* kCanvas = "#canvas";
constexpr double kMaxPixelRatio = 2;  // sharper than this costs fill rate a phone lacks

// The game in the page: a WebGL 2 context on the canvas, one frame per animation frame of the
// browser, as many fixed engine steps as real time asks for, then one draw.
class WebRun {
  public:
    WebRun()
        : engine(host::Engine::Services{&sound, &ads, &platform}),
          renderer(kAssets),
          pointer(engine, ads),
          input(pointer),
          locator(engine, out, out) {}

    bool Prepare();
    void Frame();
    void Back() { input.Back(); }
    // What the browser tests read (never drive) the game with.
    // Where a tap on the named node (UI or world) lands, in CSS points from the canvas's
    // top-left corner: "x y", or "" when it is not shown. The browser tests aim with it.
    std::string Locate(const std::string& name) const;
    std::string Stats() const { return stats.Summary(); }
    double Time() const { return engine.Time(); }
    long Frames() const { return engine.FrameCount(); }
    bool Shown(const std::string& name) const { return engine.Find(name) != nullptr; }
    // The simulated ad: "" when none is shown, "counting" while it counts down, else where its
    // close button is ("x y" in CSS points).
    std::string Ad() const;
    // The shown cameras, highest depth first: "ItemCamera,MainCamera".
    std::string Cameras() const;

  private:
    bool CreateContext();
    std::string CssPoint(host::Vec2 p) const;
    void UpdateCanvasSize();

    WebPlatform platform;
    WebSound sound;
    DesktopAds ads;
    host::Engine engine;
    FrameRenderer renderer;
    PointerQueue pointer;
    WebInput input;
    FrameStats stats;
    std::ostringstream out;
    host::Driver locator;
    StepClock clock{1.0 / 60};
    double last = 0;
    bool first = true;
};

bool WebRun::CreateContext() {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.antialias = EM_FALSE;  // the renderer multisamples its own target
    a.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &a);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
        return false;
    // The renderer's real name (the renderer leaves multisampling to hardware GPUs).
    emscripten_webgl_enable_extension(context, "WEBGL_debug_renderer_info");
    return true;
}

void WebRun::UpdateCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::min(kMaxPixelRatio, emscripten_get_device_pixel_ratio());
    const int w = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
    const int h = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
    if (w == platform.screenWidth && h == platform.screenHeight) return;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    platform.screenWidth = w;
    platform.screenHeight = h;
}

bool WebRun::Prepare() {
    platform.language =
        web_language() ? host::SystemLanguage::Japanese : host::SystemLanguage::English;
    host::Platform::SetCurrent(&platform);
    if (!CreateContext()) {
        std::fprintf(stderr, "escaperoom: this browser offers no WebGL 2\n");
        return false;
    }
    platform.screenWidth = platform.screenHeight = 0;
    UpdateCanvasSize();
    std::string error;
    if (!ads.LoadConfig(std::string(kAssets) + "/config.json", error))
        std::fprintf(stderr, "%s\n", error.c_str());
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "escaperoom: %s\n", error.c_str());
        return false;
    }
    if (!renderer.CatalogError().empty())
        std::fprintf(stderr, "%s\n", renderer.CatalogError().c_str());
    // Every save point also keeps the save folder in IndexedDB.
    SaveData::onSaved = [] { web_persist(); };
    input.Attach();
    clock = StepClock(engine.FrameTime());
    if (!engine.LoadSceneNow("TitleScene", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    last = emscripten_get_now();
    return true;
}

void WebRun::Frame() {
    const double start = emscripten_get_now();
    UpdateCanvasSize();
    const int steps = clock.Steps((start - last) / 1000);
    last = start;
    for (int n = 0; n < steps; ++n) {
        pointer.Feed(engine.GetInput());
        engine.Frame();
    }
    FrameRenderer::Options o;
    o.quality = platform.QualityLevel();
    o.language = platform.Language();
    o.ads = &ads;
    renderer.Render(engine, platform.screenWidth, platform.screenHeight, o);
    if (platform.quitRequested) {
        emscripten_cancel_main_loop();
        web_quit();
        return;
    }
    if (first) {
        stats.FirstFrame(emscripten_get_now());  // milliseconds since the page's navigation
        web_first_frame();
        first = false;
    } else {
        stats.Add(emscripten_get_now() - start);
    }
}

std::string WebRun::Locate(const std::string& name) const {
    host::Node* node = engine.Find(name);
    if (!node) return "";
    std::optional<host::Vec2> p =
        node->Get<host::RectTransform>() ? locator.PressPoint(*node) : locator.TapPoint(*node);
    if (!p) return "";
    return CssPoint(*p);
}

// Screen pixels (origin lower-left) as CSS points from the canvas's top-left corner: "x y".
std::string WebRun::CssPoint(host::Vec2 p) const {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double sx = cssWidth / platform.screenWidth, sy = cssHeight / platform.screenHeight;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", p.x * sx, (platform.screenHeight - p.y) * sy);
    return text;
}

std::string WebRun::Ad() const {
    if (!ads.OverlayShown()) return "";
    if (!ads.CanClose()) return "counting";
    const host::Vec2 c =
        DesktopAds::CloseButton(platform.screenWidth, platform.screenHeight).Center();
    return CssPoint(c);
}

std::string WebRun::Cameras() const {
    std::string list;
    for (host::Camera* c : engine.ShownCameras()) list += (list.empty() ? "" : ",") + c->N().name;
    return list;
}

WebRun* run = nullptr;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_back() {
    if (run) run->Back();
}
EMSCRIPTEN_KEEPALIVE const char* web_locate(const char* name) {
    static std::string answer;
    answer = run ? run->Locate(name) : "";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* web_field(const char* name) {
    static std::string answer;
    answer = SaveData::Instance().GetField(name).value_or("");
    return answer.c_str();
}
// The engine's clock: simulated seconds and frames run.
EMSCRIPTEN_KEEPALIVE double web_time() {
    return run ? run->Time() : 0;
}
EMSCRIPTEN_KEEPALIVE double web_frames() {
    return run ? static_cast<double>(run->Frames()) : 0;
}
// 1 while the named node is active in the scene.
EMSCRIPTEN_KEEPALIVE int web_shown(const char* name) {
    return run && run->Shown(name) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* web_ad() {
    static std::string answer;
    answer = run ? run->Ad() : "";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* web_cameras() {
    static std::string answer;
    answer = run ? run->Cameras() : "";
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* web_frame_stats() {
    static std::string answer;
    answer = run ? run->Stats() : "";
    return answer.c_str();
}
}

int main() {
    static WebRun game;
    run = &game;
    if (!game.Prepare()) return 1;
    emscripten_set_main_loop([] { run->Frame(); }, 0, false);
    return 0;
}
