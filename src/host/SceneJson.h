#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// A light JSON document for scene files: arrays and objects are plain vectors (objects keep
// their member order), filled by nlohmann-json's SAX parser, so that loading a large scene does
// not pay for a tree of maps.
class SceneJson {
  public:
    enum class Type { Null, Bool, Integer, Float, String, Array, Object };
    using Member = std::pair<std::string, SceneJson>;

    // Containers may nest at most this deep; a deeper text fails to parse.
    static constexpr std::size_t kMaxDepth = 256;

    SceneJson() = default;
    SceneJson(const char* s) : type(Type::String), text(s) {}
    SceneJson(std::string s) : type(Type::String), text(std::move(s)) {}
    SceneJson(const SceneJson&) = default;
    SceneJson(SceneJson&&) noexcept = default;
    SceneJson& operator=(const SceneJson&) = default;
    SceneJson& operator=(SceneJson&&) noexcept = default;
    // Frees nested containers with a work list rather than recursion.
    ~SceneJson();
    static SceneJson MakeObject();
    static SceneJson MakeArray(std::vector<SceneJson> items);

    // Parses text (comments allowed); on failure returns false and describes the fault. A
    // repeated key keeps its first place and its last value.
    static bool Parse(std::string_view input, SceneJson& out, std::string& error);

    Type GetType() const { return type; }
    bool IsNull() const { return type == Type::Null; }
    bool IsBool() const { return type == Type::Bool; }
    bool IsNumber() const { return type == Type::Integer || type == Type::Float; }
    bool IsInteger() const { return type == Type::Integer; }
    // An integer that fits an int.
    bool IsInt() const;
    bool IsString() const { return type == Type::String; }
    bool IsArray() const { return type == Type::Array; }
    bool IsObject() const { return type == Type::Object; }

    bool AsBool() const { return boolean; }
    float AsFloat() const { return static_cast<float>(type == Type::Integer ? integer : number); }
    int AsInt() const { return static_cast<int>(integer); }
    const std::string& AsString() const { return text; }

    size_t Size() const { return IsObject() ? members.size() : items.size(); }
    // Array elements.
    const SceneJson& operator[](size_t i) const { return items[i]; }
    std::vector<SceneJson>::const_iterator begin() const { return items.begin(); }
    std::vector<SceneJson>::const_iterator end() const { return items.end(); }
    // Object members (a missing member reads as null).
    bool Contains(std::string_view key) const;
    const SceneJson& operator[](std::string_view key) const;
    SceneJson& Set(std::string key, SceneJson value);
    const std::vector<Member>& Members() const { return members; }

  private:
    friend class SceneJsonBuilder;
    void MoveChildrenTo(std::vector<SceneJson>& out);

    Type type = Type::Null;
    bool boolean = false;
    long long integer = 0;
    double number = 0;
    std::string text;
    std::vector<SceneJson> items;
    std::vector<Member> members;
};

}  // namespace host
