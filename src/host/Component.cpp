/*
 * Switches a component on and off and starts its sequences and delayed calls, leaving the clock to
 * the engine. The engine's timeline may hold the same work, so stopping it means setting flags
 * that the timeline checks before running an entry.
 */
#include "host/Component.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Node.h"
#include "host/SequenceState.h"

namespace host {

// Timeline entries can outlive the component, so both flags are set for RunTimeline to skip them
// before they touch a freed owner.
Component::~Component() {
    *aliveToken = false;
    for (auto& s : sequences) s->stopped = true;
}

void Component::Describe(Fields&) {}

Engine& Component::GetEngine() const {
    return *node->GetEngine();
}

void Component::SetEnabled(bool e) {
    if (enabled == e) return;
    enabled = e;
    if (!node || !node->ActiveInHierarchy()) return;
    if (node->GetEngine()) node->GetEngine()->MarkUpdateListDirty();
    if (e && !live) {
        // Set before the hook, so a SetEnabled(false) inside OnEnable finds the component live and
        // runs OnDisable.
        live = true;
        OnEnable();
    } else if (!e && live) {
        live = false;
        OnDisable();
    }
}

void Component::StartSequence(const std::string& name, Sequence sequence) {
    auto state = std::make_shared<SequenceState>();
    state->owner = this;
    state->name = name;
    state->top = sequence.Release();
    if (!state->top) return;
    state->top.promise().state = state.get();
    state->current = state->top;
    // Listed before the first resume, which runs at once and may already finish the sequence;
    // ResumeSequence then takes it off the list.
    sequences.push_back(state);
    Engine& e = GetEngine();
    e.Log("seq-start", std::string(TypeName()) + "." + name);
    e.ResumeSequence(state.get());
}

void Component::StopAllSequences() {
    auto stopping = std::move(sequences);
    sequences.clear();
    for (auto& s : stopping) {
        s->stopped = true;
        s->DestroyFrames();
    }
}

int Component::RunningSequences() const {
    return static_cast<int>(sequences.size());
}

void Component::Invoke(const std::string& name, double delay, std::function<void()> fn) {
    Engine& e = GetEngine();
    e.ScheduleInvoke(this, name, e.Time() + delay, std::move(fn), aliveToken);
}

void Component::CancelInvoke(const std::string& name) {
    GetEngine().CancelInvoke(this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return node && node->GetEngine() && node->GetEngine()->IsInvoking(this, name);
}

}  // namespace host
