#pragma once
#include <memory>
#include <string>

#include "host/Coroutine.h"
#include "host/Sequence.h"

namespace host {

class Component;

// One running top-level sequence (with any sequences it awaits inside it).
struct SequenceState : std::enable_shared_from_this<SequenceState> {
    Component* owner = nullptr;
    std::string name;
    Sequence::Handle top;
    std::coroutine_handle<> current;  // the innermost suspended coroutine
    bool running = false;             // being resumed right now
    bool stopped = false;

    ~SequenceState();
    // Destroys the coroutine frames (not while running).
    void DestroyFrames();
};

}  // namespace host
