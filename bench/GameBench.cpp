// Costs of the real game: loading the main scene and one frame of logic in a view.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/SaveData.h"
#include "exploration/SubCamera2.h"
#include "exploration/SubCamera3.h"
#include "exploration/SubCameraController.h"
#include "exploration/ZoomCameraObj.h"
#include "host/HeadlessHost.h"

namespace {

struct Game {
    host::HeadlessHost h;
    Game() {
        h.platform.dataPath =
            (std::filesystem::temp_directory_path() / "escaperoom-bench").string();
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

// Opens a close-up the game's way: its parent view first, then its own Zoom.
void Open(host::Engine& e, host::Node* view) {
    if (!view || view->ActiveInHierarchy()) return;
    if (auto* t2 = view->Get<SubCamera2>()) {
        Open(e, t2->subcamera);
        t2->Zoom();
    } else if (auto* t3 = view->Get<SubCamera3>()) {
        Open(e, t3->subcamera2);
        t3->Zoom();
    } else if (view->Get<SubCameraController>()) {
        // A first-tier close-up opens from the main view through its opener.
        std::vector<host::Node*> stack;
        for (size_t i = 0; i < e.RootCount(); ++i) stack.push_back(e.RootAt(i));
        while (!stack.empty()) {
            host::Node* n = stack.back();
            stack.pop_back();
            if (auto* z = n->Get<ZoomCameraObj>(); z && z->subcamera == view) {
                z->Zoom();
                break;
            }
            for (size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->ChildAt(i));
        }
    }
    e.Frame();
}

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
        Open(g.h.engine, cam);
        g.h.engine.Advance(1);
        if (!cam->ActiveInHierarchy()) {
            state.SkipWithError("the view did not open");
            return;
        }
    }
    for (auto _ : state) g.h.engine.Frame();
}

void BM_FrameMainView(benchmark::State& state) {
    FrameIn(state, nullptr);
}
BENCHMARK(BM_FrameMainView);

void BM_FrameHallBasement(benchmark::State& state) {
    FrameIn(state, "Hall0/Camera");
}
BENCHMARK(BM_FrameHallBasement);

}  // namespace
