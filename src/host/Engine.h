#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/Input.h"
#include "host/Node.h"
#include "host/WorldTap.h"

namespace host {

class Component;
class Collider;
class Camera;
class Canvas;
class EventSystem;
class TweenManager;
class SoundManager;
class AdsSdk;
class Platform;
struct SequenceState;

// The engine: the fixed clock, the frame, the loaded scenes and the services.
//
// One frame, in this order: input is latched; main-thread posts run; the UI event system updates
// the selection and fires clicks, presses on scene objects are dispatched; Start of new
// components; Update of every live component in node order (depth first) then component order;
// scheduled calls and timed sequences due by now; tweens advance; deferred destruction and scene
// loads. The set of components that get Start/Update is fixed when the frame begins.
class Engine {
  public:
    struct Services {
        SoundManager* sound = nullptr;
        AdsSdk* ads = nullptr;
        Platform* platform = nullptr;
    };

    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that game code runs in (the latest one created and still alive).
    static Engine& Current();
    static bool HasCurrent();

    // --- clock
    double Time() const { return time; }
    double FrameTime() const { return frameTime; }
    void SetFrameTime(double seconds) { frameTime = seconds; }
    long FrameCount() const { return frameIndex; }
    void Frame();
    // Runs the frames of that much simulated time; a span outside IsSimulatedSpan runs none.
    void Advance(double seconds);
    // A span Advance() runs: finite, not negative, at most one simulated day.
    static bool IsSimulatedSpan(double seconds);
    static constexpr double kLongestSpan = 86400;

    // --- services
    SoundManager& Sound() const { return *services.sound; }
    AdsSdk& Ads() const { return *services.ads; }
    Platform& GetPlatform() const { return *services.platform; }
    Input& GetInput() { return input; }
    // This frame's input-focus verdict: whether the press and release belong to the world.
    WorldTap& GetWorldTap() { return worldTap; }
    TweenManager& Tweens() { return *tweens; }
    // Thread-safe: runs fn on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);

    // --- scenes
    // Folder of the scene files (assets/scenes).
    std::string sceneFolder;
    // Loads a scene file now, replacing the current scene (persistent nodes stay). On failure the
    // current scene is kept and error says why.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    // Loads at the end of the current frame (what game code calls).
    void LoadScene(const std::string& name);
    const std::string& ActiveScene() const { return activeScene; }
    // Adds an already built tree as a root of the current scene and activates it.
    Node* AddRoot(std::unique_ptr<Node> root);
    Node* CreateNode(const std::string& name);
    // Marks a root (or the root of a node) to survive scene loads.
    void DontDestroyOnLoad(Node* node);
    // Destroys a node and its subtree at the end of the frame (at once between frames).
    void Destroy(Node* node);
    void DestroyImmediate(Node* node);
    // Destroys several nodes (none under another): every hook first, then the memory.
    void DestroyNodes(const std::vector<Node*>& nodes);
    // Active node by name across loaded scenes (depth first, persistent roots first).
    Node* Find(const std::string& name) const;
    // Any node (active or not) by name, for tests and the driver.
    Node* FindAny(const std::string& name) const;
    // Node by path "Root/Child/Grandchild" among the roots.
    Node* FindPath(const std::string& path) const;
    size_t RootCount() const { return roots.size(); }
    Node* RootAt(size_t i) const { return roots[i].get(); }

    // --- registries
    const std::vector<Collider*>& Colliders() const { return colliders; }
    const std::vector<Camera*>& Cameras() const { return cameras; }
    const std::vector<Canvas*>& Canvases() const { return canvases; }
    EventSystem* CurrentEventSystem() const { return eventSystem; }
    // Shown cameras (enabled, node active), highest depth first.
    std::vector<Camera*> ShownCameras() const;

    // --- log: "<time> <kind> <details>" lines when a sink is set
    std::function<void(const std::string&)> logSink;
    void Log(const std::string& kind, const std::string& details) const;

  private:
    // The bookkeeping that components, nodes and the awaiters of timed sequences do.
    friend class Component;
    friend class Node;
    friend class Collider;
    friend class Camera;
    friend class Canvas;
    friend class EventSystem;
    friend struct Wait;
    friend struct NextFrame;

    void RegisterCollider(Collider* c);
    void UnregisterCollider(Collider* c);
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void SetEventSystem(EventSystem* es) { eventSystem = es; }
    void MarkUpdateListDirty() { updateListDirty = true; }
    void OnNodeDestroyed(Node* node);
    void ScheduleSequence(SequenceState* state, double due);
    void ScheduleInvoke(Component* owner, const std::string& name, double due,
                        std::function<void()> fn, std::shared_ptr<bool> alive);
    void CancelInvoke(Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    void ResumeSequence(SequenceState* state);

    struct TimelineEntry {
        double due;
        unsigned long seq;
        std::shared_ptr<SequenceState> sequence;  // a waiting sequence, or
        std::shared_ptr<bool> alive;              // for invokes: the owner is alive
        Component* owner;
        std::string name;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Later {
        bool operator()(const std::unique_ptr<TimelineEntry>& a,
                        const std::unique_ptr<TimelineEntry>& b) const {
            return a->due != b->due ? a->due > b->due : a->seq > b->seq;
        }
    };

    void RunTimeline();
    void RebuildUpdateList();
    void RunStartAndUpdate(const std::vector<Component*>& snapshot);
    void FlushDestroyed();
    void UnloadScene();

    Services services;
    Input input;
    WorldTap worldTap;
    std::unique_ptr<TweenManager> tweens;
    double time = 0;
    double frameTime = 1.0 / 60.0;
    long frameIndex = 0;

    std::vector<std::unique_ptr<Node>> roots;
    std::string activeScene;
    std::string pendingScene;
    std::vector<Node*> pendingDestroy;
    bool inFrame = false;
    bool loading = false;

    std::vector<Collider*> colliders;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    EventSystem* eventSystem = nullptr;

    std::vector<Component*> updateList;
    std::vector<Component*> snapshot;
    bool updateListDirty = true;

    std::vector<std::unique_ptr<TimelineEntry>> timeline;  // a heap ordered by Later
    unsigned long nextSeq = 0;

    std::mutex postMutex;
    std::vector<std::function<void()>> posted;

    Engine* previous = nullptr;
};

}  // namespace host
