// Cost of the progress record's save and load, against nlohmann-json's writer and against the
// bare system calls that any durable replacement of the file needs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/SaveData.h"
#include "host/HeadlessHost.h"
#include "host/Platform.h"

namespace {

// A record in mid-game: settings changed, some items taken, some hints seen, arrays half set.
SaveData MidGame() {
    SaveData record;
    record.volume = 2;
    record.LowQuality = true;
    const auto names = SaveData::FieldNames();
    for (std::size_t k = 3; k < names.size(); k += 3) record.SetField(names[k], "true");
    record.Barrels = {true, true, false, true, false, false};
    record.C_SetLadder = {true, false, true};
    return record;
}

// The same record as a nlohmann-json object with the keys in the same order.
nlohmann::ordered_json AsJson(const SaveData& record) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (std::string_view name : SaveData::FieldNames()) {
        json[std::string(name)] = nlohmann::ordered_json::parse(*record.GetField(name));
    }
    return json;
}

// A fresh folder in the temporary directory, removed with the object.
struct TemporaryFolder {
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "savebench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// A record saved with the tongs flag toggled each time, in a fresh data folder. With durable
// set, each save waits for the writer thread to have the record on disk.
void SaveLoop(benchmark::State& state, bool durable) {
    TemporaryFolder folder;
    host::HeadlessPlatform platform;
    platform.dataPath = folder.path;
    host::Platform::SetCurrent(&platform);
    SaveData::Unload();
    SaveData& record = SaveData::Instance();
    record = MidGame();
    for (auto _ : state) {
        record.C_Tongs = !record.C_Tongs;
        record.Save();
        if (durable) SaveData::Flush();
    }
    SaveData::Unload();
    host::Platform::SetCurrent(nullptr);
}

// What the frame that saves pays: serialize and hand the text to the writer thread.
void BM_Save(benchmark::State& state) {
    SaveLoop(state, false);
}
BENCHMARK(BM_Save);

// The whole durable write: Save() and the writer's temporary file, fsync, rename, folder fsync.
void BM_SaveDurable(benchmark::State& state) {
    SaveLoop(state, true);
}
BENCHMARK(BM_SaveDurable)->UseRealTime();

// A frame of the main scene's game logic, with (argument 1) or without (0) a save in it, as a
// handler that takes an item makes one. The writer thread works beside the frames.
void BM_FrameWithSave(benchmark::State& state) {
    TemporaryFolder folder;
    host::HeadlessHost h;
    h.platform.dataPath = folder.path;
    SaveData::Unload();
    std::string error;
    if (!h.engine.LoadSceneNow("MainScene", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    h.engine.Advance(1);
    SaveData& record = SaveData::Instance();
    const bool saves = state.range(0) == 1;
    for (auto _ : state) {
        if (saves) {
            record.C_Tongs = !record.C_Tongs;
            record.Save();
        }
        h.engine.Frame();
    }
    SaveData::Unload();
}
BENCHMARK(BM_FrameWithSave)->Arg(0)->Arg(1)->UseRealTime();

void BM_Serialize(benchmark::State& state) {
    const SaveData record = MidGame();
    std::string text;
    for (auto _ : state) {
        record.SerializeInto(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Serialize);

void BM_NlohmannDump(benchmark::State& state) {
    const SaveData record = MidGame();
    const nlohmann::ordered_json json = AsJson(record);
    if (json.dump() != record.Serialize()) state.SkipWithError("nlohmann writes another text");
    for (auto _ : state) {
        std::string text = json.dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_NlohmannDump);

void BM_Read(benchmark::State& state) {
    const std::string text = MidGame().Serialize();
    for (auto _ : state) {
        SaveData record;
        benchmark::DoNotOptimize(record.ReadFrom(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Read);

// open, write, fsync, close, rename: the least a crash-safe replacement of the file costs. With
// the argument 1 the folder is synced after the rename as well, as Save() does.
void BM_PlainSyscallWrite(benchmark::State& state) {
    TemporaryFolder folder;
    const std::string text = MidGame().Serialize();
    const std::string temporary = folder.path + "/SaveData.tmp";
    const std::string target = folder.path + "/SaveData";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 ||
            std::rename(temporary.c_str(), target.c_str()) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        if (state.range(0) == 1) {
            const int dir = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(dir);
            ::close(dir);
        }
    }
}
BENCHMARK(BM_PlainSyscallWrite)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
