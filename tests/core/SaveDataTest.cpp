/*
 * Checks SaveData as a record in memory, as text and as a file. The expected text is built here
 * from a field list of its own, so that a field lost, renamed or moved in SaveData shows up
 * instead of agreeing with itself. Tests on files go through the one shared instance: Save hands
 * the record over, Flush waits for the writer, and Unload followed by Instance stands for a
 * restart that reads the file again. Tests on parsing and on single fields use local records and
 * need no folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "core/SaveData.h"
#include "host/Platform.h"

namespace fs = std::filesystem;

namespace {

// The record's fields in declaration order, one row per step or item.
const char* const kFieldRows[] = {
    "volume",
    "bgm",
    "LowQuality",
    "C_Tongs item_Tongs H_Tongs A_Tongs",
    "C_SmallRock item_SmallRock H_SmallRock A_SmallRock",
    "C_Towel item_Towel H_Towel A_Towel",
    "C_Bucket item_Bucket H_Bucket A_Bucket",
    "C_Coin0 item_Coin0 H_Coin0 A_Coin0",
    "C_WornKey item_WornKey H_WornKey A_WornKey",
    "C_Door1 H_Door1 A_Door1",
    "C_HammerWood item_HammerWood H_HammerWood A_HammerWood",
    "C_Coin1 item_Coin1 H_Coin1 A_Coin1",
    "C_Order H_Order A_Order",
    "C_HammerHead item_HammerHead",
    "C_Push H_Push A_Push",
    "C_Slingshot item_Slingshot",
    "C_Towel_Water item_Towel_Water H_Towel_Water A_Towel_Water",
    "C_Bucket_Water item_Bucket_Water H_Bucket_Water A_Bucket_Water",
    "C_NFLid H_NFLid A_NFLid",
    "C_NFBucket H_NFBucket A_NFBucket",
    "C_NFHint H_NFHint A_NFHint",
    "C_NumberF H_NumberF A_NumberF",
    "C_Knife item_Knife",
    "C_Bridge H_Bridge A_Bridge",
    "C_Coin2 item_Coin2 H_Coin2 A_Coin2",
    "C_CoinBox H_CoinBox A_CoinBox",
    "C_CoinBox0",
    "C_CoinBox1",
    "C_CoinBox2",
    "C_WornKey1 item_WornKey1",
    "C_Snake H_Snake A_Snake",
    "C_R0DL H_R0DL A_R0DL",
    "C_R5DL H_R5DL A_R5DL",
    "C_Bar item_Bar H_Bar A_Bar",
    "C_BB0 item_BB0 H_BB0 A_BB0",
    "C_Color H_Color A_Color",
    "C_Flour item_Flour",
    "C_Door3 H_Door3 A_Door3",
    "Axe0",
    "C_Axe item_Axe H_Axe A_Axe",
    "C_PourFlour H_PourFlour A_PourFlour",
    "C_Position H_Position A_Position",
    "C_Pliers item_Pliers",
    "C_Mesh H_Mesh A_Mesh",
    "C_EXIT H_EXIT A_EXIT",
    "C_CI H_CI A_CI",
    "C_WornKey2a item_WornKey2a",
    "C_Number H_Number A_Number",
    "C_Match item_Match",
    "C_Order5 H_Order5 A_Order5",
    "C_MatchBox item_MatchBox",
    "C_LanternDoor H_LanternDoor A_LanternDoor",
    "C_Lantern item_Lantern H_Lantern A_Lantern",
    "C_WoodenWall H_WoodenWall A_WoodenWall",
    "C_Raft item_Raft",
    "C_PutRaft H_PutRaft A_PutRaft",
    "Raft_First",
    "C_Lighting H_Lighting A_Lighting",
    "C_ABCD H_ABCD A_ABCD",
    "C_Push4 H_Push4 A_Push4",
    "C_WornKey2b item_WornKey2b",
    "C_PDoor H_PDoor A_PDoor",
    "C_Gear0 item_Gear0 H_Gear0 A_Gear0",
    "C_Color2 H_Color2 A_Color2",
    "C_Gear1 item_Gear1",
    "C_FuseBox",
    "C_SetGear0",
    "C_SetGear1",
    "H_SetGears A_SetGears",
    "C_PlasticPanel item_PlasticPanel H_PlasticPanel A_PlasticPanel",
    "C_SetPlasticPanel H_SetPlasticPanel A_SetPlasticPanel",
    "C_Number2 H_Number2 A_Number2",
    "C_Driver item_Driver",
    "C_ButtonLid H_ButtonLid A_ButtonLid",
    "C_Dewater H_Dewater A_Dewater",
    "C_Ladder0 item_Ladder0 H_Ladder0 A_Ladder0",
    "C_Ladder1 item_Ladder1 H_Ladder1 A_Ladder1",
    "C_Handle0 item_Handle0 H_Handle0 A_Handle0",
    "C_Push9 H_Push9 A_Push9",
    "C_WornKey3 item_WornKey3",
    "C_PAxe item_PAxe H_PAxe A_PAxe",
    "C_Push25 H_Push25 A_Push25",
    "C_LightBulb item_LightBulb",
    "C_SetLightBulb H_SetLightBulb A_SetLightBulb",
    "C_Order2 H_Order2 A_Order2",
    "C_Spray item_Spray",
    "C_Lever H_Lever A_Lever",
    "C_Ladder2 item_Ladder2 H_Ladder2 A_Ladder2",
    "Barrels H_Barrels A_Barrels",
    "C_Color3 H_Color3 A_Color3",
    "C_Handle1 item_Handle1",
    "C_Order6 H_Order6 A_Order6",
    "C_SetLadder H_SetLadder A_SetLadder",
    "C_SetRotHandle H_SetRotHandle A_SetRotHandle",
    "H_Rotation A_Rotation",
};

// Rows are only for reading: splitting them at white space and joining the words row after row
// gives one flat list, and that order is the order expected in the file.
std::vector<std::string> ExpectedFieldNames() {
    std::vector<std::string> names;
    for (const char* row : kFieldRows) {
        std::istringstream words(row);
        for (std::string name; words >> name;) names.push_back(name);
    }
    return names;
}

// The file text of a record whose fields hold what value(name) gives.
std::string RecordText(const std::function<std::string(const std::string&)>& value) {
    // The opening brace alone has size 1, so the comma goes before every member but the first.
    // Values are inserted as they come, so value(name) must already return valid JSON.
    std::string text = "{";
    for (const std::string& name : ExpectedFieldNames()) {
        if (text.size() > 1) text += ',';
        text += '"' + name + "\":" + value(name);
    }
    return text + '}';
}

// What a record holds before anything is played: volume 3, bgm on, all else off. The two arrays
// need their full length here, six and three elements, because the text is compared character by
// character.
std::string NewValue(const std::string& name) {
    if (name == "volume") return "3";
    if (name == "bgm") return "true";
    if (name == "Barrels") return "[false,false,false,false,false,false]";
    if (name == "C_SetLadder") return "[false,false,false]";
    return "false";
}

// A value other than the new record's for every field.
std::string ChangedValue(const std::string& name) {
    // volume and bgm need their own rows because they do not start as false; for the other single
    // fields true is already the change. If a value here equalled the one in NewValue, the restart
    // test could not tell a field that was lost from one that was kept.
    if (name == "volume") return "0";
    if (name == "bgm") return "false";
    if (name == "Barrels") return "[true,false,true,true,false,true]";
    if (name == "C_SetLadder") return "[true,false,true]";
    return "true";
}

// Each test gets its own empty temporary folder; the data folder inside it does not exist yet.
class SaveDataTest : public SaveFolderTest {
  protected:
    // Built from data on every call, so a test that points data somewhere else gets the matching
    // file path without further work.
    fs::path SaveFile() const { return data / "SaveData"; }

    // Assigns into the shared instance instead of replacing it, so references a test already holds
    // stay good. The flush at the end means the file has been dealt with, written or failed, when
    // this returns.
    void SavePlayed() {
        SaveData::Instance() = PlayedRecord();
        SaveData::Instance().Save();
        SaveData::Flush();
    }
};

// Adding, removing or moving a field means changing kFieldRows, the count 266 and, for a field
// that does not start as false, NewValue and ChangedValue as well.
TEST_F(SaveDataTest, NewRecordTextHasEveryFieldInDeclarationOrder) {
    const std::vector<std::string> names = ExpectedFieldNames();
    ASSERT_EQ(names.size(), 266u);
    EXPECT_EQ(SaveData::FieldCount, 266u);
    // The form of std::equal with both ends gives false for lists of different length instead of
    // reading past the shorter one.
    EXPECT_TRUE(std::equal(names.begin(), names.end(), SaveData::FieldNames().begin(),
                           SaveData::FieldNames().end()));

    const std::string expected = RecordText(NewValue);
    EXPECT_EQ(SaveData().Serialize(), expected);
    EXPECT_LT(expected.size(), 5000u);
    // Spelled out by hand as well, so the array notation and the neighbour that follows it are
    // also checked without the help of RecordText.
    EXPECT_NE(expected.find(R"("Barrels":[false,false,false,false,false,false],"H_Barrels")"),
              std::string::npos);
    EXPECT_NE(expected.find(R"("C_SetLadder":[false,false,false],"H_SetLadder")"),
              std::string::npos);
}

// Asking for the record must have no effect on the disk: not even the data folder may appear
// before the first save.
TEST_F(SaveDataTest, FirstUseWithoutFileGivesNewRecordAndWritesNothing) {
    const SaveData& record = SaveData::Instance();
    EXPECT_EQ(record, SaveData());
    EXPECT_EQ(record.volume, 3);
    EXPECT_TRUE(record.bgm);
    EXPECT_FALSE(record.LowQuality);
    // Both calls must return the same object, since callers keep the reference and change the
    // record through it.
    EXPECT_EQ(&record, &SaveData::Instance());
    EXPECT_FALSE(fs::exists(data));
}

// Every field is set away from its starting value, so one that is left out of writing or of
// reading comes back as its default and breaks the comparison.
TEST_F(SaveDataTest, EveryFieldSurvivesSaveAndRestart) {
    for (const std::string& name : ExpectedFieldNames()) {
        ASSERT_TRUE(SaveData::Instance().SetField(name, ChangedValue(name))) << name;
    }
    const std::string expected = RecordText(ChangedValue);
    SaveData::Instance().Save();
    EXPECT_EQ(ReadSaveFolderFile(SaveFile()), expected);

    // Without the unload, Instance would return the record still in memory and the file would not
    // be read at all.
    SaveData::Unload();
    EXPECT_EQ(SaveData::Instance().Serialize(), expected);
    EXPECT_FALSE(fs::exists(data / "SaveData.tmp"));
}

// The comparison covers the full text, so neither a remainder of the earlier record nor a merge of
// the two would pass.
TEST_F(SaveDataTest, SaveReplacesTheWholeFile) {
    SavePlayed();
    SaveData::Instance() = SaveData();
    SaveData::Instance().Save();
    EXPECT_EQ(ReadSaveFolderFile(SaveFile()), SaveData().Serialize());
}

// Three copies are told apart here: the record in use, the copy Reload goes back to, and the file.
// Delete resets the first two and leaves the third until the next Save.
TEST_F(SaveDataTest, DeleteResetsTheRecordButNotTheFile) {
    SavePlayed();
    const std::string saved = ReadSaveFolderFile(SaveFile());
    SaveData& record = SaveData::Instance();

    record.Delete();
    EXPECT_EQ(record, SaveData());
    EXPECT_EQ(&record, &SaveData::Instance());
    EXPECT_EQ(ReadSaveFolderFile(SaveFile()), saved);
    // A change made after Delete and then undone by Reload shows which copy Reload uses: it gives
    // the new record, not the played one that is still in the file.
    record.C_Tongs = true;
    record.Reload();
    EXPECT_EQ(record, SaveData()) << "the reset is what Reload restores";

    SaveData::Unload();
    EXPECT_EQ(SaveData::Instance(), PlayedRecord()) << "without a save the reset does not last";
    // The same reset followed by a save does reach the file, so the next start finds a new record.
    SaveData::Instance().Delete();
    SaveData::Instance().Save();
    SaveData::Unload();
    EXPECT_EQ(SaveData::Instance(), SaveData());
}

// Reload goes back to the copy kept in memory at the last save, so changes made since are dropped
// without touching the disk.
TEST_F(SaveDataTest, ReloadRestoresTheLastSaveWithoutReadingTheFile) {
    SavePlayed();
    SaveData& record = SaveData::Instance();
    record.Reload();
    EXPECT_EQ(record, PlayedRecord());

    record.C_Tongs = true;
    record.Barrels[1] = true;
    // The file now says volume 4. If Reload read it, the record would differ from the played one
    // that was saved.
    WriteSaveFolderFile(SaveFile(), R"({"volume":4})");
    record.Reload();
    EXPECT_EQ(record, PlayedRecord());
}

// Loading must fill the copy for Reload too. Were it filled only by Save, a Reload before the
// first save would lose what the file held.
TEST_F(SaveDataTest, FirstUseReadsFileWrittenBeforeWithTheCacheFilledFromIt) {
    fs::create_directories(data);
    WriteSaveFolderFile(SaveFile(), PlayedRecord().Serialize());
    SaveData& record = SaveData::Instance();
    EXPECT_EQ(record, PlayedRecord());
    record.volume = 4;
    record.Reload();
    EXPECT_EQ(record, PlayedRecord());
}

// The name becomes part of the test's name, so it must be unique in the list and made of letters,
// digits and underscores only.
struct CorruptCase {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

// Puts the spaces right after the opening brace, where JSON allows them, so the record stays valid
// and only its size changes. A text of 4000 bytes padded to 1048576 gets 1044576 spaces. The size
// must not be below the text's own length, or the subtraction wraps around and insert throws.
std::string PaddedRecord(std::size_t size) {
    std::string text = PlayedRecord().Serialize();
    text.insert(1, size - text.size(), ' ');
    return text;
}

// Joins the folder fixture with the parameter, so each bad text meets an empty folder of its own.
class SaveDataCorruptFileTest : public SaveDataTest,
                                public ::testing::WithParamInterface<CorruptCase> {};

// An earlier bad file kept aside stays as it is: the new one is kept under the next number.
TEST_P(SaveDataCorruptFileTest, StartsNewRecordAndKeepsTheFileAside) {
    fs::create_directories(data);
    // Takes number 1 in advance, so the file set aside in this test has to go to number 2.
    WriteSaveFolderFile(data / "SaveData.corrupt.1", "an earlier bad file");
    WriteSaveFolderFile(SaveFile(), GetParam().text);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SaveData::Instance(), SaveData());
    const std::string report = ::testing::internal::GetCapturedStderr();
    // The bad file is moved and not copied: its name is free again, and nothing is written there
    // until the first save.
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(ReadSaveFolderFile(data / "SaveData.corrupt.2"), GetParam().text);
    // The player can only find the old file if the message names it, so the full path has to be in
    // the report.
    EXPECT_NE(report.find((data / "SaveData.corrupt.2").string()), std::string::npos) << report;

    // 2 differs from the starting volume of 3, so reading 2 after the restart proves that this
    // save was written and accepted.
    SaveData::Instance().volume = 2;
    SaveData::Instance().Save();
    SaveData::Unload();
    EXPECT_EQ(SaveData::Instance().volume, 2);
    EXPECT_EQ(ReadSaveFolderFile(data / "SaveData.corrupt.1"), "an earlier bad file");
    EXPECT_EQ(ReadSaveFolderFile(data / "SaveData.corrupt.2"), GetParam().text);
}

// Some texts are no JSON or break off; the array, the number and the string are valid JSON but no
// object; one is a full record with a brace too many. The last is a valid record of 1048577 bytes,
// refused for its size alone.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SaveDataCorruptFileTest,
    ::testing::Values(CorruptCase{"NotJson", "SaveData v2\n\x01\x02"}, CorruptCase{"Empty", ""},
                      CorruptCase{"Truncated", PlayedRecord().Serialize().substr(0, 2000)},
                      CorruptCase{"Array", "[true,false]"}, CorruptCase{"Number", "3"},
                      CorruptCase{"String", R"("volume")"},
                      CorruptCase{"TrailingGarbage", PlayedRecord().Serialize() + "}"},
                      CorruptCase{"OverOneMebibyte", PaddedRecord((1 << 20) + 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the size limit: 1048576 bytes are still read, while the bad file list holds
// the case with one byte more.
TEST_F(SaveDataTest, FileOfExactlyOneMebibyteIsRead) {
    fs::create_directories(data);
    WriteSaveFolderFile(SaveFile(), PaddedRecord(1 << 20));
    EXPECT_EQ(SaveData::Instance(), PlayedRecord());
    EXPECT_FALSE(fs::exists(data / "SaveData.corrupt.1"));
}

// A folder in the file's place is no broken record, so it gets the name special instead of corrupt
// and keeps its contents. With the name free again, saving works as usual.
TEST_F(SaveDataTest, SaveFileThatIsAFolderIsSetAside) {
    fs::create_directories(SaveFile() / "inside");
    EXPECT_EQ(SaveData::Instance(), SaveData());
    EXPECT_TRUE(fs::is_directory(data / "SaveData.special.1" / "inside"));
    SavePlayed();
    SaveData::Unload();
    EXPECT_EQ(SaveData::Instance(), PlayedRecord());
}

// One text for ReadFrom, given together with the same change written in C++. Members that do not
// fit must leave no trace, so for those the change is Unchanged.
struct ReadCase {
    const char* name;
    const char* text;
    std::function<void(SaveData&)> change;  // what the text changes in the base record
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveDataReadTest : public ::testing::TestWithParam<ReadCase> {};

// Both records start as the played one; the text changes the first and the function changes the
// second. Starting from a played record shows that a member not taken keeps its current value and
// does not fall back to the default.
TEST_P(SaveDataReadTest, TakesWhatFitsAndKeepsTheRest) {
    SaveData record = PlayedRecord();
    SaveData expected = record;
    GetParam().change(expected);
    // The result is true even when no member fits: it says that the text is an object, not that
    // something was taken from it.
    EXPECT_TRUE(record.ReadFrom(GetParam().text));
    EXPECT_EQ(record.Serialize(), expected.Serialize());
}

void Unchanged(SaveData&) {}

// The cases cover missing, unknown, mistyped and repeated members, the two ends of a 32-bit int
// and array lengths that do not match. WrongElementKeepsItsValue lists all six elements, yet the
// second and fourth come from the played record, because 0 and "x" are no booleans; a change to
// PlayedRecord may need a change there.
INSTANTIATE_TEST_SUITE_P(
    Members, SaveDataReadTest,
    ::testing::Values(
        ReadCase{"EmptyObject", "{}", Unchanged},
        ReadCase{"MissingMembersKeepValues", R"({"C_Tongs":true,"volume":4})",
                 [](SaveData& r) {
                     // The text names C_Tongs before volume, against the declaration order:
                     // members are matched by name, not by position.
                     r.C_Tongs = true;
                     r.volume = 4;
                 }},
        ReadCase{"UnknownMembersIgnored", R"({"Lives":3,"c_tongs":true,"_jsonText":"x"})",
                 Unchanged},
        ReadCase{"WrongTypesIgnored",
                 R"({"volume":"2","bgm":1,"C_Door1":null,"C_Tongs":"true","Barrels":true,)"
                 R"("C_SetLadder":{"0":true},"A_Rotation":[false]})",
                 Unchanged},
        ReadCase{"VolumeFractionIgnored", R"({"volume":2.5})", Unchanged},
        ReadCase{"VolumeTooLarge", R"({"volume":2147483648})", Unchanged},
        ReadCase{"VolumeTooSmall", R"({"volume":-2147483649})", Unchanged},
        ReadCase{"VolumeMinimum", R"({"volume":-2147483648})",
                 [](SaveData& r) { r.volume = -2147483648; }},
        ReadCase{"VolumeMaximum", R"({"volume":2147483647})",
                 [](SaveData& r) { r.volume = 2147483647; }},
        ReadCase{"ShortArrayFillsItsElements", R"({"Barrels":[false,true]})",
                 [](SaveData& r) {
                     // Two of six elements are given, so elements 2 to 5 keep what they held.
                     r.Barrels[0] = false;
                     r.Barrels[1] = true;
                 }},
        ReadCase{"LongArrayFillsAll", R"({"C_SetLadder":[true,true,true,true,false]})",
                 [](SaveData& r) {
                     // Five values for three places: the first three are taken and the other two
                     // dropped.
                     r.C_SetLadder = {true, true, true};
                 }},
        ReadCase{"EmptyArrayKeepsAll", R"({"Barrels":[]})", Unchanged},
        ReadCase{"WrongElementKeepsItsValue", R"({"Barrels":[false,0,true,"x",true,false]})",
                 [](SaveData& r) { r.Barrels = {false, false, true, true, true, false}; }},
        ReadCase{"LastOfRepeatedMembersWins", R"({"volume":0,"volume":4})",
                 [](SaveData& r) { r.volume = 4; }},
        ReadCase{"WhiteSpaceAndEscapes", " {\n \"bgm\" : true ,\t\"C_\\u0054ongs\": true }\n",
                 [](SaveData& r) {
                     r.bgm = true;
                     r.C_Tongs = true;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// All or nothing: in the text without its closing brace the volume member is complete, yet it must
// not be taken, because the text as a whole fails.
TEST(SaveDataReadFrom, TextThatIsNotAnObjectChangesNothing) {
    for (const char* text : {"", "nonsense", "[]", "true", "{\"volume\":1", "{\"volume\":1}}"}) {
        SaveData record = PlayedRecord();
        EXPECT_FALSE(record.ReadFrom(text)) << text;
        EXPECT_EQ(record, PlayedRecord()) << text;
    }
}

// Foreign and mistyped members are no reason to give up the file: what fits is taken, and the rest
// starts from the new record, so bgm stays on and five of the six Barrels stay false.
TEST_F(SaveDataTest, FileWithForeignMembersIsReadNotSetAside) {
    fs::create_directories(data);
    WriteSaveFolderFile(SaveFile(), R"({"volume":0,"Lives":3,"bgm":"no","Barrels":[true]})");
    SaveData expected;
    expected.volume = 0;
    expected.Barrels[0] = true;
    EXPECT_EQ(SaveData::Instance(), expected);
    EXPECT_FALSE(fs::exists(data / "SaveData.corrupt.1"));
}

TEST_F(SaveDataTest, CrashBeforeRenameLeavesTheOldRecord) {
    SavePlayed();
    // What a crash halfway through writing leaves behind: a temporary file with half a record,
    // next to the complete old one. A start must read only the latter.
    WriteSaveFolderFile(data / "SaveData.tmp", R"({"volume":4,"C_Do)");
    SaveData::Unload();
    EXPECT_EQ(SaveData::Instance(), PlayedRecord());
    EXPECT_FALSE(fs::exists(data / "SaveData.corrupt.1"));

    // The next save has to get past the leftover file, and its rename must leave none behind.
    SaveData::Instance().volume = 4;
    SaveData::Instance().Save();
    SaveData::Flush();
    EXPECT_FALSE(fs::exists(data / "SaveData.tmp"));
    SaveData::Unload();
    EXPECT_EQ(SaveData::Instance().volume, 4);
}

// The data folder sits below a regular file: no one, root included, can create it.
TEST_F(SaveDataTest, UnwritableFolderKeepsGameRunningReportsOnceAndRecovers) {
    const fs::path blocker = root / "blocker";
    WriteSaveFolderFile(blocker, "");
    // Both the fixture's path and the platform's must change, and before the first Instance call,
    // so that the game and the checks look at the same place.
    data = blocker / "data";
    platform.dataPath = data.string();

    SaveData& record = SaveData::Instance();
    EXPECT_EQ(record, SaveData());
    record = PlayedRecord();
    ::testing::internal::CaptureStderr();
    record.Save();
    SaveData::Flush();
    record.C_Tongs = true;
    record.Save();
    SaveData::Flush();
    const std::string report = ::testing::internal::GetCapturedStderr();
    // Two saves failed but only one line came out, so a game that saves often does not flood
    // standard error.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find("SaveData"), std::string::npos);
    EXPECT_TRUE(record.C_Tongs);

    // With the blocking file gone, the missing folders can be created and the same record is saved
    // without a message.
    fs::remove(blocker);
    ::testing::internal::CaptureStderr();
    record.Save();
    SaveData::Flush();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    SaveData saved = PlayedRecord();
    saved.C_Tongs = true;
    EXPECT_EQ(ReadSaveFolderFile(SaveFile()), saved.Serialize());

    // After the successful save the blocker is a folder, so it is removed with its contents before
    // the file takes its place again. The success in between is what makes the next failure worth
    // a new line.
    fs::remove_all(blocker);
    WriteSaveFolderFile(blocker, "");
    ::testing::internal::CaptureStderr();
    record.Save();
    SaveData::Flush();
    const std::string again = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 1) << "a new failure is reported";
}

TEST_F(SaveDataTest, FailedRenameLeavesNoTemporaryFile) {
    // Loads while nothing is there yet. If the folder were made first, the start would set it
    // aside and the rename would have nothing to fail on.
    SaveData::Instance();
    // A file cannot be renamed over a folder, so the temporary file gets written and only the last
    // step fails.
    fs::create_directories(SaveFile() / "inside");
    ::testing::internal::CaptureStderr();
    SavePlayed();
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(data / "SaveData.tmp"));
    EXPECT_TRUE(fs::is_directory(SaveFile() / "inside"));
}

// SetField and GetField use the same notation as the file, so a value set as text must come back
// as exactly that text, arrays without spaces included.
TEST(SaveDataFields, GetAndSetUseTheFileNotation) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"volume", "0"},
                 {"volume", "-7"},
                 {"bgm", "false"},
                 {"C_Tongs", "true"},
                 {"Barrels", "[true,false,true,false,false,true]"},
                 {"C_SetLadder", "[false,true,true]"},
                 {"A_Rotation", "true"}};
    for (const auto& c : cases) {
        SaveData record;
        EXPECT_TRUE(record.SetField(c.name, c.value)) << c.name << '=' << c.value;
        EXPECT_EQ(record.GetField(c.name), c.value);
    }
    EXPECT_EQ(SaveData().GetField("volume"), "3");
    EXPECT_EQ(SaveData().GetField("Barrels"), "[false,false,false,false,false,false]");
}

// A refused value must leave the record as it was. Booleans take only true and false, not 1 or
// yes; volume takes whole numbers within int, which 99999999999 exceeds; an array needs its
// closing bracket.
TEST(SaveDataFields, UnknownNamesAndWrongValuesChangeNothing) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"Lives", "3"},      {"c_tongs", "true"}, {"", "true"},
                 {"C_Tongs", "1"},    {"C_Tongs", "yes"},  {"C_Tongs", ""},
                 {"volume", "true"},  {"volume", "2.5"},   {"volume", "99999999999"},
                 {"Barrels", "true"}, {"bgm", "[false]"},  {"C_SetLadder", "[true"}};
    for (const auto& c : cases) {
        SaveData record;
        EXPECT_FALSE(record.SetField(c.name, c.value)) << c.name << '=' << c.value;
        EXPECT_EQ(record, SaveData()) << c.name << '=' << c.value;
    }
    // An unknown name gives no value at all, which a caller can tell from a field that is false.
    // Case counts: barrels is not Barrels.
    EXPECT_EQ(SaveData().GetField("Lives"), std::nullopt);
    EXPECT_EQ(SaveData().GetField("barrels"), std::nullopt);
}

}  // namespace
