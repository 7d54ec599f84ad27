#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class SaveWriter;

// The player's progress and settings: the one record that survives a restart. It is kept as one
// line of JSON in the file "SaveData" of the persistent data folder. Every handler that changes a
// field calls Save() right after its changes.
//
// Prefixes: C_ the step is done (never cleared), item_ the item is held now, H_ the hint and A_ the
// answer of the step are unlocked. The declaration order is the key order of the file.
class SaveData {
  public:
    // Settings: volume level 0 to 4, music on, low graphics quality.
    int volume = 3;
    bool bgm = true;
    bool LowQuality = false;
    // Progress, one line per step or item.
    bool C_Tongs = false, item_Tongs = false, H_Tongs = false, A_Tongs = false;
    bool C_SmallRock = false, item_SmallRock = false, H_SmallRock = false, A_SmallRock = false;
    bool C_Towel = false, item_Towel = false, H_Towel = false, A_Towel = false;
    bool C_Bucket = false, item_Bucket = false, H_Bucket = false, A_Bucket = false;
    bool C_Coin0 = false, item_Coin0 = false, H_Coin0 = false, A_Coin0 = false;
    bool C_WornKey = false, item_WornKey = false, H_WornKey = false, A_WornKey = false;
    bool C_Door1 = false, H_Door1 = false, A_Door1 = false;
    bool C_HammerWood = false, item_HammerWood = false, H_HammerWood = false, A_HammerWood = false;
    bool C_Coin1 = false, item_Coin1 = false, H_Coin1 = false, A_Coin1 = false;
    bool C_Order = false, H_Order = false, A_Order = false;
    bool C_HammerHead = false, item_HammerHead = false;
    bool C_Push = false, H_Push = false, A_Push = false;
    bool C_Slingshot = false, item_Slingshot = false;
    bool C_Towel_Water = false, item_Towel_Water = false, H_Towel_Water = false,
         A_Towel_Water = false;
    bool C_Bucket_Water = false, item_Bucket_Water = false, H_Bucket_Water = false,
         A_Bucket_Water = false;
    bool C_NFLid = false, H_NFLid = false, A_NFLid = false;
    bool C_NFBucket = false, H_NFBucket = false, A_NFBucket = false;
    bool C_NFHint = false, H_NFHint = false, A_NFHint = false;
    bool C_NumberF = false, H_NumberF = false, A_NumberF = false;
    bool C_Knife = false, item_Knife = false;
    bool C_Bridge = false, H_Bridge = false, A_Bridge = false;
    bool C_Coin2 = false, item_Coin2 = false, H_Coin2 = false, A_Coin2 = false;
    bool C_CoinBox = false, H_CoinBox = false, A_CoinBox = false;
    bool C_CoinBox0 = false;
    bool C_CoinBox1 = false;
    bool C_CoinBox2 = false;
    bool C_WornKey1 = false, item_WornKey1 = false;
    bool C_Snake = false, H_Snake = false, A_Snake = false;
    bool C_R0DL = false, H_R0DL = false, A_R0DL = false;
    bool C_R5DL = false, H_R5DL = false, A_R5DL = false;
    bool C_Bar = false, item_Bar = false, H_Bar = false, A_Bar = false;
    bool C_BB0 = false, item_BB0 = false, H_BB0 = false, A_BB0 = false;
    bool C_Color = false, H_Color = false, A_Color = false;
    bool C_Flour = false, item_Flour = false;
    bool C_Door3 = false, H_Door3 = false, A_Door3 = false;
    bool Axe0 = false;
    bool C_Axe = false, item_Axe = false, H_Axe = false, A_Axe = false;
    bool C_PourFlour = false, H_PourFlour = false, A_PourFlour = false;
    bool C_Position = false, H_Position = false, A_Position = false;
    bool C_Pliers = false, item_Pliers = false;
    bool C_Mesh = false, H_Mesh = false, A_Mesh = false;
    bool C_EXIT = false, H_EXIT = false, A_EXIT = false;
    bool C_CI = false, H_CI = false, A_CI = false;
    bool C_WornKey2a = false, item_WornKey2a = false;
    bool C_Number = false, H_Number = false, A_Number = false;
    bool C_Match = false, item_Match = false;
    bool C_Order5 = false, H_Order5 = false, A_Order5 = false;
    bool C_MatchBox = false, item_MatchBox = false;
    bool C_LanternDoor = false, H_LanternDoor = false, A_LanternDoor = false;
    bool C_Lantern = false, item_Lantern = false, H_Lantern = false, A_Lantern = false;
    bool C_WoodenWall = false, H_WoodenWall = false, A_WoodenWall = false;
    bool C_Raft = false, item_Raft = false;
    bool C_PutRaft = false, H_PutRaft = false, A_PutRaft = false;
    bool Raft_First = false;
    bool C_Lighting = false, H_Lighting = false, A_Lighting = false;
    bool C_ABCD = false, H_ABCD = false, A_ABCD = false;
    bool C_Push4 = false, H_Push4 = false, A_Push4 = false;
    bool C_WornKey2b = false, item_WornKey2b = false;
    bool C_PDoor = false, H_PDoor = false, A_PDoor = false;
    bool C_Gear0 = false, item_Gear0 = false, H_Gear0 = false, A_Gear0 = false;
    bool C_Color2 = false, H_Color2 = false, A_Color2 = false;
    bool C_Gear1 = false, item_Gear1 = false;
    bool C_FuseBox = false;
    bool C_SetGear0 = false;
    bool C_SetGear1 = false;
    bool H_SetGears = false, A_SetGears = false;
    bool C_PlasticPanel = false, item_PlasticPanel = false, H_PlasticPanel = false,
         A_PlasticPanel = false;
    bool C_SetPlasticPanel = false, H_SetPlasticPanel = false, A_SetPlasticPanel = false;
    bool C_Number2 = false, H_Number2 = false, A_Number2 = false;
    bool C_Driver = false, item_Driver = false;
    bool C_ButtonLid = false, H_ButtonLid = false, A_ButtonLid = false;
    bool C_Dewater = false, H_Dewater = false, A_Dewater = false;
    bool C_Ladder0 = false, item_Ladder0 = false, H_Ladder0 = false, A_Ladder0 = false;
    bool C_Ladder1 = false, item_Ladder1 = false, H_Ladder1 = false, A_Ladder1 = false;
    bool C_Handle0 = false, item_Handle0 = false, H_Handle0 = false, A_Handle0 = false;
    bool C_Push9 = false, H_Push9 = false, A_Push9 = false;
    bool C_WornKey3 = false, item_WornKey3 = false;
    bool C_PAxe = false, item_PAxe = false, H_PAxe = false, A_PAxe = false;
    bool C_Push25 = false, H_Push25 = false, A_Push25 = false;
    bool C_LightBulb = false, item_LightBulb = false;
    bool C_SetLightBulb = false, H_SetLightBulb = false, A_SetLightBulb = false;
    bool C_Order2 = false, H_Order2 = false, A_Order2 = false;
    bool C_Spray = false, item_Spray = false;
    bool C_Lever = false, H_Lever = false, A_Lever = false;
    bool C_Ladder2 = false, item_Ladder2 = false, H_Ladder2 = false, A_Ladder2 = false;
    std::array<bool, 6> Barrels{};
    bool H_Barrels = false, A_Barrels = false;
    bool C_Color3 = false, H_Color3 = false, A_Color3 = false;
    bool C_Handle1 = false, item_Handle1 = false;
    bool C_Order6 = false, H_Order6 = false, A_Order6 = false;
    std::array<bool, 3> C_SetLadder{};
    bool H_SetLadder = false, A_SetLadder = false;
    bool C_SetRotHandle = false, H_SetRotHandle = false, A_SetRotHandle = false;
    bool H_Rotation = false, A_Rotation = false;

    // Number of fields, counting each array as one.
    static constexpr std::size_t FieldCount = 266;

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
