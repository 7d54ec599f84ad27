#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every field of the record, once, in declaration order (the key order of the file):
// SETTING(type, name, initial value), FLAG(name) (false at first) and FLAGS(name, count) (an array
// of flags, all false at first). The members, the field table and FieldCount are made from it.
// clang-format off
#define SAVE_DATA_FIELDS(SETTING, FLAG, FLAGS) \
    SETTING(int, volume, 3)                                                                \
    SETTING(bool, bgm, true)                                                               \
    SETTING(bool, LowQuality, false)                                                       \
    FLAG(C_Tongs) FLAG(item_Tongs) FLAG(H_Tongs) FLAG(A_Tongs)                             \
    FLAG(C_SmallRock) FLAG(item_SmallRock) FLAG(H_SmallRock) FLAG(A_SmallRock)             \
    FLAG(C_Towel) FLAG(item_Towel) FLAG(H_Towel) FLAG(A_Towel)                             \
    FLAG(C_Bucket) FLAG(item_Bucket) FLAG(H_Bucket) FLAG(A_Bucket)                         \
    FLAG(C_Coin0) FLAG(item_Coin0) FLAG(H_Coin0) FLAG(A_Coin0)                             \
    FLAG(C_WornKey) FLAG(item_WornKey) FLAG(H_WornKey) FLAG(A_WornKey)                     \
    FLAG(C_Door1) FLAG(H_Door1) FLAG(A_Door1)                                              \
    FLAG(C_HammerWood) FLAG(item_HammerWood) FLAG(H_HammerWood) FLAG(A_HammerWood)         \
    FLAG(C_Coin1) FLAG(item_Coin1) FLAG(H_Coin1) FLAG(A_Coin1)                             \
    FLAG(C_Order) FLAG(H_Order) FLAG(A_Order)                                              \
    FLAG(C_HammerHead) FLAG(item_HammerHead)                                               \
    FLAG(C_Push) FLAG(H_Push) FLAG(A_Push)                                                 \
    FLAG(C_Slingshot) FLAG(item_Slingshot)                                                 \
    FLAG(C_Towel_Water) FLAG(item_Towel_Water) FLAG(H_Towel_Water) FLAG(A_Towel_Water)     \
    FLAG(C_Bucket_Water) FLAG(item_Bucket_Water) FLAG(H_Bucket_Water) FLAG(A_Bucket_Water) \
    FLAG(C_NFLid) FLAG(H_NFLid) FLAG(A_NFLid)                                              \
    FLAG(C_NFBucket) FLAG(H_NFBucket) FLAG(A_NFBucket)                                     \
    FLAG(C_NFHint) FLAG(H_NFHint) FLAG(A_NFHint)                                           \
    FLAG(C_NumberF) FLAG(H_NumberF) FLAG(A_NumberF)                                        \
    FLAG(C_Knife) FLAG(item_Knife)                                                         \
    FLAG(C_Bridge) FLAG(H_Bridge) FLAG(A_Bridge)                                           \
    FLAG(C_Coin2) FLAG(item_Coin2) FLAG(H_Coin2) FLAG(A_Coin2)                             \
    FLAG(C_CoinBox) FLAG(H_CoinBox) FLAG(A_CoinBox)                                        \
    FLAG(C_CoinBox0)                                                                       \
    FLAG(C_CoinBox1)                                                                       \
    FLAG(C_CoinBox2)                                                                       \
    FLAG(C_WornKey1) FLAG(item_WornKey1)                                                   \
    FLAG(C_Snake) FLAG(H_Snake) FLAG(A_Snake)                                              \
    FLAG(C_R0DL) FLAG(H_R0DL) FLAG(A_R0DL)                                                 \
    FLAG(C_R5DL) FLAG(H_R5DL) FLAG(A_R5DL)                                                 \
    FLAG(C_Bar) FLAG(item_Bar) FLAG(H_Bar) FLAG(A_Bar)                                     \
    FLAG(C_BB0) FLAG(item_BB0) FLAG(H_BB0) FLAG(A_BB0)                                     \
    FLAG(C_Color) FLAG(H_Color) FLAG(A_Color)                                              \
    FLAG(C_Flour) FLAG(item_Flour)                                                         \
    FLAG(C_Door3) FLAG(H_Door3) FLAG(A_Door3)                                              \
    FLAG(Axe0)                                                                             \
    FLAG(C_Axe) FLAG(item_Axe) FLAG(H_Axe) FLAG(A_Axe)                                     \
    FLAG(C_PourFlour) FLAG(H_PourFlour) FLAG(A_PourFlour)                                  \
    FLAG(C_Position) FLAG(H_Position) FLAG(A_Position)                                     \
    FLAG(C_Pliers) FLAG(item_Pliers)                                                       \
    FLAG(C_Mesh) FLAG(H_Mesh) FLAG(A_Mesh)                                                 \
    FLAG(C_EXIT) FLAG(H_EXIT) FLAG(A_EXIT)                                                 \
    FLAG(C_CI) FLAG(H_CI) FLAG(A_CI)                                                       \
    FLAG(C_WornKey2a) FLAG(item_WornKey2a)                                                 \
    FLAG(C_Number) FLAG(H_Number) FLAG(A_Number)                                           \
    FLAG(C_Match) FLAG(item_Match)                                                         \
    FLAG(C_Order5) FLAG(H_Order5) FLAG(A_Order5)                                           \
    FLAG(C_MatchBox) FLAG(item_MatchBox)                                                   \
    FLAG(C_LanternDoor) FLAG(H_LanternDoor) FLAG(A_LanternDoor)                            \
    FLAG(C_Lantern) FLAG(item_Lantern) FLAG(H_Lantern) FLAG(A_Lantern)                     \
    FLAG(C_WoodenWall) FLAG(H_WoodenWall) FLAG(A_WoodenWall)                               \
    FLAG(C_Raft) FLAG(item_Raft)                                                           \
    FLAG(C_PutRaft) FLAG(H_PutRaft) FLAG(A_PutRaft)                                        \
    FLAG(Raft_First)                                                                       \
    FLAG(C_Lighting) FLAG(H_Lighting) FLAG(A_Lighting)                                     \
    FLAG(C_ABCD) FLAG(H_ABCD) FLAG(A_ABCD)                                                 \
    FLAG(C_Push4) FLAG(H_Push4) FLAG(A_Push4)                                              \
    FLAG(C_WornKey2b) FLAG(item_WornKey2b)                                                 \
    FLAG(C_PDoor) FLAG(H_PDoor) FLAG(A_PDoor)                                              \
    FLAG(C_Gear0) FLAG(item_Gear0) FLAG(H_Gear0) FLAG(A_Gear0)                             \
    FLAG(C_Color2) FLAG(H_Color2) FLAG(A_Color2)                                           \
    FLAG(C_Gear1) FLAG(item_Gear1)                                                         \
    FLAG(C_FuseBox)                                                                        \
    FLAG(C_SetGear0)                                                                       \
    FLAG(C_SetGear1)                                                                       \
    FLAG(H_SetGears) FLAG(A_SetGears)                                                      \
    FLAG(C_PlasticPanel) FLAG(item_PlasticPanel) FLAG(H_PlasticPanel) FLAG(A_PlasticPanel) \
    FLAG(C_SetPlasticPanel) FLAG(H_SetPlasticPanel) FLAG(A_SetPlasticPanel)                \
    FLAG(C_Number2) FLAG(H_Number2) FLAG(A_Number2)                                        \
    FLAG(C_Driver) FLAG(item_Driver)                                                       \
    FLAG(C_ButtonLid) FLAG(H_ButtonLid) FLAG(A_ButtonLid)                                  \
    FLAG(C_Dewater) FLAG(H_Dewater) FLAG(A_Dewater)                                        \
    FLAG(C_Ladder0) FLAG(item_Ladder0) FLAG(H_Ladder0) FLAG(A_Ladder0)                     \
    FLAG(C_Ladder1) FLAG(item_Ladder1) FLAG(H_Ladder1) FLAG(A_Ladder1)                     \
    FLAG(C_Handle0) FLAG(item_Handle0) FLAG(H_Handle0) FLAG(A_Handle0)                     \
    FLAG(C_Push9) FLAG(H_Push9) FLAG(A_Push9)                                              \
    FLAG(C_WornKey3) FLAG(item_WornKey3)                                                   \
    FLAG(C_PAxe) FLAG(item_PAxe) FLAG(H_PAxe) FLAG(A_PAxe)                                 \
    FLAG(C_Push25) FLAG(H_Push25) FLAG(A_Push25)                                           \
    FLAG(C_LightBulb) FLAG(item_LightBulb)                                                 \
    FLAG(C_SetLightBulb) FLAG(H_SetLightBulb) FLAG(A_SetLightBulb)                         \
    FLAG(C_Order2) FLAG(H_Order2) FLAG(A_Order2)                                           \
    FLAG(C_Spray) FLAG(item_Spray)                                                         \
    FLAG(C_Lever) FLAG(H_Lever) FLAG(A_Lever)                                              \
    FLAG(C_Ladder2) FLAG(item_Ladder2) FLAG(H_Ladder2) FLAG(A_Ladder2)                     \
    FLAGS(Barrels, 6) FLAG(H_Barrels) FLAG(A_Barrels)                                      \
    FLAG(C_Color3) FLAG(H_Color3) FLAG(A_Color3)                                           \
    FLAG(C_Handle1) FLAG(item_Handle1)                                                     \
    FLAG(C_Order6) FLAG(H_Order6) FLAG(A_Order6)                                           \
    FLAGS(C_SetLadder, 3) FLAG(H_SetLadder) FLAG(A_SetLadder)                              \
    FLAG(C_SetRotHandle) FLAG(H_SetRotHandle) FLAG(A_SetRotHandle)                         \
    FLAG(H_Rotation) FLAG(A_Rotation)
