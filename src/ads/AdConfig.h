#pragma once
#include <string>

// The game's configuration strings (the ad-unit identifiers): a flat JSON object in
// assets/config.json. When the environment variable ESCAPEROOM_CONFIG names another file, the
// members of that file replace those of the default one.
class AdConfig {
  public:
    // The string member `key`; empty when no file names it.
    static std::string Get(const std::string& key);
    // The string member `key` of one file; empty when the file or the member is missing.
    static std::string ReadFile(const std::string& file, const std::string& key);
    // The default configuration file.
    static std::string DefaultFile();
};
