/*
 * Runs nested coroutines as timed sequences. Awaiting a child links it to its parent and jumps
 * into it, and its end jumps back. A wait stores the suspended coroutine in the shared
 * SequenceState and has the engine schedule it.
 */
#include "host/Sequence.h"

#include <exception>

#include "host/Engine.h"
#include "host/SequenceState.h"

namespace host {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto c = h.promise().continuation) return c;
    // A top-level sequence has no continuation, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle parent) noexcept {
    // Waits inside the child read this pointer, so it must be set before the child runs.
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    return child;
}

void Wait::await_suspend(Sequence::Handle h) const {
    SequenceState* s = h.promise().state;
    s->current = h;
    Engine& e = Engine::Current();
    e.ScheduleSequence(s, e.Time() + seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    SequenceState* s = h.promise().state;
    s->current = h;
    Engine& e = Engine::Current();
    // With frames of 0.02, a wait begun at 1.00 is due at 1.01, so the frame at 1.02 resumes it.
    e.ScheduleSequence(s, e.Time() + e.FrameTime() * 0.5);
}

SequenceState::~SequenceState() {
    DestroyFrames();
}

void SequenceState::DestroyFrames() {
    if (top && !running) {
        top.destroy();  // destroys awaited child sequences with it
        top = {};
        current = {};
    }
}

}  // namespace host
