#include "desktop/Headless.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/SaveData.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "host/SceneLoader.h"
#include "shell/DriverBindings.h"

int RunHeadless(const AppOptions& o) {
    host::HeadlessHost h;
    if (!o.dataDir.empty()) h.platform.dataPath = o.dataDir;
    if (o.lang == "ja") h.platform.language = host::SystemLanguage::Japanese;
    if (o.quality) h.platform.qualityLevel = *o.quality;
    h.engine.SetFrameTime(1.0 / o.fps);
    if (o.log) {
        h.engine.logSink = [](const std::string& line) { std::cout << line << "\n"; };
        h.ads.log = [&h](const std::string& what) { h.engine.Log("ad", what); };
    }
    std::string error;
    if (!h.engine.LoadSceneNow(o.scene, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    host::Driver driver(h.engine, std::cout, std::cerr);
    BindDriver(driver);
    bool ok = true;
    if (o.script == "-") {
        ok = driver.Run(std::cin);
    } else if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "error: cannot read script " << o.script << "\n";
            return 1;
        }
        ok = driver.Run(in);
    }
    SaveData::Unload();
    if (h.platform.quitRequested) h.engine.Log("quit", "");
    return ok ? 0 : 1;
}

int CheckScenes() {
    const std::filesystem::path folder = std::string(ESCAPEROOM_ASSETS) + "/scenes";
    int faults = 0, files = 0;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        host::SceneLoader loader;
        std::vector<std::unique_ptr<host::Node>> roots;
        if (!loader.LoadFile(entry.path().string(), roots)) {
            std::cerr << loader.ErrorText() << "\n";
            faults += static_cast<int>(loader.Errors().size());
        }
    }
    if (ec || files == 0) {
        std::cerr << "error: no scene files in " << folder << "\n";
        return 1;
    }
    std::cout << files << " scene files checked, " << faults << " faults\n";
    return faults ? 1 : 0;
}
