/*
 * Turns JSON text into picture entries that are looked up by name. Load reads the file and hands
 * its text to Parse, which builds one entry at a time through ReadEntry and its helpers. A helper
 * reports a fault by its return value; Parse then drops that entry and adds the reason to error,
 * so one bad picture doesn't cost the others.
 */
#include "host/PictureCatalog.h"

#include <nlohmann/json.hpp>

#include "host/FileRead.h"

namespace {

using nlohmann::json;

// A plain string is the English caption. In the object form, a language whose value isn't a string
// is passed over without an error.
bool ReadCaption(const json& j, PictureEntry& e) {
    if (!j.contains("caption")) return true;
    const json& c = j["caption"];
    if (c.is_string()) {
        e.captionEn = c.get<std::string>();
        return true;
    }
    if (!c.is_object()) return false;
    if (c.contains("en") && c["en"].is_string()) e.captionEn = c["en"].get<std::string>();
    if (c.contains("ja") && c["ja"].is_string()) e.captionJa = c["ja"].get<std::string>();
    return true;
}

bool ReadColor(const json& j, PictureEntry& e) {
    if (!j.contains("color")) return true;
    const json& c = j["color"];
    if (!c.is_array() || c.size() < 3 || c.size() > 4) return false;
    for (size_t i = 0; i < c.size(); ++i) {
        if (!c[i].is_number()) return false;
        e.color[static_cast<int>(i)] = c[i].get<float>();
    }
    if (c.size() == 3) e.color.a = 1;
    return true;
}

// The key is looked for first because indexing a const json object by a missing key is undefined.
// On failure out may hold part of the list.
bool ReadPaths(const json& j, const char* key, std::vector<std::string>& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_array()) return false;
    for (const json& p : j[key]) {
        if (!p.is_string()) return false;
        out.push_back(p.get<std::string>());
    }
    return true;
}

// What a camera picture shows: "" when it is good, otherwise why not.
std::string ReadShot(const json& j, PictureEntry& e) {
    if (j.contains("subject")) {
        if (!j["subject"].is_string()) return "\"subject\" is not a node path";
        e.subject = j["subject"].get<std::string>();
    }
    if (j.contains("marks")) {
        if (!j["marks"].is_object()) return "\"marks\" is not {\"Step\": node path}";
        for (auto& [step, path] : j["marks"].items()) {
            if (!path.is_string()) return "\"marks\" is not {\"Step\": node path}";
            e.marks[step] = path.get<std::string>();
        }
    }
    if (!ReadPaths(j, "show", e.show)) return "\"show\" is not a list of node paths";
    if (!ReadPaths(j, "hide", e.hide)) return "\"hide\" is not a list of node paths";
    return "";
}

// One entry; "" when it is good, otherwise why not.
std::string ReadEntry(const json& j, PictureEntry& e) {
    if (!j.is_object()) return "is not an object";
    // An entry with both "file" and "camera" becomes a File, and its camera name isn't stored. One
    // with only a caption keeps the default kind.
    if (j.contains("file")) {
        if (!j["file"].is_string()) return "\"file\" is not a string";
        e.kind = PictureEntry::Kind::File;
        e.file = j["file"].get<std::string>();
    } else if (j.contains("camera")) {
        if (!j["camera"].is_string()) return "\"camera\" is not a string";
        e.kind = PictureEntry::Kind::Camera;
        e.camera = j["camera"].get<std::string>();
    } else if (!j.contains("caption")) {
        return "has neither \"file\", \"camera\" nor \"caption\"";
    }
    if (!ReadCaption(j, e)) return "\"caption\" is neither a string nor {\"en\", \"ja\"}";
    if (!ReadColor(j, e)) return "\"color\" is not [r, g, b(, a)]";
    // Runs for each kind of entry, so a malformed "subject" on a caption card is refused too.
    return ReadShot(j, e);
}

}  // namespace

bool PictureCatalog::Load(const std::string& file, std::string& error) {
    std::string text;
    if (!host::ReadGameFile(file, text, error)) return false;
    if (Parse(text, error)) return true;
    error = file + ": " + error;
    return false;
}

// error must be empty on entry, because the result is whether it still is at the end. A false
// result can go with a partly filled catalogue, since good entries are kept.
bool PictureCatalog::Parse(const std::string& text, std::string& error) {
    // The arguments mean no callback, no exceptions and comments allowed; malformed text comes
    // back as a discarded value.
    const json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (auto& [name, value] : j.items()) {
        if (name == kStepsKey) continue;
        PictureEntry e;
        const std::string why = ReadEntry(value, e);
        if (why.empty())
            entries[name] = std::move(e);
        else
            error += (error.empty() ? "" : "; ") + ("picture \"" + name + "\" " + why);
    }
    return error.empty();
}

// The pointer leads into a std::map, so adding other pictures later doesn't move the entry.
const PictureEntry* PictureCatalog::Find(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}
