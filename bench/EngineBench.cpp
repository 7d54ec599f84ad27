// Engine layer costs: one frame of a busy scene, one ray cast, one scene load.
#include <benchmark/benchmark.h>

#include <sstream>

#include "host/HeadlessHost.h"
#include "host/Physics.h"
#include "host/SceneLoader.h"
#include "host/Sequence.h"
#include "host/Tween.h"

using namespace host;

namespace {

// Puts a minimal load on a frame: Update only bumps a counter, and Waiting loops forever, so its
// sequence stays suspended for as long as the node lives.
class Ticker : public Component {
    HOST_COMPONENT(Ticker)
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
    Sequence Waiting() {
        for (;;) co_await Wait(1000);
    }
};

// 2,000 nodes in a tree of depth 3; 500 of them update, 50 tweens endless, 20 sequences waiting.
void BuildBusyScene(HeadlessHost& h) {
    int made = 0, updating = 0, tweens = 0, sequences = 0;
    // All three levels share this counter and test it, so the build stops at exactly 2,000 nodes.
    // A full room takes 1 + 9 * (1 + 9) = 91, so 21 rooms make 1,911 and a 22nd takes the last 89.
    while (made < 2000) {
        Node* room = h.engine.CreateNode("Room" + std::to_string(made++));
        for (int i = 0; i < 9 && made < 2000; ++i) {
            Node* shelf = room->AddChild("Shelf" + std::to_string(made++));
            for (int k = 0; k < 9 && made < 2000; ++k) {
                Node* n = shelf->AddChild("Item" + std::to_string(made++));
                // The counter has already moved past this item's number: Item3 is tested as 4 and
                // gets a Ticker, Item27 is tested as 28 and gets both a Ticker and a tween.
                if (updating < 500 && made % 4 == 0) {
                    auto* t = n->Add<Ticker>();
                    ++updating;
                    if (sequences < 20) {
                        t->StartSequence("Waiting", t->Waiting());
                        ++sequences;
                    }
                }
                if (tweens < 50 && made % 7 == 0) {
                    Tweens::LocalRotate(n, {0, 360, 0}, 2, RotateMode::FullTurn).SetLoops(-1);
                    ++tweens;
                }
            }
        }
    }
}

void BM_FrameOfBusyScene(benchmark::State& state) {
    HeadlessHost h;
    BuildBusyScene(h);
    // One frame runs untimed, so work done only in the first frame stays out of the result.
    h.engine.Frame();
    for (auto _ : state) h.engine.Frame();
}
BENCHMARK(BM_FrameOfBusyScene);

void BM_RaycastAgainst500Colliders(benchmark::State& state) {
    HeadlessHost h;
    for (int i = 0; i < 500; ++i) {
        Node* n = h.engine.CreateNode("C" + std::to_string(i));
        // A grid of 25 columns and 20 rows, with the depth staggered over seven steps; i / 25 must
        // stay an integer division. For i = 37: column 12, row 1, so x = -1, y = -18, z = 12.
        n->SetLocalPosition({(i % 25) * 2.0f - 25, (i / 25) * 2.0f - 20, 10 + (i % 7)});
        n->SetLocalEulerAngles({0, static_cast<float>(i * 13 % 90), 0});
        if (i % 3 == 0)
            n->Add<SphereCollider>();
        else
            n->Add<BoxCollider>();
        n->layer = (i % 5 == 0) ? 2 : 0;
    }
    // The ray meets the nearest plane of centres, z = 10, at about x = 0.5, y = 0.6, which is
    // inside the grid.
    const Ray ray{{0.3f, 0.2f, -10}, glm::normalize(Vec3(0.01f, 0.02f, 1))};
    RaycastHit hit;
    Physics::Raycast(h.engine, ray, hit, 10000, 257);
    for (auto _ : state) {
        bool found = Physics::Raycast(h.engine, ray, hit, 10000, 257);
        // Keeps the compiler from dropping a cast whose result is otherwise unused.
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RaycastAgainst500Colliders);

// Each room holds itself and 19 things, so 100 rooms give the 2,000 nodes. The names share one
// running number: Room0, Thing1 to Thing19, Room20.
std::string SceneOf2000Nodes() {
    std::ostringstream s;
    s << "{\"materials\": {\"BenchGrey\": {\"color\": [0.5, 0.5, 0.5, 1]}}, \"nodes\": [";
    int made = 0;
    for (int r = 0; made < 2000; ++r) {
        s << (r ? "," : "") << "{\"name\": \"Room" << made++ << "\", \"children\": [";
        for (int i = 0; i < 19 && made < 2000; ++i) {
            s << (i ? "," : "") << "{\"name\": \"Thing" << made++
              << "\", \"position\": [1, 2, 3], \"rotation\": [0, 90, 0], \"mesh\": \"Cube\","
                 " \"material\": \"BenchGrey\", \"components\": [{\"type\": \"BoxCollider\","
                 " \"size\": [1, 1, 1]}]}";
        }
        s << "]}";
    }
    s << "]}";
    return s.str();
}

void BM_LoadSceneOf2000Nodes(benchmark::State& state) {
    const std::string text = SceneOf2000Nodes();
    for (auto _ : state) {
        // Loader and roots are new in each pass, so no load sees an earlier one's nodes;
        // destroying them is part of the measured time.
        SceneLoader loader;
        std::vector<std::unique_ptr<Node>> roots;
        if (!loader.LoadText(text, "bench.json", roots)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_LoadSceneOf2000Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
