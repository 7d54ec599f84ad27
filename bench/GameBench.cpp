// Costs of the real game: loading the main scene and one frame of logic in a view.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/SaveData.h"
#include "host/HeadlessHost.h"

namespace {

struct Game {
    host::HeadlessHost h;
    Game() {
        h.platform.dataPath = (std::filesystem::temp_directory_path() / "escaperoom-bench").string();
        SaveData::Unload();
    }
    ~Game() { SaveData::Unload(); }
};

void BM_LoadMainScene(benchmark::State& state) {
    Game g;
    std::string error;
    for (auto _ : state) {
        if (!g.h.engine.LoadSceneNow("MainScene", &error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMillisecond);

// One frame of game logic with the view at `camera` ("Node/Child" path below a node found by
// name) shown; null for the main view.
void FrameIn(benchmark::State& state, const char* camera) {
    Game g;
    std::string error;
    if (!g.h.engine.LoadSceneNow("MainScene", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    g.h.engine.Advance(1);
    if (camera) {
        const std::string path = camera;
        const size_t slash = path.find('/');
        host::Node* cam = g.h.engine.FindAny(path.substr(0, slash));
        if (cam && slash != std::string::npos) cam = cam->FindPath(path.substr(slash + 1));
        if (!cam) {
            state.SkipWithError("no such view");
            return;
        }
        for (host::Node* n = cam; n; n = n->Parent()) n->SetActive(true);
        g.h.engine.Advance(1);
    }
    for (auto _ : state) g.h.engine.Frame();
}

void BM_FrameMainView(benchmark::State& state) { FrameIn(state, nullptr); }
BENCHMARK(BM_FrameMainView);

void BM_FrameHallBasement(benchmark::State& state) { FrameIn(state, "Hall0/Camera"); }
BENCHMARK(BM_FrameHallBasement);

}  // namespace
