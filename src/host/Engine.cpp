/*
 * Owns the node trees and advances them in fixed steps of simulated time. Each Frame latches
 * input, runs posted work, dispatches presses, calls Start and Update, runs due timeline entries
 * and moves tweens, and then frees destroyed nodes and performs a requested scene change.
 * Destruction and scene loads asked for during a frame wait for its end, because the phases hold
 * raw pointers to components. The engine whose code is running is kept in a global that entry
 * points set and restore, so several engines can nest.
 */
#include "host/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "host/AdsSdk.h"
#include "host/Camera.h"
#include "host/Component.h"
#include "host/EventSystem.h"
#include "host/Platform.h"
#include "host/PressHandler.h"
#include "host/SceneLoader.h"
#include "host/SequenceState.h"
#include "host/SoundManager.h"
#include "host/Tween.h"

namespace host {

namespace {
Engine* current = nullptr;
// A timeline entry is due when its time has come, within rounding of the frame clock.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

Engine::Engine(Services s) : services(s), tweens(std::make_unique<TweenManager>()) {
    // Remembered so that the destructor can make the outer engine current again.
    previous = current;
    current = this;
    sceneFolder = std::string(ESCAPEROOM_ASSETS) + "/scenes";
}

Engine::~Engine() {
    Engine* outer = current;
    current = this;  // hooks that run now reach this engine
    std::vector<Node*> all;
    for (auto& r : roots) all.push_back(r.get());
    DestroyNodes(all);
    timeline.clear();
    // If this engine was current, the one before it returns; if another was, that one stays
    // current.
    current = outer == this ? previous : outer;
}

Engine& Engine::Current() {
    return *current;
}
bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::Log(const std::string& kind, const std::string& details) const {
    if (!logSink) return;
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", time);
    logSink(std::string(t) + " " + kind + (details.empty() ? "" : " " + details));
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex);
    posted.push_back(std::move(fn));
}

// ---------------------------------------------------------------- frame

void Engine::Frame() {
    Engine* outer = current;
    current = this;
    inFrame = true;
    ++frameIndex;
    // Computed from the frame count rather than summed, so rounding errors don't build up over
    // long runs.
    time = frameIndex * frameTime;
    input.Latch();
    if (services.sound) services.sound->Tick(time);
    if (services.ads) services.ads->Tick(time);
    // The queue is swapped out under the lock and run without it, so a posted function may call
    // Post itself without deadlock; what it posts waits for the next frame.
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postMutex);
        work.swap(posted);
    }
    for (auto& fn : work) fn();

    if (updateListDirty) RebuildUpdateList();
    // Taken before input is handled, so a component that a press brings to life gets its Start in
    // the next frame.
    snapshot = updateList;

    worldTap.Latch(*this, input);
    if (eventSystem && eventSystem->IsLive()) eventSystem->Process(input);
    PressHandler::Dispatch(*this, input);
    RunStartAndUpdate(snapshot);
    RunTimeline();
    tweens->Advance(time);
    // Cleared before the flush and the scene change, so LoadSceneNow flushes by itself what its
    // hooks queued for destruction.
    inFrame = false;
    FlushDestroyed();
    if (!pendingScene.empty()) {
        std::string name = std::move(pendingScene);
        pendingScene.clear();
        std::string error;
        if (!LoadSceneNow(name, &error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
    current = outer;
}

bool Engine::IsSimulatedSpan(double seconds) {
    return std::isfinite(seconds) && seconds >= 0 && seconds <= kLongestSpan;
}

void Engine::Advance(double seconds) {
    if (!IsSimulatedSpan(seconds)) return;
    // Rounds to the nearest whole frame: with a frame time of 0.02, 0.055 seconds gives 2.75 +
    // 0.5, so 3 frames, and 0.045 gives 2.25 + 0.5, so 2.
    const long frames = static_cast<long>(seconds / frameTime + 0.5);
    for (long i = 0; i < frames; ++i) Frame();
}

void Engine::RebuildUpdateList() {
    updateList.clear();
    // Roots and children are pushed in reverse, so they come off the stack in their own order and
    // a parent's components precede those of its children.
    std::vector<Node*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Leaving here skips the whole subtree, as nothing under an inactive node can be active.
        if (!n->activeInHierarchy) continue;
        // A component that has not started is listed even if it wants no updates, since it still
        // needs its Start. The base Update clears wantsUpdate, so a class without its own Update
        // leaves the list after one call.
        for (auto& c : n->components)
            if (c->enabled && (!c->started || c->wantsUpdate)) updateList.push_back(c.get());
        for (size_t i = n->children.size(); i-- > 0;) stack.push_back(n->children[i].get());
    }
    updateListDirty = false;
}

void Engine::RunStartAndUpdate(const std::vector<Component*>& list) {
    // Components are destroyed only after this phase, so the pointers stay valid.
    for (Component* c : list) {
        // A separate pass lets every Start in the list run before the first Update. The state is
        // tested again here because an earlier Start may have disabled or destroyed this
        // component.
        if (!c->started && c->live && !c->node->destroyed) {
            c->started = true;
            c->Start();
        }
    }
    bool dropped = false;
    for (Component* c : list) {
        if (!c->started || !c->live || c->node->destroyed) continue;
        if (!c->wantsUpdate) continue;
        c->Update();
        if (!c->wantsUpdate) dropped = true;
    }
    if (dropped) updateListDirty = true;
}

// ---------------------------------------------------------------- timeline

void Engine::ScheduleSequence(SequenceState* state, double due) {
    auto e = std::make_unique<TimelineEntry>();
    e->due = due;
    e->seq = nextSeq++;
    // RunTimeline compares this number with the one at its start to tell whether the entry was
    // added while it ran.
    e->sequence = state->shared_from_this();
    e->owner = state->owner;
    timeline.push_back(std::move(e));
    // The vector is kept as a heap, and RunTimeline relies on the earliest due entry being at its
    // front.
    std::push_heap(timeline.begin(), timeline.end(), Later{});
}

void Engine::ScheduleInvoke(Component* owner, const std::string& name, double due,
                            std::function<void()> fn, std::shared_ptr<bool> alive) {
    auto e = std::make_unique<TimelineEntry>();
    e->due = due;
    e->seq = nextSeq++;
    e->owner = owner;
    e->name = name;
    e->fn = std::move(fn);
    e->alive = std::move(alive);
    timeline.push_back(std::move(e));
    std::push_heap(timeline.begin(), timeline.end(), Later{});
}

void Engine::CancelInvoke(Component* owner, const std::string& name) {
    // Entries are marked, not removed, because erasing from the middle would break the heap. An
    // empty name cancels all of the owner's delayed calls; its sequences are left alone.
    for (auto& e : timeline)
        if (!e->sequence && e->owner == owner && (name.empty() || e->name == name))
            e->cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& e : timeline)
        if (!e->sequence && !e->cancelled && e->owner == owner && e->name == name && *e->alive)
            return true;
    return false;
}

