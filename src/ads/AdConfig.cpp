/*
 * Looks up string settings in JSON files, reading and parsing the file anew on each call. Get
 * tries the override file first and then the default one.
 */
#include "ads/AdConfig.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

std::string AdConfig::DefaultFile() {
    return std::string(ESCAPEROOM_ASSETS) + "/config.json";
}

std::string AdConfig::ReadFile(const std::string& file, const std::string& key) {
    std::ifstream in(file);
    if (!in) return "";
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off and comments are allowed; malformed text gives a discarded value, which
    // fails the is_object test below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return "";
    return json[key].get<std::string>();
}

std::string AdConfig::Get(const std::string& key) {
    if (const char* file = std::getenv("ESCAPEROOM_CONFIG")) {
        std::string value = ReadFile(file, key);
        // An empty string in the override counts as missing and falls through to the default file.
        if (!value.empty()) return value;
    }
    return ReadFile(DefaultFile(), key);
}
