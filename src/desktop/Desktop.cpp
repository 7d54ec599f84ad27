/*
 * Runs the game in an SDL window, from start-up to exit code. DesktopRun::Prepare wires platform,
 * sound, ads, input and renderer to one engine and loads the scene, then an optional script drives
 * that engine. After it comes a single mode: contact sheets, a screenshot, or the interactive
 * loop. The loop polls events, advances the engine in fixed steps according to the real time
 * passed, draws once and sleeps off what is left of the frame.
 */
#include "desktop/Desktop.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "core/SaveData.h"
#include "desktop/DesktopAds.h"
#include "desktop/DesktopInput.h"
#include "desktop/DesktopPlatform.h"
#include "desktop/FrameRenderer.h"
#include "desktop/FrameStats.h"
#include "desktop/MixerSound.h"
#include "desktop/StepClock.h"
#include "guide/AnswerButton.h"
#include "guide/GuideShot.h"
#include "guide/HintButton.h"
#include "host/Driver.h"
#include "host/Engine.h"
#include "shell/DriverBindings.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The CPU time all threads of the process have used so far (the rasteriser's threads included).
double CpuMilliseconds() {
    // Seconds and nanoseconds are both brought to milliseconds: 1 s and 500,000,000 ns give 1500.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The window and its GLES 3.0 context.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The context goes before its window, and both before SDL shuts down. The null checks matter
    // because this also runs after Open has failed halfway.
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    bool Open(const AppOptions& o) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        // These attributes only affect windows created after them, so they have to stay ahead of
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The scene draws into its own targets (with depth); the window only takes the UI.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow("Escape Room", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width, o.height, flags);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        if (!context || SDL_GL_MakeCurrent(window, context) != 0) return false;
        SDL_GL_SetSwapInterval(0);  // the loop paces itself to the target frame rate
        return true;
    }
    void ToggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
};

// --scene takes a scene name, or the path of a scene file elsewhere (test fixtures).
std::string SceneName(host::Engine& engine, const std::string& scene) {
    // "rooms/Box.json" sets the engine's scene folder to "rooms" and gives "Box"; "MainScene" has
    // no .json extension, so it comes back unchanged and the folder is left alone.
    const std::filesystem::path p(scene);
    if (p.extension() != ".json") return scene;
    engine.sceneFolder = p.parent_path().string();
    return p.stem().string();
}

// No script counts as success, and "-" reads commands from standard input. False means the file
// could not be opened or the driver's run returned false.
bool RunScript(host::Driver& driver, const std::string& script) {
    if (script.empty()) return true;
    if (script == "-") return driver.Run(std::cin);
    std::ifstream in(script);
    if (!in) {
        std::cerr << "error: cannot read script " << script << "\n";
        return false;
    }
    return driver.Run(in);
}

class DesktopRun {
  public:
    explicit DesktopRun(const AppOptions& o)
        : options(o),
          assets(ESCAPEROOM_ASSETS),
          sound(assets + "/sounds"),
          engine(host::Engine::Services{&sound, &ads, &platform}),
          renderer(assets),
          input(engine, ads),
          driver(engine, std::cout, std::cerr) {}
    // The body of a destructor runs before the members are destroyed, so the save data is unloaded
    // while the platform is still alive and current. Only then is the global pointer cleared,
    // which would otherwise outlive the platform it points to.
    ~DesktopRun() {
        SaveData::Unload();
        host::Platform::SetCurrent(nullptr);
    }

    int Run(Clock::time_point started);

  private:
    bool Prepare(std::string& error);
    void UpdateScreenSize();
    void Render();
    bool Step();
    int Screenshot();
    int ContactSheets();
    void Loop(Clock::time_point started);

    // A reference, not a copy: the caller's options must outlive this object.
    const AppOptions& options;
    std::string assets;
    // The order of these members matters, since they are built from top to bottom and destroyed in
    // reverse. The engine receives pointers to sound, ads and platform, while input and driver are
    // given the engine, so each comes after what it uses. The window stands above the renderer so
    // that the GL context still exists when the renderer is destroyed.
    Window window;
    DesktopPlatform platform;
    MixerSound sound;
    DesktopAds ads;
    host::Engine engine;
    FrameRenderer renderer;
    DesktopInput input;
    host::Driver driver;
    FrameStats stats;
    TapRipple ripple;
};

