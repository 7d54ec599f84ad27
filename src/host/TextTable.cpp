/*
 * Parses a JSON file of two-language texts into a map and answers lookups by key. A load either
 * fills the whole map or leaves it empty. Localized runs the usual path: Game loads the shared
 * table on its first call, Find picks the platform's language, and the key stands in when Find has
 * nothing.
 */
#include "host/TextTable.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace host {

namespace {

// An absent language passes and leaves `out` untouched; a value that is not a string fails.
bool ReadLanguage(const nlohmann::json& entry, const char* language, std::string& out) {
    if (!entry.contains(language)) return true;
    if (!entry[language].is_string()) return false;
    out = entry[language].get<std::string>();
    return true;
}

}  // namespace

bool TextTable::Load(const std::string& file, std::string& error) {
    entries.clear();
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off and comments are allowed, so malformed text yields a discarded value,
    // which the object check below rejects.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!json.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    for (const auto& [key, entry] : json.items()) {
        std::pair<std::string, std::string> texts;
        if (!entry.is_object() || !ReadLanguage(entry, "en", texts.first) ||
            !ReadLanguage(entry, "ja", texts.second)) {
            // One bad entry drops those already stored, so callers never see half a table.
            entries.clear();
            error = file + ": \"" + key + "\" must be an object of strings \"en\" and \"ja\"";
            return false;
        }
        entries.emplace(key, std::move(texts));
    }
    return true;
}

std::optional<std::string> TextTable::Find(const std::string& key, SystemLanguage language) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    const std::string& text =
        language == SystemLanguage::Japanese ? it->second.second : it->second.first;
    // An empty string counts as missing, as does a language absent from the entry.
    if (text.empty()) return std::nullopt;
    return text;
}

const TextTable& TextTable::Game() {
    static const TextTable table = [] {
        TextTable t;
        std::string error;
        if (!t.Load(std::string(ESCAPEROOM_ASSETS) + "/texts.json", error))
            std::cerr << "texts: " << error << "\n";
        return t;
    }();
    return table;
}

std::string Localized(const std::string& key) {
    return TextTable::Game().Find(key, Platform::Current().Language()).value_or(key);
}

}  // namespace host
