#pragma once
#include <string>

#include "host/Platform.h"

// The desktop's platform: the language from --lang or the system locale, the data folder,
// the quality level and frame rate the game sets, the window's drawable size as the screen.
class DesktopPlatform : public host::Platform {
  public:
    host::SystemLanguage language = host::SystemLanguage::English;
    std::string dataPath;
    int qualityLevel = 1;
    int targetFrameRate = 60;
    int screenWidth = 540;
    int screenHeight = 960;
    bool quitRequested = false;

    host::SystemLanguage Language() const override { return language; }
    std::string PersistentDataPath() const override;
    host::PlatformKind Kind() const override { return host::PlatformKind::Desktop; }
    int QualityLevel() const override { return qualityLevel; }
    void SetQualityLevel(int level) override { qualityLevel = level; }
    int TargetFrameRate() const override { return targetFrameRate; }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps > 0 ? fps : 60; }
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    void Quit() override { quitRequested = true; }
};

// The language of the user's locale ("ja..." is Japanese, anything else English), or of --lang.
host::SystemLanguage ChooseLanguage(const std::string& option);
