/*
 * Turns a JSON rule list into surface looks for materials. Load fills the ordered rules, ForName
 * scans them with GlobMatch, and For remembers each answer by material address so later lookups
 * skip the scan.
 */
#include "desktop/SurfaceLooks.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/Renderables.h"

namespace {

const std::map<std::string, SurfaceKind> kKinds = {
    {"plain", SurfaceKind::Plain},     {"stone", SurfaceKind::Stone},
    {"plaster", SurfaceKind::Plaster}, {"brick", SurfaceKind::Brick},
    {"wood", SurfaceKind::Wood},       {"rust", SurfaceKind::Rust},
    {"paint", SurfaceKind::Paint},     {"water", SurfaceKind::Water},
    {"glass", SurfaceKind::Glass},     {"cloth", SurfaceKind::Cloth},
    {"paper", SurfaceKind::Paper},     {"polished", SurfaceKind::Polished},
    {"clue", SurfaceKind::Clue},       {"lamp", SurfaceKind::Lamp},
};

}  // namespace

// A '*' first tries to match nothing, then swallows one character and tries again: "a*c" on "abc"
// lets it take "b". Text that ends early fails the comparison before t moves past its terminator.
bool GlobMatch(const char* p, const char* t) {
    if (*p == '\0') return *t == '\0';
    if (*p == '*') return GlobMatch(p + 1, t) || (*t && GlobMatch(p, t + 1));
    return *t == *p && GlobMatch(p + 1, t + 1);
}

bool SurfaceLooks::Load(const std::string& file, std::string& error) {
    rules.clear();
    cache.clear();
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot read";
        return false;
    }
    // Exceptions are off, so a syntax error gives a discarded value that the is_object test
    // rejects; comments in the file are allowed.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
    if (!j.is_object() || !j.contains("rules") || !j["rules"].is_array()) {
        error = file + ": expected an object with a \"rules\" array";
        return false;
    }
    for (const auto& rule : j["rules"]) {
        const bool pair =
            rule.is_array() && rule.size() == 2 && rule[0].is_string() && rule[1].is_string();
        const auto kind = pair ? kKinds.find(rule[1].get<std::string>()) : kKinds.end();
        if (kind == kKinds.end()) {
            error = file + ": rule " + rule.dump() + " is not [pattern, known surface]";
            // Drops the rules already read, so one bad entry leaves every material plain.
            rules.clear();
            return false;
        }
        rules.push_back({rule[0].get<std::string>(), {kind->second}});
    }
    return true;
}

SurfaceLook SurfaceLooks::ForName(const std::string& name) const {
    for (const auto& [pattern, look] : rules)
        if (GlobMatch(pattern.c_str(), name.c_str())) return look;
    return {};
}

SurfaceLook SurfaceLooks::For(const host::Material& material) const {
    // Load empties this cache, or looks from the old rules would survive a reload.
    const auto it = cache.find(&material);
    if (it != cache.end()) return it->second;
    return cache[&material] = ForName(material.name);
}
