#pragma once
#include <string>

namespace host {

enum class SystemLanguage { Japanese, English, Other };
enum class PlatformKind { Desktop, Android, Headless };

// Pixels at each edge of the screen that the device keeps for itself (a camera cut-out, rounded
// corners, the home indicator): buttons stay inside the rest.
struct SafeInsets {
    int left = 0, bottom = 0, right = 0, top = 0;
};

// What the game asks of the device: language, data folder, quality, frame rate, screen, quit.
class Platform {
  public:
    virtual ~Platform() = default;

    virtual SystemLanguage Language() const = 0;
    virtual std::string PersistentDataPath() const = 0;
    virtual PlatformKind Kind() const = 0;
    virtual int QualityLevel() const = 0;
    virtual void SetQualityLevel(int level) = 0;
    virtual int TargetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int fps) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // None unless the device reports some.
    virtual SafeInsets Insets() const { return {}; }
    virtual void Quit() = 0;

    // The live platform; set by the engine's owner (tests, driver, desktop).
    static Platform& Current();
    static void SetCurrent(Platform* platform);
};

// Platform for tests, the driver and CI: everything settable, nothing touches the device.
class HeadlessPlatform : public Platform {
  public:
    SystemLanguage language = SystemLanguage::English;
    std::string dataPath;  // empty: $XDG_DATA_HOME/escaperoom (or ~/.local/share/escaperoom)
    PlatformKind kind = PlatformKind::Headless;
    int qualityLevel = 1;
    int targetFrameRate = 60;
    int screenWidth = 1080;
    int screenHeight = 1920;
    SafeInsets safeInsets;
    bool quitRequested = false;

    SystemLanguage Language() const override { return language; }
    std::string PersistentDataPath() const override;
    PlatformKind Kind() const override { return kind; }
    int QualityLevel() const override { return qualityLevel; }
    void SetQualityLevel(int level) override { qualityLevel = level; }
    int TargetFrameRate() const override { return targetFrameRate; }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    SafeInsets Insets() const override { return safeInsets; }
    void Quit() override { quitRequested = true; }
};

// The default data folder: $XDG_DATA_HOME/escaperoom, else $HOME/.local/share/escaperoom.
std::string DefaultDataPath();

}  // namespace host
