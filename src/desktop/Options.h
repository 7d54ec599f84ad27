#pragma once
#include <optional>
#include <string>

// Command line of escaperoom.
struct AppOptions {
    bool headless = false;
    bool checkScenes = false;
    bool audit = false;  // headless: play the script and print the reachability table
    bool log = false;
    std::string dataDir;
    std::string lang;    // "en", "ja" or "" (system)
    std::string script;  // file, "-" for standard input, "" for none
    std::string scene = "TitleScene";
    int fps = 60;
    int width = 540, height = 960;
    bool fullscreen = false;
    std::string screenshot;  // PNG to write after `after` simulated seconds
    std::string shotCamera;  // with screenshot: only this camera's view, without the UI
    double after = 0;
    std::optional<int> quality;
    bool frameStats = false;    // print frame times at exit (desktop)
    std::string contactSheets;  // folder for one sheet of guide pictures per step (desktop)
};

// Parses argv; false (with a message in error) on a bad command line.
bool ParseOptions(int argc, char** argv, AppOptions& options, std::string& error);
