#pragma once
#include <deque>
#include <string>

#include "host/Math.h"

namespace host {
class Engine;
class Input;
}  // namespace host
class DesktopAds;

// The pointer and back key of a frontend on their way to the engine, in screen pixels with the
// origin at the lower-left corner. A press and its release reach the engine in two frames,
// however quickly they came, so no click is lost. A shown simulated ad takes the pointer (only
// its close button answers) and the back key (it closes the ad once it can be closed).
class PointerQueue {
  public:
    enum class Kind { Down, Up, Move };

    PointerQueue(host::Engine& engine, DesktopAds& ads) : engine(engine), ads(ads) {}
    void Pointer(Kind kind, host::Vec2 pixels);
    void Back();
    // Presses the UI element by name at its centre (false when it is not shown).
    bool PressByName(const std::string& name);
    // Before each engine frame: hands over the next pointer change and any back key.
    void Feed(host::Input& input);

  private:
    enum class Queued { Down, Up, Move, Back };
    struct Event {
        Queued kind;
        host::Vec2 position;
    };

    host::Engine& engine;
    DesktopAds& ads;
    std::deque<Event> queue;
};
