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
// clang-format off
#define FIELD(name) Field{#name, &SaveData::name}
constexpr Field kFields[] = {
    FIELD(volume),
    FIELD(bgm),
    FIELD(LowQuality),
    FIELD(C_Tongs), FIELD(item_Tongs), FIELD(H_Tongs), FIELD(A_Tongs),
    FIELD(C_SmallRock), FIELD(item_SmallRock), FIELD(H_SmallRock), FIELD(A_SmallRock),
    FIELD(C_Towel), FIELD(item_Towel), FIELD(H_Towel), FIELD(A_Towel),
    FIELD(C_Bucket), FIELD(item_Bucket), FIELD(H_Bucket), FIELD(A_Bucket),
    FIELD(C_Coin0), FIELD(item_Coin0), FIELD(H_Coin0), FIELD(A_Coin0),
    FIELD(C_WornKey), FIELD(item_WornKey), FIELD(H_WornKey), FIELD(A_WornKey),
    FIELD(C_Door1), FIELD(H_Door1), FIELD(A_Door1),
    FIELD(C_HammerWood), FIELD(item_HammerWood), FIELD(H_HammerWood), FIELD(A_HammerWood),
    FIELD(C_Coin1), FIELD(item_Coin1), FIELD(H_Coin1), FIELD(A_Coin1),
    FIELD(C_Order), FIELD(H_Order), FIELD(A_Order),
    FIELD(C_HammerHead), FIELD(item_HammerHead),
    FIELD(C_Push), FIELD(H_Push), FIELD(A_Push),
    FIELD(C_Slingshot), FIELD(item_Slingshot),
    FIELD(C_Towel_Water), FIELD(item_Towel_Water), FIELD(H_Towel_Water), FIELD(A_Towel_Water),
    FIELD(C_Bucket_Water), FIELD(item_Bucket_Water), FIELD(H_Bucket_Water), FIELD(A_Bucket_Water),
    FIELD(C_NFLid), FIELD(H_NFLid), FIELD(A_NFLid),
    FIELD(C_NFBucket), FIELD(H_NFBucket), FIELD(A_NFBucket),
    FIELD(C_NFHint), FIELD(H_NFHint), FIELD(A_NFHint),
    FIELD(C_NumberF), FIELD(H_NumberF), FIELD(A_NumberF),
    FIELD(C_Knife), FIELD(item_Knife),
    FIELD(C_Bridge), FIELD(H_Bridge), FIELD(A_Bridge),
    FIELD(C_Coin2), FIELD(item_Coin2), FIELD(H_Coin2), FIELD(A_Coin2),
    FIELD(C_CoinBox), FIELD(H_CoinBox), FIELD(A_CoinBox),
    FIELD(C_CoinBox0),
    FIELD(C_CoinBox1),
    FIELD(C_CoinBox2),
    FIELD(C_WornKey1), FIELD(item_WornKey1),
    FIELD(C_Snake), FIELD(H_Snake), FIELD(A_Snake),
    FIELD(C_R0DL), FIELD(H_R0DL), FIELD(A_R0DL),
    FIELD(C_R5DL), FIELD(H_R5DL), FIELD(A_R5DL),
    FIELD(C_Bar), FIELD(item_Bar), FIELD(H_Bar), FIELD(A_Bar),
    FIELD(C_BB0), FIELD(item_BB0), FIELD(H_BB0), FIELD(A_BB0),
    FIELD(C_Color), FIELD(H_Color), FIELD(A_Color),
    FIELD(C_Flour), FIELD(item_Flour),
    FIELD(C_Door3), FIELD(H_Door3), FIELD(A_Door3),
    FIELD(Axe0),
    FIELD(C_Axe), FIELD(item_Axe), FIELD(H_Axe), FIELD(A_Axe),
    FIELD(C_PourFlour), FIELD(H_PourFlour), FIELD(A_PourFlour),
    FIELD(C_Position), FIELD(H_Position), FIELD(A_Position),
    FIELD(C_Pliers), FIELD(item_Pliers),
    FIELD(C_Mesh), FIELD(H_Mesh), FIELD(A_Mesh),
    FIELD(C_EXIT), FIELD(H_EXIT), FIELD(A_EXIT),
    FIELD(C_CI), FIELD(H_CI), FIELD(A_CI),
    FIELD(C_WornKey2a), FIELD(item_WornKey2a),
    FIELD(C_Number), FIELD(H_Number), FIELD(A_Number),
    FIELD(C_Match), FIELD(item_Match),
    FIELD(C_Order5), FIELD(H_Order5), FIELD(A_Order5),
    FIELD(C_MatchBox), FIELD(item_MatchBox),
    FIELD(C_LanternDoor), FIELD(H_LanternDoor), FIELD(A_LanternDoor),
    FIELD(C_Lantern), FIELD(item_Lantern), FIELD(H_Lantern), FIELD(A_Lantern),
    FIELD(C_WoodenWall), FIELD(H_WoodenWall), FIELD(A_WoodenWall),
    FIELD(C_Raft), FIELD(item_Raft),
    FIELD(C_PutRaft), FIELD(H_PutRaft), FIELD(A_PutRaft),
    FIELD(Raft_First),
    FIELD(C_Lighting), FIELD(H_Lighting), FIELD(A_Lighting),
    FIELD(C_ABCD), FIELD(H_ABCD), FIELD(A_ABCD),
    FIELD(C_Push4), FIELD(H_Push4), FIELD(A_Push4),
    FIELD(C_WornKey2b), FIELD(item_WornKey2b),
    FIELD(C_PDoor), FIELD(H_PDoor), FIELD(A_PDoor),
    FIELD(C_Gear0), FIELD(item_Gear0), FIELD(H_Gear0), FIELD(A_Gear0),
    FIELD(C_Color2), FIELD(H_Color2), FIELD(A_Color2),
    FIELD(C_Gear1), FIELD(item_Gear1),
    FIELD(C_FuseBox),
    FIELD(C_SetGear0),
    FIELD(C_SetGear1),
    FIELD(H_SetGears), FIELD(A_SetGears),
    FIELD(C_PlasticPanel), FIELD(item_PlasticPanel), FIELD(H_PlasticPanel), FIELD(A_PlasticPanel),
    FIELD(C_SetPlasticPanel), FIELD(H_SetPlasticPanel), FIELD(A_SetPlasticPanel),
    FIELD(C_Number2), FIELD(H_Number2), FIELD(A_Number2),
    FIELD(C_Driver), FIELD(item_Driver),
    FIELD(C_ButtonLid), FIELD(H_ButtonLid), FIELD(A_ButtonLid),
    FIELD(C_Dewater), FIELD(H_Dewater), FIELD(A_Dewater),
    FIELD(C_Ladder0), FIELD(item_Ladder0), FIELD(H_Ladder0), FIELD(A_Ladder0),
    FIELD(C_Ladder1), FIELD(item_Ladder1), FIELD(H_Ladder1), FIELD(A_Ladder1),
    FIELD(C_Handle0), FIELD(item_Handle0), FIELD(H_Handle0), FIELD(A_Handle0),
    FIELD(C_Push9), FIELD(H_Push9), FIELD(A_Push9),
    FIELD(C_WornKey3), FIELD(item_WornKey3),
    FIELD(C_PAxe), FIELD(item_PAxe), FIELD(H_PAxe), FIELD(A_PAxe),
    FIELD(C_Push25), FIELD(H_Push25), FIELD(A_Push25),
    FIELD(C_LightBulb), FIELD(item_LightBulb),
    FIELD(C_SetLightBulb), FIELD(H_SetLightBulb), FIELD(A_SetLightBulb),
    FIELD(C_Order2), FIELD(H_Order2), FIELD(A_Order2),
    FIELD(C_Spray), FIELD(item_Spray),
    FIELD(C_Lever), FIELD(H_Lever), FIELD(A_Lever),
    FIELD(C_Ladder2), FIELD(item_Ladder2), FIELD(H_Ladder2), FIELD(A_Ladder2),
    FIELD(Barrels), FIELD(H_Barrels), FIELD(A_Barrels),
    FIELD(C_Color3), FIELD(H_Color3), FIELD(A_Color3),
    FIELD(C_Handle1), FIELD(item_Handle1),
    FIELD(C_Order6), FIELD(H_Order6), FIELD(A_Order6),
    FIELD(C_SetLadder), FIELD(H_SetLadder), FIELD(A_SetLadder),
    FIELD(C_SetRotHandle), FIELD(H_SetRotHandle), FIELD(A_SetRotHandle),
    FIELD(H_Rotation), FIELD(A_Rotation),
};
// clang-format on
#undef FIELD
static_assert(std::size(kFields) == SaveData::FieldCount);

constexpr auto kFieldNames = [] {
    std::array<std::string_view, std::size(kFields)> names{};
    std::transform(std::begin(kFields), std::end(kFields), names.begin(),
                   [](const Field& f) { return f.name; });
    return names;
}();

// A save file is a few kilobytes; anything beyond this is not one of ours.
constexpr std::size_t kMaxSaveFileSize = 1 << 20;

const Field* FindField(std::string_view name) {
    const auto it = std::find_if(std::begin(kFields), std::end(kFields),
                                 [&](const Field& f) { return f.name == name; });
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
