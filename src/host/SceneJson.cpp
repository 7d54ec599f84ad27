#include "host/SceneJson.h"

#include <nlohmann/json.hpp>

namespace host {

namespace {
const SceneJson& NullValue() {
    static const SceneJson null;
    return null;
}
}  // namespace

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
        // A repeated key keeps the last value, as JSON readers usually do.
        return &parent->Set(std::move(pendingKey), std::move(value));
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
        return number_integer(static_cast<json::number_integer_t>(n));
    }
    bool number_float(json::number_float_t n, const std::string&) {
        SceneJson v;
        v.type = SceneJson::Type::Float;
        v.number = n;
        return Scalar(std::move(v));
    }
    bool string(std::string& s) { return Scalar(SceneJson(std::move(s))); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) {
        open.push_back(Add(SceneJson::MakeObject()));
        return true;
    }
    bool key(std::string& k) {
        pendingKey = std::move(k);
        return true;
    }
    bool end_object() {
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open.push_back(Add(SceneJson::MakeArray({})));
        return true;
    }
    bool end_array() { return end_object(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }
};

bool SceneJson::Parse(std::string_view input, SceneJson& out, std::string& error) {
    SceneJsonBuilder b;
    // Pointers into vectors stay valid: a container is only appended to while it is the
    // innermost open one, and its own parent is never appended to in that time.
    const bool ok =
        nlohmann::json::sax_parse(input, &b, nlohmann::json::input_format_t::json, true, true);
    if (!ok) {
        error = b.error.empty() ? "not valid JSON" : b.error;
        return false;
    }
    out = std::move(b.root);
    return true;
}

}  // namespace host
