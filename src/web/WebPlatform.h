#pragma once
#include "host/Platform.h"

// The browser's platform: the language of the page (the URL's lang=en|ja, else the browser's
// language), the IndexedDB-backed data folder, the canvas's pixel size as the screen.
class WebPlatform : public host::Platform {
  public:
    host::SystemLanguage language = host::SystemLanguage::English;
    int qualityLevel = 1;
    int targetFrameRate = 60;
    int screenWidth = 540;
    int screenHeight = 960;

    host::SystemLanguage Language() const override { return language; }
    // The folder mounted on IndexedDB before the game starts (see web/shell.js).
    std::string PersistentDataPath() const override { return "/save"; }
    host::PlatformKind Kind() const override { return host::PlatformKind::Desktop; }
    int QualityLevel() const override { return qualityLevel; }
    void SetQualityLevel(int level) override { qualityLevel = level; }
    int TargetFrameRate() const override { return targetFrameRate; }
    void SetTargetFrameRate(int fps) override { targetFrameRate = fps > 0 ? fps : 60; }
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    bool quitRequested = false;
    // The quit dialog's Yes: the game stops after this frame and the page says the tab can be
    // closed (web/page.js).
    void Quit() override { quitRequested = true; }
};