// clang-format on
class SaveWriter;

// The player's progress and settings: the one record that survives a restart. It is kept as one
// line of JSON in the file "SaveData" of the persistent data folder. Every handler that changes a
// field calls Save() right after its changes.
//
// Prefixes: C_ the step is done (never cleared), item_ the item is held now, H_ the hint and A_ the
// answer of the step are unlocked. The declaration order is the key order of the file.
class SaveData {
  public:
    // Settings: volume level 0 to 4, music on, low graphics quality; then progress, one group per
    // step or item.
#define SAVE_DATA_SETTING(type, name, init) type name = init;
#define SAVE_DATA_FLAG(name) bool name = false;
#define SAVE_DATA_FLAGS(name, count) std::array<bool, count> name{};
    SAVE_DATA_FIELDS(SAVE_DATA_SETTING, SAVE_DATA_FLAG, SAVE_DATA_FLAGS)
#undef SAVE_DATA_SETTING
#undef SAVE_DATA_FLAG
#undef SAVE_DATA_FLAGS

    // Number of fields, counting each array as one.
#define SAVE_DATA_ONE(...) +1
    static constexpr std::size_t FieldCount =
        0 SAVE_DATA_FIELDS(SAVE_DATA_ONE, SAVE_DATA_ONE, SAVE_DATA_ONE);
#undef SAVE_DATA_ONE

