// Feeds arbitrary bytes to the scene loader as a scene file: it must accept or reject them with
// messages, never crash, hang or leak; an accepted scene must attach to an engine and run a frame.
// The input is written as fuzz.json into a folder that also holds a folder and a FIFO under scene
// file names, so that includes can reach themselves, each other, a folder and a FIFO.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/HeadlessHost.h"
#include "host/SceneLoader.h"

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "scenefuzz-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::filesystem::create_directories(folder / "dir.json");
    ::mkfifo((folder / "pipe.json").c_str(), 0644);
    std::ofstream(folder / "leaf.json") << R"({"nodes":[{"name":"Leaf"}]})";
    std::atexit([] { std::filesystem::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = (folder / "fuzz.json").string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    host::SceneLoader loader;
    std::vector<std::unique_ptr<host::Node>> roots;
    const bool ok = loader.LoadFile(file, roots);
    if (ok != loader.Errors().empty()) std::abort();  // a verdict always agrees with its messages
    if (!ok) return 0;
    host::HeadlessHost h;
    for (auto& r : roots) h.engine.AddRoot(std::move(r));
    h.engine.Frame();
    return 0;
}
