#pragma once
#include <GLES3/gl3.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "desktop/TapRipple.h"
#include "desktop/UiPainter.h"
#include "desktop/UiRenderer.h"
#include "desktop/WorldTextPainter.h"
#include "host/PictureCatalog.h"
#include "host/PictureShot.h"

class DesktopAds;

// One frame on the screen: the shown cameras from the lowest depth up (each in its viewport,
// cleared by its clear flags, with the world's texts it sees), then the canvases, the ad banner and
// the ad overlay. Quality level 1 renders the scene at full size with 2x multisampling (at 0.55 of
// the size without it on software rasterisers); level 0 at half size without it (the UI stays sharp
// at both). On software rasterisers a window larger than 540 x 960 draws the scene with as many
// pixels as that window would.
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
    // One picture of a contact sheet, with the marker it carries (none: no marker).
    struct SheetTile {
        std::string picture;
        std::optional<host::Rect> marker;  // in the picture's layout units, origin at its centre
    };
    struct SheetRow {
        std::string label;
        std::vector<SheetTile> tiles;
    };
    // Writes a sheet of guide pictures as a PNG: a title, then each row's pictures as the viewer
    // shows them (caption and marker), and reports each picture's mean brightness (0 to 255).
    bool WriteContactSheet(host::Engine& engine, const std::string& file, const std::string& title,
                           const std::vector<SheetRow>& rows, host::SystemLanguage language,
                           const std::function<void(const std::string&, double)>& brightness,
                           std::string& error);
    // Writes the frame just rendered (before the swap) as a PNG.
    bool SaveScreenshot(const std::string& file, int width, int height, std::string& error);
    // Renders the named camera alone (no UI) at the given size and writes it as a PNG.
    bool SaveCameraShot(host::Engine& engine, const std::string& camera, const std::string& file,
                        int width, int height, std::string& error);

  private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;  // color: texture, or renderbuffer when sampled
        int width = 0, height = 0, samples = 0;
    };
    void EnsureTarget(Target& t, int width, int height, int samples);
    bool WritePng(GLuint framebuffer, const std::string& file, int width, int height,
                  std::string& error);
    void ReleaseTarget(Target& t);
    static float ReferenceScale(int width, int height);
    float RenderScale(bool high, int width, int height) const;
    void DrawCameras(host::Engine& engine, float scale, bool highlight);
    GLuint PictureView(const std::string& name, const PictureEntry& entry, int width, int height);
    SceneView PictureSceneView(const std::string& name, const PictureEntry& entry,
                               const host::Camera& camera, float aspect);
    void DrawAds(const DesktopAds& ads, int width, int height);
    double MeanBrightness(const Target& t);

    std::string assets;
    PictureCatalog catalog;
    std::string catalogError;
    PictureTextures pictures;
    SceneRenderer scene;
    UiPainter painter;
    UiRenderer ui;
    WorldTextPainter worldTexts;
    Target sampled, resolved, sheet;  // sheet: contact sheets and single camera shots
    // Pictures rendered since a viewer opened: each is drawn once while it stays open.
    std::map<std::string, Target> pictureViews;
    std::map<std::string, bool> pictureFresh;
    std::map<std::string, std::optional<host::Shot>> pictureShots;
    std::map<std::string, float> pictureExposures;  // the eye light that was enough
    bool picturesShown = false;
    int pictureQuality = -1;
    host::Engine* engine = nullptr;
    int screenWidth = 0, screenHeight = 0;
    double time = 0;
    int maxSamples = 0;
    float highScale = 1;          // render size of the high quality level
    bool softwareRaster = false;  // a software rasteriser draws the frames
};