    // The shared record; read from the save file (or a new record) on first use.
    static SaveData& Instance();
    // Called on the game's thread after every Save() has handed its record to the writer (the
    // driver's event log listens).
    static inline std::function<void()> onSaved;
    // Drops the shared record and the text cache, as a restart of the game does: the next
    // Instance() reads the file again. Everything saved is on disk first. References to the old
    // record must not be used after it.
    static void Unload();
    // Returns once every record saved so far is on disk (or its write has failed): before the
    // game goes to the background or quits, and wherever a test reads the file.
    static void Flush();

    // Writes the whole record to the save file, replacing it atomically and durably on the save
    // writer's thread: the frame that saves only serializes the record. A failed write keeps the
    // game running, is reported once on standard error and is tried again by the next Save().
    void Save();
    // Restores the fields from the text last loaded, reset or saved, without reading the file.
    void Reload();
    // Turns this record into a new one; the save file stays as it is until the next Save().
    void Delete();

    // The exact text of the save file for this record.
    std::string Serialize() const;
    // The same, written into a buffer that keeps its capacity between calls.
    void SerializeInto(std::string& out) const;
    // Takes the members that the text names from a JSON object: unknown members and members of
    // the wrong type are ignored, missing ones keep their values, arrays fill what fits. False
    // (and nothing changed) when the text is not a JSON object. When given, dropped counts the
    // values of the wrong type left out (members and array elements).
    bool ReadFrom(std::string_view text, std::size_t* dropped = nullptr);

    // The field names in declaration order.
    static std::span<const std::string_view> FieldNames();
    // One field as written in the file: true, 3, [false,true,false]; nullopt for an unknown name.
    std::optional<std::string> GetField(std::string_view name) const;
    // Sets one field from its text as written in the file; false for an unknown name or a value
    // of the wrong type. Does not save.
    bool SetField(std::string_view name, std::string_view value);
    // The flag (a boolean field) of that name; null for an unknown name or a field that is not a
    // flag. Scenes name the flags of their locks this way.
    static bool SaveData::*FlagNamed(std::string_view name);

    bool operator==(const SaveData&) const = default;

  private:
    static void Load();
    static const std::string& GetJson();
    static std::string GetSaveFilePath();
    static SaveWriter& Writer();

    static std::unique_ptr<SaveData> _instance;
    static std::string _jsonText;
    static std::unique_ptr<SaveWriter> _writer;
};