// Returns false, with the reason in error, when the window, the renderer or the scene fails.
// Missing audio or an unreadable ad configuration is only printed, and the game goes on without
// it. The window is opened before the renderer is initialised, so that a GL context is current by
// then.
bool DesktopRun::Prepare(std::string& error) {
    platform.language = ChooseLanguage(options.lang);
    platform.dataPath = options.dataDir;
    if (options.quality) platform.qualityLevel = *options.quality;
    host::Platform::SetCurrent(&platform);
    if (!window.Open(options)) {
        error = std::string("cannot open a GLES 3.0 window: ") + SDL_GetError();
        return false;
    }
    UpdateScreenSize();
    if (!sound.Open()) std::cerr << "escaperoom: no audio device, playing without sound\n";
    if (!ads.LoadConfig(assets + "/config.json", error)) std::cerr << error << "\n";
    // A file named by ESCAPEROOM_CONFIG overrides the shipped settings (as for the ad units).
    if (const char* extra = std::getenv("ESCAPEROOM_CONFIG"); extra && *extra)
        if (!ads.LoadConfig(extra, error)) std::cerr << error << "\n";
    // Messages from the configuration loads have been printed already; clearing them keeps an old
    // one from being shown as the reason for a later failure.
    error.clear();
    engine.SetFrameTime(1.0 / options.fps);
    if (options.log) {
        engine.logSink = [](const std::string& line) { std::cout << line << "\n"; };
        ads.log = [this](const std::string& what) { engine.Log("ad", what); };
        sound.log = true;
    }
    if (!renderer.Init(error)) return false;
    if (!renderer.CatalogError().empty()) std::cerr << renderer.CatalogError() << "\n";
    BindDriver(driver);
    // Script taps pass through DesktopInput rather than straight to the engine, with the engine's
    // input state as their destination.
    driver.pointer = [this](host::Vec2 p, bool down) {
        input.ScriptPointer(p, down, engine.GetInput());
    };
    driver.backKey = [this] { input.ScriptBackKey(engine.GetInput()); };
    // The scene loads last, when the log sinks, the driver bindings and the renderer are in place.
    return engine.LoadSceneNow(SceneName(engine, options.scene), &error);
}

void DesktopRun::UpdateScreenSize() {
    // The drawable size is in pixels, not window units: on a display with scale 2, a 1280x720
    // window gives 2560x1440.
    SDL_GL_GetDrawableSize(window.window, &platform.screenWidth, &platform.screenHeight);
}

void DesktopRun::Render() {
    FrameRenderer::Options o;
    o.quality = platform.QualityLevel();
    o.highlightTaps = input.Highlighting();
    o.language = platform.Language();
    o.ads = &ads;
    o.ripple = &ripple;
    renderer.Render(engine, platform.screenWidth, platform.screenHeight, o);
}

// Handles the window's events; false once the player closes it.
bool DesktopRun::Step() {
    SDL_Event e;
    DesktopInput::Actions actions;
    while (SDL_PollEvent(&e)) {
        // The system may end a game in the background without another word: the record that
        // the writer still holds goes to disk first.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_TERMINATING)
            SaveData::Flush();
        input.Handle(e, window.window, actions);
    }
    // Actions gathers the requests of the whole event queue, and they are applied once it is
    // empty. The size is read again after a possible toggle, so the next Render already uses the
    // new one.
    if (actions.toggleFullscreen) window.ToggleFullscreen();
    UpdateScreenSize();
    // The run ends when the player closes the window or when the platform's quit flag has been
    // set.
    return !actions.quit && !platform.quitRequested;
}

int DesktopRun::Screenshot() {
    engine.Advance(options.after);
    Render();
    std::string error;
    const bool ok =
        options.shotCamera.empty()
            ? renderer.SaveScreenshot(options.screenshot, platform.screenWidth,
                                      platform.screenHeight, error)
            : renderer.SaveCameraShot(engine, options.shotCamera, options.screenshot,
                                      platform.screenWidth, platform.screenHeight, error);
    if (!ok) std::cerr << "error: " << error << "\n";
    // The swap waits until the picture is saved, because the back buffer's content is undefined
    // afterwards.
    SDL_GL_SwapWindow(window.window);
    return ok ? 0 : 1;
}

