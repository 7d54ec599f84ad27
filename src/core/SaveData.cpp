#include "core/SaveData.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "host/Platform.h"

std::unique_ptr<SaveData> SaveData::_instance;
std::string SaveData::_jsonText;
bool SaveData::_writeFailureReported = false;

namespace {

using Member = std::variant<bool SaveData::*, int SaveData::*, std::array<bool, 6> SaveData::*,
                            std::array<bool, 3> SaveData::*>;

struct Field {
    std::string_view name;
    Member member;
};

// Every field in declaration order; writing, reading and access by name all go through it.
#define FIELD(name, ...) Field{#name, &SaveData::name},
#define SETTING(type, name, init) FIELD(name)
constexpr Field kFields[] = {SAVE_DATA_FIELDS(SETTING, FIELD, FIELD)};
#undef SETTING
#undef FIELD
static_assert(std::size(kFields) == SaveData::FieldCount);

constexpr auto kFieldNames = [] {
    std::array<std::string_view, std::size(kFields)> names{};
    std::ranges::transform(kFields, names.begin(), &Field::name);
    return names;
}();

// A save file is a few kilobytes; anything beyond this is not one of ours.
constexpr std::size_t kMaxSaveFileSize = 1 << 20;

const Field* FindField(std::string_view name) {
    const auto it = std::ranges::find(kFields, name, &Field::name);
    return it == std::end(kFields) ? nullptr : it;
}

void AppendValue(std::string& out, bool value) {
    out += value ? std::string_view("true") : std::string_view("false");
}

void AppendValue(std::string& out, int value) {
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

// Each ReadValue takes the value when it has the field's type and tells whether it had.
bool ReadValue(const nlohmann::json& value, bool& field) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::json& value, int& field) {
    using Limits = std::numeric_limits<int>;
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
bool ReadValue(const nlohmann::json& value, std::array<bool, N>& field) {
    if (!value.is_array()) return false;
    for (std::size_t i = 0; i < N && i < value.size(); ++i) ReadValue(value[i], field[i]);
    return true;
}

void AppendField(std::string& out, const SaveData& record, const Field& field) {
    std::visit([&](auto member) { AppendValue(out, record.*member); }, field.member);
}

bool ReadField(const nlohmann::json& value, SaveData& record, const Field& field) {
    return std::visit([&](auto member) { return ReadValue(value, record.*member); }, field.member);
}

std::string DataFolder() {
    return host::Platform::Current().PersistentDataPath();
}

// The whole file, or nullopt when it cannot be read or is too large to be a save file.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char chunk[16384];
    ssize_t n;
    do {
        n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) text.append(chunk, static_cast<std::size_t>(n));
    } while ((n > 0 || (n < 0 && errno == EINTR)) && text.size() <= kMaxSaveFileSize);
    ::close(fd);
    if (n != 0 || text.size() > kMaxSaveFileSize) return std::nullopt;
    return text;
}

// The text of the save file when it holds a record; nullopt when there is none. A file that holds
// no record is moved aside as SaveData.corrupt (replacing an earlier one), so that it is kept for
// a look but no longer stands in the way of new saves.
std::optional<std::string> ReadSaveFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::optional<std::string> text = ReadSmallFile(path);
    if (text && SaveData().ReadFrom(*text)) return text;
    std::rename(path.c_str(), (path + ".corrupt").c_str());
    return std::nullopt;
}

// Opens the temporary file for writing, making the data folder (with its parents) when missing.
int OpenTemporary(const std::string& folder, const std::string& path) {
    constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd >= 0 || errno != ENOENT) return fd;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return ::open(path.c_str(), flags, 0644);
}

// Writes all of the text and flushes it to the disk. Returns 0 or the errno value.
int WriteAndSync(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno != EINTR) return errno;
        if (n > 0) text.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Replaces the save file by a complete new one: the text goes to SaveData.tmp, reaches the disk,
// and is renamed over SaveData, so that a crash at any moment leaves the old or the new record.
// Returns 0 or the errno value of the step that failed; a failed write leaves no temporary file.
int ReplaceFile(const std::string& folder, const std::string& path, std::string_view text) {
    const std::string temporary = path + ".tmp";
    const int fd = OpenTemporary(folder, temporary);
    if (fd < 0) return errno;
    int error = WriteAndSync(fd, text);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    return SyncFolder(folder);
}

}  // namespace

SaveData& SaveData::Instance() {
    if (!_instance) Load();
    return *_instance;
}

void SaveData::Unload() {
    _instance.reset();
    _jsonText.clear();
    _writeFailureReported = false;
}

void SaveData::Save() {
    SerializeInto(_jsonText);
    const std::string path = GetSaveFilePath();
    const int error = ReplaceFile(DataFolder(), path, _jsonText);
    if (error != 0 && !_writeFailureReported) {
        std::fprintf(stderr, "SaveData: progress not saved to %s: %s\n", path.c_str(),
                     std::strerror(error));
    }
    _writeFailureReported = error != 0;
    if (error == 0 && onSaved) onSaved();
}

void SaveData::Reload() {
    ReadFrom(GetJson());
}

void SaveData::Delete() {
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
        if (out.size() > 1) out += ',';
        out += '"';
        out += field.name;
        out += "\":";
        AppendField(out, *this, field);
    }
    out += '}';
}

bool SaveData::ReadFrom(std::string_view text) {
    // A text that does not parse comes back discarded, which is not an object either.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return false;
    for (const Field& field : kFields) {
        const auto it = json.find(field.name);
        if (it != json.end()) ReadField(*it, *this, field);
    }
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

bool SaveData::SetField(std::string_view name, std::string_view value) {
    const Field* field = FindField(name);
    if (!field) return false;
    return ReadField(nlohmann::json::parse(value, nullptr, false), *this, *field);
}

void SaveData::Load() {
    _instance = std::make_unique<SaveData>();
    _instance->Reload();
}

const std::string& SaveData::GetJson() {
    if (_jsonText.empty()) {
        if (std::optional<std::string> text = ReadSaveFile(GetSaveFilePath())) {
            _jsonText = std::move(*text);
        } else {
            SaveData().SerializeInto(_jsonText);
        }
    }
    return _jsonText;
}

std::string SaveData::GetSaveFilePath() {
    return DataFolder() + "/SaveData";
}
