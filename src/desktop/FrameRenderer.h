#pragma once
#include <GLES3/gl3.h>

#include <map>
#include <string>

#include "desktop/PictureCatalog.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TapRipple.h"
#include "desktop/UiPainter.h"
#include "desktop/UiRenderer.h"

class DesktopAds;

// One frame on the screen: the shown cameras from the lowest depth up (each in its viewport,
// cleared by its clear flags), then the canvases, the ad banner and the ad overlay.
// Quality level 1 renders the scene at full size with 2x multisampling; level 0 at half size
// without it (the UI stays sharp at both).
class FrameRenderer {
  public:
    explicit FrameRenderer(const std::string& assetsFolder);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    bool Init(std::string& error);
    // Reports catalogue faults (the game still runs; such pictures draw as name cards).
    const std::string& CatalogError() const { return catalogError; }

    struct Options {
        int quality = 1;
        bool highlightTaps = false;
        host::SystemLanguage language = host::SystemLanguage::English;
        const DesktopAds* ads = nullptr;
        const TapRipple* ripple = nullptr;  // drawn over the interface
    };
    void Render(host::Engine& engine, int width, int height, const Options& options);
    // Writes the frame just rendered (before the swap) as a PNG.
    bool SaveScreenshot(const std::string& file, int width, int height, std::string& error);

  private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;  // color: texture, or renderbuffer when sampled
        int width = 0, height = 0, samples = 0;
    };
    void EnsureTarget(Target& t, int width, int height, int samples);
    void ReleaseTarget(Target& t);
    void DrawWorldTexts(host::Engine& e);
    static float ReferenceScale(int width, int height);
    void DrawCameras(host::Engine& engine, float scale, bool highlight);
    GLuint CameraView(const std::string& camera, int width, int height);
    void DrawAds(const DesktopAds& ads, int width, int height);

    std::string assets;
    PictureCatalog catalog;
    std::string catalogError;
    PictureTextures pictures;
    SceneRenderer scene;
    UiPainter painter;
    UiRenderer ui;
    Target sampled, resolved;
    std::map<std::string, Target> cameraViews;
    host::Engine* engine = nullptr;
    int screenWidth = 0, screenHeight = 0;
    double time = 0;
    int maxSamples = 0;
};
