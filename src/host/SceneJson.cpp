/*
 * Builds a scene document from JSON text and gives it ordered, by-name access. Parse runs
 * nlohmann-json's SAX parser over a SceneJsonBuilder, whose stack of open containers says where
 * the next value goes. Objects collect their members as they come, and repeated keys are merged
 * when the object closes. Lookups are linear scans, and a missing key yields one shared null
 * value, so lookups by key can be chained.
 */
#include "host/SceneJson.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace host {

namespace {
const SceneJson& NullValue() {
    static const SceneJson null;
    return null;
}
// A repeated key keeps its first place and takes the last value, as JSON readers usually do.
// Linear in the number of members.
void MergeRepeatedKeys(std::vector<SceneJson::Member>& members) {
    if (members.size() < 2) return;
    // The views point at the keys in `members`; they hold because this pass moves values and
    // leaves keys alone. For a:1, b:2, a:3 it stores 3 in slot 0 and marks slot 2, and the second
    // pass keeps a:3, b:2.
    std::unordered_map<std::string_view, std::size_t> first;
    first.reserve(members.size());
    std::vector<bool> repeated(members.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto [at, fresh] = first.try_emplace(members[i].first, i);
        if (fresh) continue;
        members[at->second].second = std::move(members[i].second);
        repeated[i] = any = true;
    }
    if (!any) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (!repeated[i]) {
            // Skips moving an element onto itself, which could lose its contents.
            if (kept != i) members[kept] = std::move(members[i]);
            ++kept;
        }
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(kept), members.end());
}

}  // namespace

SceneJson::~SceneJson() {
    // Leaves stop here, and so do values whose children were moved out, which is what keeps the
    // destructor from recursing.
    if (items.empty() && members.empty()) return;
    std::vector<SceneJson> pending;
    MoveChildrenTo(pending);
    while (!pending.empty()) {
        // Taken out first, since adding its children may reallocate `pending`.
        SceneJson last = std::move(pending.back());
        pending.pop_back();
        last.MoveChildrenTo(pending);
    }
}

void SceneJson::MoveChildrenTo(std::vector<SceneJson>& out) {
    for (SceneJson& item : items) out.push_back(std::move(item));
    for (Member& member : members) out.push_back(std::move(member.second));
    items.clear();
    members.clear();
}

bool SceneJson::IsInt() const {
    // Check this before AsInt, which just casts: 3000000000 is an Integer but does not fit an int.
    return type == Type::Integer && integer >= std::numeric_limits<int>::min() &&
           integer <= std::numeric_limits<int>::max();
}

SceneJson SceneJson::MakeObject() {
    SceneJson j;
    j.type = Type::Object;
    return j;
}

SceneJson SceneJson::MakeArray(std::vector<SceneJson> list) {
    SceneJson j;
    j.type = Type::Array;
    j.items = std::move(list);
    return j;
}

bool SceneJson::Contains(std::string_view key) const {
    for (auto& m : members)
        if (m.first == key) return true;
    return false;
}

const SceneJson& SceneJson::operator[](std::string_view key) const {
    for (auto& m : members)
        if (m.first == key) return m.second;
    return NullValue();
}

SceneJson& SceneJson::Set(std::string key, SceneJson value) {
    // An existing key is overwritten in place; the returned reference holds until another member
    // is added.
    for (auto& m : members)
        if (m.first == key) return m.second = std::move(value);
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

// Receives nlohmann-json's SAX events and builds the document.
class SceneJsonBuilder {
  public:
    using json = nlohmann::json;
    SceneJson root;
    // Path from the root to the innermost open container, pointing into `root`.
    std::vector<SceneJson*> open;
    std::string pendingKey;
    std::string error;

    SceneJson* Add(SceneJson value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        SceneJson* parent = open.back();
        if (parent->type == SceneJson::Type::Array) {
            parent->items.push_back(std::move(value));
            return &parent->items.back();
        }
        parent->members.emplace_back(std::move(pendingKey), std::move(value));
        return &parent->members.back().second;
    }
    bool Open(SceneJson container) {
        // The 256th level still opens; the 257th is refused, which also ends the parse.
        if (open.size() >= SceneJson::kMaxDepth) {
            error = "nested deeper than " + std::to_string(SceneJson::kMaxDepth) + " levels";
            return false;
        }
        // Add runs before the push, while the parent is still on top.
        open.push_back(Add(std::move(container)));
        return true;
    }
    bool Scalar(SceneJson v) {
        Add(std::move(v));
        return true;
    }
    bool null() { return Scalar(SceneJson()); }
    bool boolean(bool b) {
        SceneJson v;
        v.type = SceneJson::Type::Bool;
        v.boolean = b;
        return Scalar(std::move(v));
    }
    bool number_integer(json::number_integer_t n) {
        SceneJson v;
        v.type = SceneJson::Type::Integer;
        v.integer = n;
        v.number = static_cast<double>(n);
        return Scalar(std::move(v));
    }
    bool number_unsigned(json::number_unsigned_t n) {
        // The parser reports non-negative integers here. Those up to 2^63 - 1 become Integer; a
        // larger one becomes Float and may lose digits.
        if (n <= static_cast<json::number_unsigned_t>(std::numeric_limits<long long>::max()))
            return number_integer(static_cast<json::number_integer_t>(n));
        return number_float(static_cast<json::number_float_t>(n), {});
    }
    bool number_float(json::number_float_t n, const std::string&) {
        SceneJson v;
        v.type = SceneJson::Type::Float;
        v.number = n;
        return Scalar(std::move(v));
    }
    bool string(std::string& s) { return Scalar(SceneJson(std::move(s))); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(SceneJson::MakeObject()); }
    bool key(std::string& k) {
        pendingKey = std::move(k);
        return true;
    }
    bool end_object() {
        // Done once per object, so adding a member needs no search for an earlier key.
        MergeRepeatedKeys(open.back()->members);
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(SceneJson::MakeArray({})); }
    bool end_array() {
        open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }
};

bool SceneJson::Parse(std::string_view input, SceneJson& out, std::string& error) {
    // The two closing flags demand that the whole input is one document and let comments through.
    SceneJsonBuilder b;
    // Pointers into vectors stay valid: a container is only appended to while it is the
    // innermost open one, and its own parent is never appended to in that time.
    const bool ok =
        nlohmann::json::sax_parse(input, &b, nlohmann::json::input_format_t::json, true, true);
    if (!ok) {
        error = b.error.empty() ? "not valid JSON" : b.error;
        return false;
    }
    // Reached only on success, so a failed parse leaves `out` as it was.
    out = std::move(b.root);
    return true;
}

}  // namespace host