void Engine::RunTimeline() {
    // Entries scheduled while this phase runs wait for a later frame.
    const unsigned long phaseSeq = nextSeq;
    std::vector<std::unique_ptr<TimelineEntry>> deferred;
    while (!timeline.empty() && timeline.front()->due <= time + kTimeEpsilon) {
        // The entry leaves the timeline before it runs, so its callback can schedule more work
        // even if the vector then reallocates.
        std::pop_heap(timeline.begin(), timeline.end(), Later{});
        std::unique_ptr<TimelineEntry> e = std::move(timeline.back());
        timeline.pop_back();
        // Set aside until the loop ends: a call that schedules itself again with delay 0 is due at
        // once and would keep this loop running for ever.
        if (e->seq >= phaseSeq) {
            deferred.push_back(std::move(e));
            continue;
        }
        if (e->cancelled) continue;
        if (e->sequence) {
            if (!e->sequence->stopped) ResumeSequence(e->sequence.get());
        } else if (*e->alive) {
            Log("invoke", std::string(e->owner->TypeName()) + "." + e->name);
            e->fn();
        }
    }
    for (auto& e : deferred) {
        timeline.push_back(std::move(e));
        std::push_heap(timeline.begin(), timeline.end(), Later{});
    }
}

void Engine::ResumeSequence(SequenceState* state) {
    // Held for the whole call, because the sequence may stop itself and its owner's list may drop
    // the last other reference.
    std::shared_ptr<SequenceState> keep = state->shared_from_this();
    Engine* outer = current;
    current = this;
    state->running = true;
    state->current.resume();
    state->running = false;
    current = outer;
    const bool done = state->top.done();
    // Neither finished nor stopped means it is suspended and stays on its owner's list.
    if (!done && !state->stopped) return;
    // The owner is touched only if the sequence was not stopped, since a stopped one may belong to
    // a component that no longer exists.
    if (done && !state->stopped) {
        Log("seq-end", std::string(state->owner->TypeName()) + "." + state->name);
        auto& list = state->owner->sequences;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    state->stopped = true;
    state->DestroyFrames();
}

// ---------------------------------------------------------------- scenes

Node* Engine::AddRoot(std::unique_ptr<Node> root) {
    Node* r = root.get();
    roots.push_back(std::move(root));
    // Attached before it is activated, so hooks run by the activation can reach the engine through
    // the node.
    r->Attach(this);
    updateListDirty = true;
    r->RefreshActive(true);
    return r;
}

Node* Engine::CreateNode(const std::string& name) {
    return AddRoot(std::make_unique<Node>(name));
}

void Engine::DontDestroyOnLoad(Node* node) {
    // The mark goes on the root, because UnloadScene keeps or drops whole trees; asking for a
    // child therefore keeps everything around it as well.
    node->Root()->persistent = true;
}

void Engine::Destroy(Node* node) {
    if (!node || node->destroyed) return;
    // Outside a frame and a load no phase is walking the nodes, so the node can go at once;
    // otherwise it is queued, once, for FlushDestroyed.
    if (!inFrame && !loading) {
        DestroyImmediate(node);
        return;
    }
    if (std::find(pendingDestroy.begin(), pendingDestroy.end(), node) == pendingDestroy.end())
        pendingDestroy.push_back(node);
}

void Engine::DestroyImmediate(Node* node) {
    DestroyNodes({node});
}

void Engine::DestroyNodes(const std::vector<Node*>& nodes) {
    // Every hook runs while all of the nodes still exist (a node's OnDisable may look at another
    // node of the same batch); only then are they freed.
    for (Node* n : nodes)
        if (n && !n->destroyed) n->DestroyTree();
    // Each list of siblings is swept once, so that freeing many nodes stays linear. A node whose
    // parent's children are being walked is only marked: it is freed when the walk ends.
    std::unordered_set<const Node*> going;
    std::unordered_set<std::vector<std::unique_ptr<Node>>*> lists;
    for (Node* node : nodes) {
        if (!node) continue;
        if (node->parent && node->parent->Walking()) {
            node->leaving = node->parent->leavers = true;
            continue;
        }
        going.insert(node);
        lists.insert(node->parent ? &node->parent->children : &roots);
    }
    // Erasing the owning pointer frees the node together with its subtree.
    for (auto* siblings : lists)
        std::erase_if(*siblings,
                      [&](const std::unique_ptr<Node>& n) { return going.count(n.get()); });
    updateListDirty = true;
}

void Engine::FlushDestroyed() {
    while (!pendingDestroy.empty()) {
        std::vector<Node*> batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        // A node whose ancestor is also destroyed goes with it.
        std::vector<Node*> tops;
        // With a parent and its child in one batch, only the parent is passed on. Freeing the
        // parent also frees the list the child stands in, which DestroyNodes would otherwise still
        // try to sweep.
        for (Node* n : batch) {
            bool underOther = false;
            for (Node* p = n->parent; p && !underOther; p = p->parent)
                underOther = std::find(batch.begin(), batch.end(), p) != batch.end();
            if (!underOther) tops.push_back(n);
        }
        DestroyNodes(tops);
    }
}

void Engine::OnNodeDestroyed(Node* node) {
    // Tweens and the event system refer to nodes by pointer, so they must let go before the node
    // is freed.
    tweens->KillTarget(node);
    if (eventSystem) eventSystem->Forget(node);
}

void Engine::UnloadScene() {
    worldTap.ReleaseAll();
    // Collected first, because DestroyNodes erases from the roots and must not do so while they
    // are being walked.
    std::vector<Node*> doomed;
    for (auto& r : roots)
        if (!r->persistent) doomed.push_back(r.get());
    DestroyNodes(doomed);
}

void Engine::LoadScene(const std::string& name) {
    if (inFrame) {
        // A second request in the same frame replaces the first, so only the last scene named is
        // loaded.
        pendingScene = name;
        return;
    }
    std::string error;
    if (!LoadSceneNow(name, &error)) std::fprintf(stderr, "%s\n", error.c_str());
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
    SceneLoader loader;
    std::vector<std::unique_ptr<Node>> built;
    const std::string file = sceneFolder + "/" + name + ".json";
    // The new scene is built completely before the old one is unloaded, so a file that fails to
    // load leaves the running scene as it was.
    if (!loader.LoadFile(file, built)) {
        if (error) *error = loader.ErrorText();
        return false;
    }
    Engine* outer = current;
    current = this;
    // While this is set, Destroy queues nodes, so a hook calling it can't shrink the roots during
    // the activation loop below.
    loading = true;
    UnloadScene();
    activeScene = name;
    Log("scene", name);
    for (auto& r : built) {
        roots.push_back(std::move(r));
        roots.back()->Attach(this);
    }
    updateListDirty = true;
    // Activation after every root is attached, so Awake sees the whole scene.
    for (size_t i = 0; i < roots.size(); ++i)
        if (!roots[i]->persistent) roots[i]->RefreshActive(true);
    loading = false;
    if (!inFrame) FlushDestroyed();
    current = outer;
    return true;
}

namespace {
// The first node of that name, depth first through the roots in order.
Node* FindByName(const std::vector<std::unique_ptr<Node>>& roots, const std::string& name,
                 bool activeOnly) {
    std::vector<Node*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // The subtree is skipped along with the node, so an active search never returns a node
        // under an inactive parent.
        if (activeOnly && !n->ActiveInHierarchy()) continue;
        if (n->name == name) return n;
        for (size_t i = n->ChildCount(); i-- > 0;) stack.push_back(n->ChildAt(i));
    }
    return nullptr;
}
}  // namespace

