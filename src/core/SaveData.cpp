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
    std::ranges::transform(kFields, names.begin(), &Field::name);
    return names;
}();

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

// Each ReadValue takes the value when it has the field's type and tells whether it had; elements
// of an array that do not are counted in dropped.
bool ReadValue(const nlohmann::json& value, bool& field, std::size_t&) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
    return true;
}

bool ReadValue(const nlohmann::json& value, int& field, std::size_t&) {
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
bool ReadValue(const nlohmann::json& value, std::array<bool, N>& field, std::size_t& dropped) {
    if (!value.is_array()) return false;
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
    _jsonText.clear();
}

void SaveData::Flush() {
    if (_writer && _writer->InThisProcess()) _writer->Flush();
}

void SaveData::Save() {
    SaveWriter& writer = Writer();
    SerializeInto(_jsonText);
    writer.Submit(_jsonText);
    if (onSaved) onSaved();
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

bool SaveData::ReadFrom(std::string_view text, std::size_t* dropped) {
    // A text that does not parse comes back discarded, which is not an object either.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return false;
    std::size_t wrong = 0;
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

bool SaveData::SetField(std::string_view name, std::string_view value) {
    const Field* field = FindField(name);
    if (!field) return false;
    std::size_t ignored = 0;
    return ReadField(nlohmann::json::parse(value, nullptr, false), *this, *field, ignored);
}

void SaveData::Load() {
    _instance = std::make_unique<SaveData>();
    _instance->Reload();
}

const std::string& SaveData::GetJson() {
    if (_jsonText.empty()) Writer();
    return _jsonText;
}

// The writer starts with the file read: reading notes what its first write has to keep aside.
SaveWriter& SaveData::Writer() {
    if (_writer && !_writer->InThisProcess()) static_cast<void>(_writer.release());
    if (!_writer) {
        SaveFile file(GetSaveFilePath());
        std::optional<std::string> text = file.Read();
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
