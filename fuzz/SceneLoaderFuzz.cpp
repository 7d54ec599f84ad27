// Feeds arbitrary bytes to the scene loader as a scene file: it must accept or reject them with
// messages, never crash, hang or leak; an accepted scene must attach to an engine and run a frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/HeadlessHost.h"
#include "host/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::SceneLoader loader;
    std::vector<std::unique_ptr<host::Node>> roots;
    const bool ok = loader.LoadText(text, "fuzz.json", roots);
    if (ok != loader.Errors().empty()) std::abort();  // a verdict always agrees with its messages
    if (!ok) return 0;
    host::HeadlessHost h;
    for (auto& r : roots) h.engine.AddRoot(std::move(r));
    h.engine.Frame();
    return 0;
}
