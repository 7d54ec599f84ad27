#pragma once
#include <map>
#include <optional>
#include <string>

#include "host/Platform.h"

namespace host {

// Every word the game shows, in English and Japanese: assets/texts.json, a JSON object from key
// to { "en": "...", "ja": "..." }. A language may be missing from an entry (a row that only the
// other language has); lookups never fall back to the other language, so callers decide.
class TextTable {
  public:
    // Reads a table file; false and a message naming the file and the fault when it cannot.
    bool Load(const std::string& file, std::string& error);
    // The text of `key` in `language` (Japanese, or English for every other language).
    std::optional<std::string> Find(const std::string& key, SystemLanguage language) const;
    bool Has(const std::string& key) const { return entries.count(key) != 0; }
    // Every entry: key -> (English, Japanese); a missing language is empty.
    const std::map<std::string, std::pair<std::string, std::string>>& Entries() const {
        return entries;
    }

    // The game's table, read once from the assets folder; a broken file is reported once on
    // standard error and leaves the table empty.
    static const TextTable& Game();

  private:
    std::map<std::string, std::pair<std::string, std::string>> entries;
};

// The text of `key` in the platform's language; the key itself when the table lacks it, so a
// missing entry shows on screen rather than a blank.
std::string Localized(const std::string& key);

}  // namespace host