// One sheet per step of the chain, each with the step's hint and answer pictures (the answer's
// with their markers), into the folder of --contact-sheets; prints each picture's brightness.
int DesktopRun::ContactSheets() {
    std::string error;
    // The sheets are made from MainScene, whatever scene Prepare loaded, and the engine runs one
    // frame before the first picture is drawn.
    if (!engine.LoadSceneNow("MainScene", &error)) {
        std::cerr << "error: " << error << "\n";
        return 1;
    }
    engine.Frame();
    std::filesystem::create_directories(options.contactSheets);
    // Keyed by picture name, so a picture used on several sheets prints one line, with the
    // brightness reported last, and the lines come out sorted.
    std::map<std::string, double> seen;
    auto report = [&seen](const std::string& picture, double mean) { seen[picture] = mean; };
    for (const ChainStep& row : ProgressionChain::Steps()) {
        FrameRenderer::SheetRow hintRow{"Hint", {}}, answerRow{"Answer", {}};
        for (const std::string& p : HintButton::HintSequence(row.step))
            hintRow.tiles.push_back({p, std::nullopt});
        for (const AnswerPicture& p : AnswerButton::AnswerSequence(row.step)) {
            std::optional<host::Rect> marker;
            if (p.marker) marker = MarkerArea(*p.marker);
            answerRow.tiles.push_back({p.picture, marker});
        }
        // Steps count from zero but are shown from one: step 0 named "Door" becomes
        // "step-01-Door.png" with the title "1. Door".
        const int number = static_cast<int>(row.step) + 1;
        char file[64];
        std::snprintf(file, sizeof file, "step-%02d-%s.png", number, row.name);
        const std::string title = std::to_string(number) + ". " + row.name;
        if (!renderer.WriteContactSheet(engine, options.contactSheets + "/" + file, title,
                                        {hintRow, answerRow}, platform.Language(), report, error)) {
            std::cerr << "error: " << error << "\n";
            // The first failure ends the run: sheets already written stay in the folder, but no
            // brightness lines are printed.
            return 1;
        }
    }
    for (const auto& [picture, mean] : seen)
        std::cout << "picture " << picture << " brightness " << std::lround(mean) << "\n";
    return 0;
}

void DesktopRun::Loop(Clock::time_point started) {
    StepClock clock(engine.FrameTime());
    const bool timed = options.after > 0;
    // The end is measured in engine time, not real time, and counts from now, so time a script has
    // already used is not deducted. With after at 0 the loop runs until Step returns false.
    const double endAt = engine.Time() + options.after;
    auto last = Clock::now();
    bool first = true;
    while (Step()) {
        const auto frameStart = Clock::now();
        const double cpuStart = CpuMilliseconds();
        const int steps = clock.Steps(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        // Input is fed before each engine step, so a drawn frame that covers several steps gives
        // each its own feed. The ripple is noted afterwards, with the time the step has reached.
        // With zero steps the frame is still drawn.
        for (int n = 0; n < steps; ++n) {
            input.Feed(engine.GetInput());
            engine.Frame();
            ripple.Note(engine.GetInput(), engine.Time());
        }
        Render();
        SDL_GL_SwapWindow(window.window);
        // The first frame counts as the start-up time, the others as frame times.
        if (first)
            stats.FirstFrame(MillisecondsSince(started));
        else
            stats.Add(MillisecondsSince(frameStart), CpuMilliseconds() - cpuStart);
        first = false;
        // Adding up many frame times can land a hair below the end; the small tolerance avoids one
        // extra frame.
        if (timed && engine.Time() >= endAt - 1e-9) break;
        // At 60 frames per second the budget is about 16.67 ms; after 10 ms of work 6.67 remain,
        // and the cast makes that a 6 ms sleep. A late frame has a negative budget, which the test
        // keeps away from the unsigned cast.
        const double budget = 1000.0 / platform.TargetFrameRate() - MillisecondsSince(frameStart);
        if (budget > 1) SDL_Delay(static_cast<Uint32>(budget));
    }
}

int DesktopRun::Run(Clock::time_point started) {
    std::string error;
    if (!Prepare(error)) {
        std::cerr << error << "\n";
        return 1;
    }
    // The script runs before the chosen mode, so a screenshot shows the state the script led to. A
    // failing script ends the run with 1 and skips the mode and the frame statistics.
    if (!RunScript(driver, options.script)) return 1;
    int result = 0;
    if (!options.contactSheets.empty())
        result = ContactSheets();
    else if (!options.screenshot.empty())
        result = Screenshot();
    else
        Loop(started);
    if (options.frameStats) std::cout << "frame-stats " << stats.Summary() << "\n";
    if (platform.quitRequested) engine.Log("quit", "");
    return result;
}

}  // namespace

int RunDesktop(const AppOptions& options) {
    // Taken before DesktopRun is built, so the start-up time reported with the first frame
    // includes construction, Prepare and any script.
    const auto started = Clock::now();
    DesktopRun run(options);
    return run.Run(started);
}
