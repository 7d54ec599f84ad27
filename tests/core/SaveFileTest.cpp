/*
 * Puts broken, odd or unreadable things where the save file or its temporary file belongs, and
 * checks that a start gets past them, keeps what it found under a numbered name, says so in one
 * line and can still save. Most of this runs through one table, whose rows build the situation and
 * state what is loaded, kept and reported. The order matters throughout: the folder is prepared
 * before the first call to Instance, and Flush comes before files or messages are checked. Tests
 * on file permissions run in a child process that has given up root.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "SaveFixture.h"
#include "core/SaveData.h"
#include "host/Platform.h"

namespace fs = std::filesystem;

namespace {

// Every field's value written as a string: a record in which nothing has its type.
std::string AllStrings() {
    // The names come from FieldNames, so GetField has a value for each and may be dereferenced.
    // Numbers, booleans and arrays of booleans contain no quotes, so wrapping them in quotes needs
    // no escaping: volume 3 becomes "3".
    std::string text = "{";
    for (std::string_view name : SaveData::FieldNames()) {
        if (text.size() > 1) text += ',';
        text += '"' + std::string(name) + "\":\"" + *PlayedRecord().GetField(name) + '"';
    }
    return text + '}';
}

// Counts line ends, so a last line without one is not counted; a complete one-line message gives
// 1.
std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Adds a ready data folder and the steps of a short session to the shared folder fixture.
class SaveFileTest : public SaveFolderTest {
  protected:
    // The base comes first because it sets root and data. The data folder must exist here, since
    // tests put things into it before the game starts; elsewhere lies outside it and holds what
    // links point to.
    void SetUp() override {
        SaveFolderTest::SetUp();
        fs::create_directories(data);
        fs::create_directories(root / "elsewhere");
    }

    // Starts the game, saves once with the tongs taken and returns standard error of both.
    std::string StartAndSave(SaveData& loaded) {
        ::testing::internal::CaptureStderr();
        // Copies the record before the tongs are taken, so the caller sees what the start read and
        // not what was saved afterwards.
        loaded = SaveData::Instance();
        SaveData::Instance().C_Tongs = true;
        SaveData::Instance().Save();
        // The writer may report problems of its own, so it has to finish before the capture ends;
        // otherwise its message could be missing from the result.
        SaveData::Flush();
        return ::testing::internal::GetCapturedStderr();
    }
};

// One bad save file: how it is made, what a start reads, which file keeps what was found (named
// on standard error with the phrase said) and what else must hold after the first save.
struct BadSaveCase {
    const char* name;
    // Runs before the first Instance call and may use root as well, for link targets outside the
    // data folder.
    std::function<void(const fs::path& data, const fs::path& root)> make;
    std::function<SaveData()> loads;
    // Also decides about the report: with "" the start and the save must be silent, otherwise
    // exactly one line is expected.
    const char* kept;  // file in the data folder that keeps what was found; "" when nothing is
    const char* said;
    std::function<void(const fs::path& data, const fs::path& root)> check;
};

// Lets GoogleTest show a failing row by its name instead of the bytes of its function objects.
void PrintTo(const BadSaveCase& c, std::ostream* os) {
    *os << c.name;
}

// A function, so that it can stand in the loads column next to PlayedRecord.
SaveData NewRecord() {
    return SaveData();
}

// For rows where the common checks of the test already say everything.
void Nothing(const fs::path&, const fs::path&) {}

// ASSERT_EQ returns from this function only, so it has to be void; the caller goes on, with the
// failure recorded.
void MakeFifo(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

class BadSaveFiles : public SaveFileTest, public ::testing::WithParamInterface<BadSaveCase> {};

// The common course of all rows: build the situation, note the file's text, start and save,
// compare load and report, run the row's own check, then restart. The restart shows that the
// trouble is over after one save.
TEST_P(BadSaveFiles, KeepWhatWasFoundSayWhereAndSaveAnyway) {
    const BadSaveCase& c = GetParam();
    c.make(data, root);
    // Passed to is_regular_file so that a chain of links without end counts as no regular file
    // instead of throwing.
    std::error_code error;
    // Read only what can be read without blocking: a FIFO would hang the test itself.
    const std::string found =
        fs::is_regular_file(data / "SaveData", error) ? ReadSaveFolderFile(data / "SaveData") : "";

    SaveData loaded;
    const std::string report = StartAndSave(loaded);
    // What was loaded is compared on its own, since by now the shared instance has the tongs as
    // well.
    EXPECT_EQ(loaded, c.loads());
    if (std::string(c.kept).empty()) {
        EXPECT_EQ(report, "");
    } else {
        // One line for the start and the save together: trouble must not be reported once by each
        // of them.
        EXPECT_EQ(Lines(report), 1u) << report;
        EXPECT_NE(report.find(c.said), std::string::npos) << report;
        EXPECT_NE(report.find((data / c.kept).string()), std::string::npos) << report;
        // Looks at the entry itself and does not follow links: a kept link may lead nowhere or in
        // circles and still counts as kept.
        EXPECT_TRUE(fs::exists(fs::symlink_status(data / c.kept)));
        // Only a regular file has text to compare. It must equal what was read before the start,
        // because SaveData itself has been saved over since.
        if (fs::is_regular_file(fs::symlink_status(data / c.kept))) {
            EXPECT_EQ(ReadSaveFolderFile(data / c.kept), found);
        }
    }
    // Must come before the restart below, which saves again, so that the row sees the folder as
    // the first save left it.
    c.check(data, root);

    // The save went through and a restart reads it; nothing more is kept or said.
    ::testing::internal::CaptureStderr();
    // Drops the record in memory, so the tongs can only come from the file just saved.
    SaveData::Unload();
    EXPECT_TRUE(SaveData::Instance().C_Tongs);
    SaveData::Instance().Save();
    SaveData::Flush();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(data / "SaveData.tmp"));
}

// Three kinds of rows: something wrong at SaveData itself, links that are followed because they
// lead to a record or to a free place, and something in the way at SaveData.tmp while the record
// is good. In the third kind the record loads in full and only the obstacle is moved.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSaveFiles,
    ::
        testing::Values(BadSaveCase{"WrongTypes",
                                    [](const fs::path& data, const fs::path&) {
                                        // Three values are wrong: 1 is no boolean, 2.0 is not
                                        // written as a whole number, and "x" is no element of
                                        // Barrels. The report counts single array elements, which
                                        // gives the 3 in the expected phrase.
                                        WriteSaveFolderFile(
                                            data / "SaveData",
                                            R"({"C_Dewater":1,"volume":2.0,"C_Door1":true,)"
                                            R"("Barrels":[true,"x"]})");
                                    },
                                    [] {
                                        // Starts from the new record and adds only the two values
                                        // that fit, so volume stays 3.
                                        SaveData r;
                                        r.C_Door1 = true;
                                        r.Barrels[0] = true;
                                        return r;
                                    },
                                    "SaveData.mistyped.1", "3 value(s) of the wrong type",
                                    [](const fs::path& data, const fs::path&) {
                                        EXPECT_FALSE(fs::exists(data / "SaveData.mistyped.2"));
                                    }},
                        BadSaveCase{"AllStrings",
                                    [](const fs::path& data, const fs::path&) {
                                        // Nothing fits, yet the text is still a JSON object. It is
                                        // therefore kept as mistyped and not as corrupt, although
                                        // the loaded record is a new one.
                                        WriteSaveFolderFile(data / "SaveData", AllStrings());
                                    },
                                    NewRecord, "SaveData.mistyped.1", "of the wrong type", Nothing},
                        BadSaveCase{"Fifo",
                                    [](const fs::path& data, const fs::path&) {
                                        // Opening a FIFO for reading waits for a writer, and none
                                        // comes here, so a start that simply opened the file would
                                        // hang.
                                        MakeFifo(data / "SaveData");
                                    },
                                    NewRecord, "SaveData.special.1", "is a FIFO",
                                    [](const fs::path& data, const fs::path&) {
                                        // The FIFO itself has been renamed, and the save has put a
                                        // regular file in its old place.
                                        EXPECT_TRUE(fs::is_fifo(data / "SaveData.special.1"));
                                        EXPECT_TRUE(fs::is_regular_file(
                                            fs::symlink_status(data / "SaveData")));
                                    }},
                        BadSaveCase{"Directory",
                                    [](const fs::path& data, const fs::path&) {
                                        // The folder inside makes the directory non-empty, so it
                                        // can be neither replaced by a rename nor removed as
                                        // empty; it has to be moved whole.
                                        fs::create_directories(data / "SaveData" / "inside");
                                    },
                                    NewRecord, "SaveData.special.1", "is a directory",
                                    [](const fs::path& data, const fs::path&) {
                                        EXPECT_TRUE(fs::is_directory(data / "SaveData.special.1" /
                                                                     "inside"));
                                    }},
                        BadSaveCase{"LinkToADevice",
                                    [](const fs::path& data, const fs::path&) {
                                        // Reading /dev/zero never reaches an end, so the target's
                                        // kind has to be known before its contents are read.
                                        fs::create_symlink("/dev/zero", data / "SaveData");
                                    },
                                    NewRecord, "SaveData.special.1", "is a device",
                                    [](const fs::path& data, const fs::path&) {
                                        // The link is what moves. It still points to the device,
                                        // which stays where it was.
                                        EXPECT_EQ(fs::read_symlink(data / "SaveData.special.1"),
                                                  "/dev/zero");
                                        EXPECT_TRUE(fs::is_character_file("/dev/zero"));
                                    }},
                        BadSaveCase{"LinkToAFifo",
                                    [](const fs::path& data, const fs::path& root) {
                                        MakeFifo(root / "elsewhere" / "pipe");
                                        // The entry in the data folder is a link, but the report
                                        // speaks of the FIFO: the link is followed to find out
                                        // what it leads to.
                                        fs::create_symlink(root / "elsewhere" / "pipe",
                                                           data / "SaveData");
                                    },
                                    NewRecord, "SaveData.special.1", "is a FIFO",
                                    [](const fs::path&, const fs::path& root) {
                                        // The target outside the data folder is left alone; only
                                        // the link to it is set aside.
                                        EXPECT_TRUE(fs::is_fifo(root / "elsewhere" / "pipe"));
                                    }},
                        BadSaveCase{"EndlessLinks",
                                    [](const fs::path& data, const fs::path&) {
                                        // Each link names the other, so following them ends in an
                                        // error rather than at a file. Only SaveData is expected
                                        // under a new name.
                                        fs::create_symlink("SaveData.b", data / "SaveData");
                                        fs::create_symlink("SaveData", data / "SaveData.b");
                                    },
                                    NewRecord, "SaveData.special.1", "endless chain", Nothing},
                        BadSaveCase{"LinkToARecordElsewhere",
                                    [](const fs::path& data, const fs::path& root) {
                                        WriteSaveFolderFile(root / "elsewhere" / "real",
                                                            PlayedRecord().Serialize());
                                        // A relative target counts from the folder of the link, so
                                        // this leads from the data folder up to root and then into
                                        // elsewhere.
                                        fs::create_symlink("../elsewhere/real", data / "SaveData");
                                    },
                                    PlayedRecord, "", "",
                                    [](const fs::path& data, const fs::path& root) {
                                        // A link to a proper record is a setup to respect: loading
                                        // follows it, and saving must neither replace it nor leave
                                        // the target behind with the old record.
                                        EXPECT_EQ(fs::read_symlink(data / "SaveData"),
                                                  "../elsewhere/real");
                                        SaveData expected = PlayedRecord();
                                        expected.C_Tongs = true;
                                        EXPECT_EQ(ReadSaveFolderFile(root / "elsewhere" / "real"),
                                                  expected.Serialize());
                                        // Replacing the target may need a temporary file beside
                                        // it; none may be left there.
                                        EXPECT_FALSE(fs::exists(root / "elsewhere" / "real.tmp"));
                                    }},
                        BadSaveCase{"DanglingLink",
                                    [](const fs::path& data, const fs::path& root) {
                                        // The folder elsewhere exists but the file new does not,
                                        // so this counts like a first start without a save: a new
                                        // record and no message.
                                        fs::create_symlink(root / "elsewhere" / "new",
                                                           data / "SaveData");
                                    },
                                    NewRecord, "", "",
                                    [](const fs::path& data, const fs::path& root) {
                                        // The first save creates the missing target and keeps the
                                        // link.
                                        EXPECT_TRUE(fs::is_symlink(data / "SaveData"));
                                        EXPECT_TRUE(
                                            fs::is_regular_file(root / "elsewhere" / "new"));
                                    }},
                        BadSaveCase{
                            "StaleTemporaryDirectory",
                            [](const fs::path& data, const fs::path&) {
                                // The record is fine here. The folder with the temporary file's
                                // name would stop every save, so it is moved away with its
                                // contents.
                                WriteSaveFolderFile(data / "SaveData", PlayedRecord().Serialize());
                                fs::create_directories(data / "SaveData.tmp" / "inside");
                            },
                            PlayedRecord, "SaveData.tmp.stale.1", "SaveData.tmp is a directory",
                            [](const fs::path& data, const fs::path&) {
                                EXPECT_TRUE(
                                    fs::is_directory(data / "SaveData.tmp.stale.1" / "inside"));
                            }},
                        BadSaveCase{"StaleTemporaryFifo",
                                    [](const fs::path& data, const fs::path&) {
                                        WriteSaveFolderFile(data / "SaveData",
                                                            PlayedRecord().Serialize());
                                        // Opening a FIFO for writing waits for a reader, so using
                                        // this as the temporary file would block the save.
                                        MakeFifo(data / "SaveData.tmp");
                                    },
                                    PlayedRecord, "SaveData.tmp.stale.1",
                                    "SaveData.tmp is not a regular file", Nothing},
                        BadSaveCase{"StaleTemporaryLink",
                                    [](const fs::path& data, const fs::path& root) {
                                        WriteSaveFolderFile(data / "SaveData",
                                                            PlayedRecord().Serialize());
                                        // Stands for a file that has nothing to do with the game.
                                        // Writing the temporary file through the link would
                                        // destroy it.
                                        WriteSaveFolderFile(root / "elsewhere" / "victim",
                                                            "not to be written");
                                        fs::create_symlink(root / "elsewhere" / "victim",
                                                           data / "SaveData.tmp");
                                    },
                                    PlayedRecord, "SaveData.tmp.stale.1",
                                    "SaveData.tmp is not a regular file",
                                    [](const fs::path&, const fs::path& root) {
                                        // The link was moved aside without being followed, so the
                                        // text behind it is unchanged.
                                        EXPECT_EQ(ReadSaveFolderFile(root / "elsewhere" / "victim"),
                                                  "not to be written");
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, TwoBrokenFilesInARowAreBothKept) {
    for (const char* text : {"first broken", "second broken"}) {
        // In the second round this overwrites the good record that the save of the first round
        // left behind.
        WriteSaveFolderFile(data / "SaveData", text);
        SaveData loaded;
        const std::string report = StartAndSave(loaded);
        EXPECT_EQ(loaded, SaveData());
        EXPECT_EQ(Lines(report), 1u) << report;
        EXPECT_NE(report.find("holds no record"), std::string::npos) << report;
        // Needed for the next round: without it Instance would keep the loaded record and never
        // look at the second text.
        SaveData::Unload();
    }
    // The numbers follow the order of the finds, and the second find does not replace the first.
    EXPECT_EQ(ReadSaveFolderFile(data / "SaveData.corrupt.1"), "first broken");
    EXPECT_EQ(ReadSaveFolderFile(data / "SaveData.corrupt.2"), "second broken");
}

// A mistyped record is copied aside once; the copy is never replaced by a later mistyped one.
TEST_F(SaveFileTest, MistypedRecordIsCopiedOncePerStart) {
    // Takes number 1, so the copy made in this test has to become number 2.
    WriteSaveFolderFile(data / "SaveData.mistyped.1", "kept from before");
    WriteSaveFolderFile(data / "SaveData", R"({"volume":"2"})");
    SaveData loaded;
    StartAndSave(loaded);
    // A second save in the same start must not make another copy; by now the file holds a proper
    // record.
    SaveData::Instance().Save();
    SaveData::Flush();
    EXPECT_EQ(ReadSaveFolderFile(data / "SaveData.mistyped.1"), "kept from before");
    EXPECT_EQ(ReadSaveFolderFile(data / "SaveData.mistyped.2"), R"({"volume":"2"})");
    EXPECT_FALSE(fs::exists(data / "SaveData.mistyped.3"));
}

// Saves in a burst hand the writer record after record; whatever it skips, the last one lands, and
// quitting (Unload) without a flush still leaves it on disk.
TEST_F(SaveFileTest, BurstOfSavesEndsWithTheLastRecordOnDiskAfterQuitting) {
    // Counts calls of the hook. It reaches 500 although the writer may skip records, so the hook
    // stands for a record handed over, not for a file written.
    int handed = 0;
    SaveData::onSaved = [&] { ++handed; };
    SaveData& record = SaveData::Instance();
    for (int n = 0; n < 500; ++n) {
        record.volume = n;
        record.Save();
    }
    // The hook refers to the local counter, and onSaved outlives this test, so it has to be
    // cleared before the function ends.
    SaveData::onSaved = nullptr;
    EXPECT_EQ(handed, 500);
    // No flush comes first on purpose: Unload alone has to bring the waiting record, number 499,
    // to disk.
    SaveData::Unload();
    SaveData expected;
    expected.volume = 499;
    EXPECT_EQ(ReadSaveFolderFile(data / "SaveData"), expected.Serialize());
    EXPECT_FALSE(fs::exists(data / "SaveData.tmp"));
}

// A file that cannot be read (here: no read permission for the player's user) is not a broken
// one: it stays in place while the game runs without it and is moved aside, intact, only just
// before the first save. If it cannot be moved then, the save fails rather than write over it.
// Runs as an unprivileged user, since root reads any file.
class UnreadableSaveFile : public SaveFileTest {
  protected:
    // Serves as both user and group when the tests are started by root.
    static constexpr uid_t kNobody = 65534;

    void SetUp() override {
        SaveFileTest::SetUp();
        // For an ordinary user the permission bits already apply, and changing the owner would not
        // be allowed.
        if (::getuid() != 0) return;
        // The other user must be able to pass through root to reach the data folder. Owning that
        // folder then lets it create and rename files there and change the folder's mode.
        fs::permissions(root, fs::perms::all);
        ASSERT_EQ(::chown(data.c_str(), kNobody, kNobody), 0);
    }

    // In the forked child: drops root, writes a played record nobody may read and starts the game.
    void StartWithUnreadableFile() const {
        // Comes before the file is written, so that the file belongs to the user who later changes
        // its mode. A forked child cannot report a failed check to the parent's test, so each
        // failure ends it with an exit code of its own.
        if (::getuid() == 0 && ::setuid(kNobody) != 0) std::_Exit(3);
        WriteSaveFolderFile(data / "SaveData", PlayedRecord().Serialize());
        // Takes away reading but not renaming, which depends on the folder's permissions. That is
        // why the file can still be moved aside.
        fs::permissions(data / "SaveData", fs::perms::none);
        if (!(SaveData::Instance() == SaveData())) std::_Exit(4);
        SaveData::Flush();
        // Loading alone must not move the file: it is still in place and nothing has been kept
        // aside yet.
        if (fs::exists(data / "SaveData.unreadable.1") || !fs::exists(data / "SaveData"))
            std::_Exit(5);
    }

    // Gives the owner the right to read back before comparing, so it changes the file's mode and
    // must come after any check that needs the file unreadable. A missing file makes permissions
    // throw.
    static bool Holds(const fs::path& file, const std::string& text) {
        fs::permissions(file, fs::perms::owner_read);
        return ReadSaveFolderFile(file) == text;
    }
};

TEST_F(UnreadableSaveFile, StaysUntilTheFirstSaveMovesItAside) {
    // Runs inside the process that EXPECT_EXIT forks, so neither the dropped root rights nor the
    // loaded record reach the other tests.
    auto play = [&] {
        StartWithUnreadableFile();
        SaveData::Instance().C_Tongs = true;
        SaveData::Instance().Save();
        SaveData::Flush();
        // Moved aside intact: once readable again, the kept file has the very text that was
        // written.
        if (!Holds(data / "SaveData.unreadable.1", PlayedRecord().Serialize())) std::_Exit(6);
        // The restart must find the new save at the usual name; code 7 means that the tongs were
        // not in it.
        SaveData::Unload();
        std::_Exit(SaveData::Instance().C_Tongs ? 0 : 7);
    };
    // Passes only if the child ends with 0 and its standard error matches the pattern, so the
    // reason and the new name must both be in the message.
    EXPECT_EXIT(play(), ::testing::ExitedWithCode(0),
                "SaveData: .*/SaveData cannot be read: Permission denied; kept as "
                ".*/SaveData.unreadable.1\n");
}

TEST_F(UnreadableSaveFile, ThatCannotBeMovedAsideIsNeverWrittenOver) {
    auto play = [&] {
        StartWithUnreadableFile();
        // Without write permission on the folder nothing in it can be renamed or created, so the
        // unreadable file cannot be moved out of the way.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        SaveData::Instance().C_Tongs = true;
        SaveData::Instance().Save();
        SaveData::Flush();
        // Only after the flush, so that the writer is sure to meet the locked folder.
        fs::permissions(data, fs::perms::owner_all);
        if (fs::exists(data / "SaveData.unreadable.1")) std::_Exit(6);
        // The old record must still be at its own name with its text unchanged: losing this save
        // is accepted, losing the earlier progress is not.
        std::_Exit(Holds(data / "SaveData", PlayedRecord().Serialize()) ? 0 : 7);
    };
    EXPECT_EXIT(play(), ::testing::ExitedWithCode(0),
                "SaveData: progress not saved: .*/SaveData could not be kept aside: "
                "Permission denied\n");
}

}  // namespace