Node* Engine::Find(const std::string& name) const {
    return FindByName(roots, name, true);
}

Node* Engine::FindAny(const std::string& name) const {
    return FindByName(roots, name, false);
}

Node* Engine::FindPath(const std::string& path) const {
    return FindRootPath(roots, path);
}

// ---------------------------------------------------------------- registries

namespace {
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

void Engine::RegisterCollider(Collider* c) {
    colliders.push_back(c);
}
void Engine::UnregisterCollider(Collider* c) {
    EraseValue(colliders, c);
}
void Engine::RegisterCamera(Camera* c) {
    cameras.push_back(c);
}
void Engine::UnregisterCamera(Camera* c) {
    EraseValue(cameras, c);
}
void Engine::RegisterCanvas(Canvas* c) {
    canvases.push_back(c);
}
void Engine::UnregisterCanvas(Canvas* c) {
    EraseValue(canvases, c);
}

std::vector<Camera*> Engine::ShownCameras() const {
    std::vector<Camera*> shown;
    for (Camera* c : cameras)
        if (c->IsLive()) shown.push_back(c);
    // A stable sort keeps cameras of equal depth in the order they were registered, so the result
    // doesn't vary between calls.
    std::stable_sort(shown.begin(), shown.end(),
                     [](Camera* a, Camera* b) { return a->depth > b->depth; });
    return shown;
}

}  // namespace host
