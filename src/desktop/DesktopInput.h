#pragma once
#include <SDL.h>

#include <deque>
#include <string>

#include "host/Math.h"

namespace host {
class Engine;
class Input;
}  // namespace host
class DesktopAds;

// Turns SDL events into the engine's input: the left mouse button and the first finger are the
// pointer (SDL's top-left window points become the engine's lower-left screen pixels), Escape
// and the Android back key are the back key, and the shortcuts press UI buttons by name through
// the same pointer path a click takes. A press and its release reach the engine in two frames,
// however quickly they came, so no click is lost.
class DesktopInput {
  public:
    // What the window wants done besides feeding the engine.
    struct Actions {
        bool quit = false;
        bool toggleFullscreen = false;
    };

    DesktopInput(host::Engine& engine, DesktopAds& ads) : engine(engine), ads(ads) {}
    // Handles one event of the window.
    void Handle(const SDL_Event& event, SDL_Window* window, Actions& actions);
    // Before each engine frame: hands over the next pointer change and any back key.
    void Feed(host::Input& input);
    // H is held: the renderer outlines the tappable objects.
    bool Highlighting() const { return highlight; }
    // Presses the UI element by name at its centre (false when it is not shown).
    bool PressByName(const std::string& name);
    // A scripted pointer change or back key, taking the path of a real one, then handed over.
    void ScriptPointer(host::Vec2 pixels, bool down);
    void ScriptBackKey();

  private:
    enum class Kind { Down, Up, Move, Back };
    struct Event {
        Kind kind;
        host::Vec2 position;
    };
    void Key(const SDL_KeyboardEvent& key, Actions& actions);
    // The back key: a shown ad takes it (closing once its countdown is over); else the engine.
    void BackKey();
    void Pointer(Kind kind, host::Vec2 pixels);
    host::Vec2 FromWindow(SDL_Window* window, int x, int y) const;
    host::Vec2 FromTouch(SDL_Window* window, float x, float y) const;

    host::Engine& engine;
    DesktopAds& ads;
    std::deque<Event> queue;
    bool highlight = false;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};
