#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/SaveData.h"
#include "host/Platform.h"

namespace fs = std::filesystem;

namespace {

// Record number n: volume holds n and the flags hold its bits all through the file, so that a
// torn or mixed file cannot pass for any record of the series.
SaveData RecordFor(int n) {
    SaveData record;
    record.volume = n;
    const auto names = SaveData::FieldNames();
    for (std::size_t k = 1; k < names.size(); ++k) {
        // The two arrays refuse a single boolean and keep their values.
        record.SetField(names[k], (n >> (k % 24)) & 1 ? "true" : "false");
    }
    return record;
}

// The child: saves record after record, continuing from the file it finds. Every flushEvery-th
// record it waits for the save writer and then appends the record's number to the log: that
// record (or a later one) is on disk. Runs until killed.
[[noreturn]] void SaveForever(const std::string& dataPath, int logFd, int flushEvery) {
    host::HeadlessPlatform platform;
    platform.dataPath = dataPath;
    host::Platform::SetCurrent(&platform);
    SaveData::Unload();
    SaveData& record = SaveData::Instance();
    for (int n = record.volume + 1;; ++n) {
        record = RecordFor(n);
        record.Save();
        if (n % flushEvery != 0) continue;
        SaveData::Flush();
        if (::write(logFd, &n, sizeof n) != sizeof n) ::_exit(2);
    }
}

// A child process that saves record after record until it is killed; killed at the latest when
// the object goes. Its standard error goes to errorPath when one is given.
class SavingChild {
  public:
    SavingChild(const std::string& dataPath, const fs::path& logPath, int flushEvery,
                const fs::path& errorPath = {}) {
        logFd = ::open(logPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::fflush(nullptr);
        pid = ::fork();
        if (pid != 0) return;
        if (!errorPath.empty()) {
            ::dup2(::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        }
        SaveForever(dataPath, logFd, flushEvery);
    }
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;
    ~SavingChild() {
        if (pid > 0) Kill();
    }

    bool Running() const { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

    std::vector<int> Logged() const {
        std::vector<int> numbers(static_cast<std::size_t>(::lseek(logFd, 0, SEEK_END)) /
                                 sizeof(int));
        const auto bytes = static_cast<ssize_t>(numbers.size() * sizeof(int));
        EXPECT_EQ(::pread(logFd, numbers.data(), static_cast<std::size_t>(bytes), 0), bytes);
        return numbers;
    }

    bool WaitForRecords(std::size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Logged().size() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Kills the child and returns what it logged.
    std::vector<int> Kill() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
        std::vector<int> logged = Logged();
        ::close(logFd);
        return logged;
    }

  private:
    pid_t pid;
    int logFd;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of the record in the file, after checking that the file is that record exactly.
int RecordInFile(const fs::path& path) {
    const std::string text = ReadFile(path);
    SaveData record;
    EXPECT_TRUE(record.ReadFrom(text)) << text;
    EXPECT_EQ(text, RecordFor(record.volume).Serialize());
    return record.volume;
}

class SaveDataKillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "savedata-kill-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

// Between two flushes the writer is handed several records, each replacing the one before if it is
// still waiting: the file holds the last flushed record or one handed in after it, never a torn
// one.
TEST_F(SaveDataKillTest, KillAtAnyMomentLeavesALastCompletedOrTheNextRecord) {
    constexpr int kFlushEvery = 4;
    const fs::path data = root / "data";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int inFile = 3;  // no file yet: the child starts from a new record
    int completedSaves = 0;
    for (int round = 0; round < 200; ++round) {
        SavingChild child(data.string(), root / "log", kFlushEvery);
        // Now and then a round lets a flush complete first, so that kills also land on a child
        // that has saved before, however slow the machine is.
        if (round % 10 == 0) {
            ASSERT_TRUE(child.WaitForRecords(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        const std::vector<int> logged = child.Kill();
        completedSaves += static_cast<int>(logged.size());
        const int last = logged.empty() ? inFile : logged.back();
        if (!fs::exists(data / "SaveData")) {
            ASSERT_EQ(completedSaves, 0) << "round " << round << ": the file is gone";
            continue;
        }
        const int found = RecordInFile(data / "SaveData");
        ASSERT_TRUE(found >= last && found <= last + kFlushEvery)
            << "round " << round << ": last completed " << last << ", file holds " << found;
        ASSERT_FALSE(fs::exists(data / "SaveData.corrupt.1")) << "round " << round;
        inFile = found;
    }
    EXPECT_GT(completedSaves, 0);
}

// Swaps the link at path atomically for one to target.
void Relink(const fs::path& path, const fs::path& target) {
    const fs::path fresh = path.string() + ".new";
    fs::create_symlink(target, fresh);
    fs::rename(fresh, path);
}

// Mid-run the data folder's parent turns into a regular file, so that no one, root included, can
// write there; later it turns back. Both turns are atomic, so the child never sees a gap.
TEST_F(SaveDataKillTest, FolderLostMidRunKeepsSavingChildRunningAndReportsOnce) {
    fs::create_directory(root / "real");
    std::ofstream(root / "blocker") << "not a folder";
    const fs::path slot = root / "slot";
    Relink(slot, "real");
    const fs::path data = slot / "data";
    SavingChild child(data.string(), root / "log", 1, root / "stderr");
    ASSERT_TRUE(child.WaitForRecords(5));

    Relink(slot, "blocker");
    ASSERT_TRUE(child.WaitForRecords(child.Logged().size() + 20));
    EXPECT_TRUE(child.Running()) << "the game stopped";

    Relink(slot, "real");
    const std::size_t restored = child.Logged().size();
    ASSERT_TRUE(child.WaitForRecords(restored + 5));
    const std::vector<int> logged = child.Kill();

    const int found = RecordInFile(data / "SaveData");
    EXPECT_GE(found, logged[restored + 1]) << "saves resumed";
    EXPECT_LE(found, logged.back() + 1);
    const std::string report = ReadFile(root / "stderr");
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

}  // namespace
