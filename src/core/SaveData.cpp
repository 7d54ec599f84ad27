/*
 * Converts the record to JSON text and back through one table of member pointers, and shares a
 * static text between loading and saving. First use runs from Instance through Load and Reload to
 * Writer, which reads the file and fills that text; ReadFrom then sets the fields from it. Save
 * goes the other way: it serializes into the same text and submits it to the writer. Unload drops
 * record, writer and text together, so the next use starts the chain again.
 */
#include "core/SaveData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "core/SaveFile.h"
#include "core/SaveWriter.h"
#include "host/Platform.h"

std::unique_ptr<SaveData> SaveData::_instance;
std::string SaveData::_jsonText;
std::unique_ptr<SaveWriter> SaveData::_writer;

namespace {

using Member = std::variant<bool SaveData::*, int SaveData::*, std::array<bool, 6> SaveData::*,
                            std::array<bool, 3> SaveData::*>;

// One row of the table: a key and the pointer to its member. The variant's alternative carries the
// type, so std::visit picks the matching AppendValue or ReadValue overload.
struct Field {
    std::string_view name;
    Member member;
};

// Every field in declaration order; writing, reading and access by name all go through it.
#define FIELD(name, ...) Field{#name, &SaveData::name},
// Only the name matters here; the type and initial value are dropped, as FIELD drops the count of
// an array.
#define SETTING(type, name, init) FIELD(name)
constexpr Field kFields[] = {SAVE_DATA_FIELDS(SETTING, FIELD, FIELD)};
#undef SETTING
#undef FIELD
static_assert(std::size(kFields) == SaveData::FieldCount);

constexpr auto kFieldNames = [] {
    std::array<std::string_view, std::size(kFields)> names{};
    std::transform(std::begin(kFields), std::end(kFields), names.begin(),
                   [](const Field& f) { return f.name; });
    return names;
}();

// A linear search; the pointer leads into the constant table, so it stays valid for the whole run.
const Field* FindField(std::string_view name) {
    const auto it = std::find_if(std::begin(kFields), std::end(kFields),
                                 [&](const Field& f) { return f.name == name; });
    return it == std::end(kFields) ? nullptr : it;
}

void AppendValue(std::string& out, bool value) {
    out += value ? std::string_view("true") : std::string_view("false");
}

void AppendValue(std::string& out, int value) {
    // With a 32-bit int digits10 is 9, so this holds 11 characters, just enough for -2147483648.
    // No terminator is needed, since append takes a range.
    char digits[std::numeric_limits<int>::digits10 + 2];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

template <std::size_t N>
void AppendValue(std::string& out, const std::array<bool, N>& values) {
    out += '[';
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out += ',';
        AppendValue(out, values[i]);
    }
    out += ']';
}

// Each ReadValue takes the value when it has the field's type and tells whether it had; elements
// of an array that do not are counted in dropped.
bool ReadValue(const nlohmann::json& value, bool& field, std::size_t&) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::json& value, int& field, std::size_t&) {
    using Limits = std::numeric_limits<int>;
    // Unsigned values are compared before any signed conversion: 18446744073709551615 read as
    // int64 would turn into -1 and pass the range test. A number with a fraction part, even 3.0,
    // is refused.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::uint64_t{Limits::max()}
                          : value.is_number_integer() &&
                                value.get<std::int64_t>() >= Limits::min() &&
                                value.get<std::int64_t>() <= Limits::max();
    if (fits) field = static_cast<int>(value.get<std::int64_t>());
    return fits;
}

// An array fills as many elements as both have; elements of the wrong type keep their values.
template <std::size_t N>
bool ReadValue(const nlohmann::json& value, std::array<bool, N>& field, std::size_t& dropped) {
    if (!value.is_array()) return false;
    // For example [true,1] read into three flags sets the first, counts the second as dropped and
    // leaves the third alone. Surplus elements are skipped uncounted.
    for (std::size_t i = 0; i < N && i < value.size(); ++i)
        if (!ReadValue(value[i], field[i], dropped)) ++dropped;
    return true;
}

void AppendField(std::string& out, const SaveData& record, const Field& field) {
    std::visit([&](auto member) { AppendValue(out, record.*member); }, field.member);
}

bool ReadField(const nlohmann::json& value, SaveData& record, const Field& field,
               std::size_t& dropped) {
    return std::visit([&](auto member) { return ReadValue(value, record.*member, dropped); },
                      field.member);
}

