/*
 * Runs the game from a script with no window, and checks the scene files. RunHeadless sets up the
 * host from the options, loads the scene, then feeds the script to a driver, either directly or
 * through the reachability audit, and turns the outcome into an exit code. CheckScenes needs no
 * engine: it loads each scene file with a fresh loader and adds up the errors.
 */
#include "desktop/Headless.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/SaveData.h"
#include "exploration/AuditBindings.h"
#include "host/Driver.h"
#include "host/HeadlessHost.h"
#include "host/ReachabilityAudit.h"
#include "host/SceneLoader.h"
#include "shell/DriverBindings.h"

namespace {

// Plays the script through the reachability audit and prints its tables: the tappable nodes,
// then the locks' clues, each followed by its summary line.
bool Audit(host::Engine& engine, host::Driver& driver, const std::string& script) {
    std::ifstream in(script);
    if (!in) {
        std::cerr << "error: --audit needs a readable --script\n";
        return false;
    }
    host::ReachabilityAudit audit(engine, driver);
    BindAudit(audit);
    const bool played = audit.Run(in);
    const auto rows = audit.Rows();
    host::ReachabilityAudit::PrintTable(rows, std::cout);
    int below = 0;
    // Adds 1 for each row that does not pass.
    for (const auto& r : rows) below += !r.Passes();
    std::cout << "\n" << below << " of " << rows.size() << " below the bar\n\n";
    const auto clues = audit.ClueRows();
    host::ReachabilityAudit::PrintClueTable(clues, std::cout);
    int unread = 0;
    for (const auto& c : clues) unread += !c.Passes();
    std::cout << "\n" << unread << " of " << clues.size() << " clues not readable\n";
    // Only the script's own outcome decides the result; rows below the bar are printed but do not
    // fail the run.
    return played;
}

}  // namespace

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
    // The language, quality and frame time are set before this, so the scene already loads under
    // them.
    if (!h.engine.LoadSceneNow(o.scene, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::ostringstream quiet;
    // During an audit the driver's normal output goes to a buffer that is never printed, which
    // keeps it out of the tables; its errors still reach stderr.
    host::Driver driver(h.engine, o.audit ? quiet : std::cout, std::cerr);
    BindDriver(driver);
    bool ok = true;
    if (o.audit) {
        // The audit opens the script by name, so "-" does not mean standard input here. With
        // neither audit nor script, ok stays true and the run only proves that the scene loads.
        ok = Audit(h.engine, driver, o.script);
    } else if (o.script == "-") {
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
    // With an error code a missing folder does not throw: the loop has no entries and the check
    // after it reports the folder.
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        host::SceneLoader loader;
        std::vector<std::unique_ptr<host::Node>> roots;
        if (!loader.LoadFile(entry.path().string(), roots)) {
            std::cerr << loader.ErrorText() << "\n";
            // One file can add several faults, so this total may exceed the number of files.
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