std::string DataFolder() {
    return host::Platform::Current().PersistentDataPath();
}

}  // namespace

SaveData& SaveData::Instance() {
    if (!_instance) Load();
    return *_instance;
}

void SaveData::Unload() {
    // A child forked while the writer ran has no thread to wait for; it starts its own.
    if (_writer && !_writer->InThisProcess()) static_cast<void>(_writer.release());
    _writer.reset();
    _instance.reset();
    // Writer() takes the file's text only when this is empty, so text left here would win over the
    // file at the next load.
    _jsonText.clear();
}

void SaveData::Flush() {
    if (_writer && _writer->InThisProcess()) _writer->Flush();
}

// The text is shared by all instances: saving any record, not just the shared one, changes what
// Reload() restores.
void SaveData::Save() {
    SaveWriter& writer = Writer();
    SerializeInto(_jsonText);
    writer.Submit(_jsonText);
    if (onSaved) onSaved();
}

// The result is ignored: if the text is no JSON object the fields stay as they are, which for the
// new record made in Load() means the initial values.
void SaveData::Reload() {
    ReadFrom(GetJson());
}

void SaveData::Delete() {
    // A default record's text names every field, so reading it back overwrites them all.
    SaveData().SerializeInto(_jsonText);
    Reload();
}

std::string SaveData::Serialize() const {
    std::string text;
    SerializeInto(text);
    return text;
}

void SaveData::SerializeInto(std::string& out) const {
    out.clear();
    out += '{';
    for (const Field& field : kFields) {
        // A length of 1 means only the brace is there, so the first field gets no comma.
        if (out.size() > 1) out += ',';
        out += '"';
        out += field.name;
        out += "\":";
        AppendField(out, *this, field);
    }
    out += '}';
}

bool SaveData::ReadFrom(std::string_view text, std::size_t* dropped) {
    // A text that does not parse comes back discarded, which is not an object either.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return false;
    std::size_t wrong = 0;
    // Walking the table rather than the JSON is what skips unknown keys.
    // {"volume":"3","bgm":false} sets bgm, keeps volume and gives a count of 1.
    for (const Field& field : kFields) {
        const auto it = json.find(field.name);
        if (it != json.end() && !ReadField(*it, *this, field, wrong)) ++wrong;
    }
    if (dropped) *dropped = wrong;
    return true;
}

std::span<const std::string_view> SaveData::FieldNames() {
    return kFieldNames;
}

std::optional<std::string> SaveData::GetField(std::string_view name) const {
    const Field* field = FindField(name);
    if (!field) return std::nullopt;
    std::string text;
    AppendField(text, *this, *field);
    return text;
}

bool SaveData::*SaveData::FlagNamed(std::string_view name) {
    const Field* field = FindField(name);
    if (!field) return nullptr;
    // Null when the field holds an int or an array.
    const auto* flag = std::get_if<bool SaveData::*>(&field->member);
    return flag ? *flag : nullptr;
}

bool SaveData::SetField(std::string_view name, std::string_view value) {
    const Field* field = FindField(name);
    if (!field) return false;
    std::size_t ignored = 0;
    // Text that does not parse gives a discarded value, which matches no field type, so the result
    // is false. An array with some wrong elements still counts as success.
    return ReadField(nlohmann::json::parse(value, nullptr, false), *this, *field, ignored);
}

void SaveData::Load() {
    _instance = std::make_unique<SaveData>();
    _instance->Reload();
}

const std::string& SaveData::GetJson() {
    // Called for its side effect: creating the writer fills the text.
    if (_jsonText.empty()) Writer();
    return _jsonText;
}

// The writer starts with the file read: reading notes what its first write has to keep aside.
SaveWriter& SaveData::Writer() {
    if (_writer && !_writer->InThisProcess()) static_cast<void>(_writer.release());
    if (!_writer) {
        SaveFile file(GetSaveFilePath());
        std::optional<std::string> text = file.Read();
        // The text can already be filled, as in a forked child that replaces its inherited writer;
        // then the text in memory is kept over the file's.
        if (_jsonText.empty()) {
            if (text)
                _jsonText = std::move(*text);
            else
                SaveData().SerializeInto(_jsonText);
        }
        _writer = std::make_unique<SaveWriter>(std::move(file));
    }
    return *_writer;
}

std::string SaveData::GetSaveFilePath() {
    return DataFolder() + "/SaveData";
}
