#pragma once
#include <SDL.h>

#include <string>

#include "desktop/PointerQueue.h"

// Turns SDL events into the engine's input: the left mouse button and the first finger are the
// pointer (SDL's top-left window points become the engine's lower-left screen pixels), Escape
// and the Android back key are the back key, and the shortcuts press UI buttons by name through
// the same pointer path a click takes (the PointerQueue).
class DesktopInput {
  public:
    // What the window wants done besides feeding the engine.
    struct Actions {
        bool quit = false;
        bool toggleFullscreen = false;
    };

    DesktopInput(host::Engine& engine, DesktopAds& ads) : pointer(engine, ads) {}
    // Handles one event of the window.
    void Handle(const SDL_Event& event, SDL_Window* window, Actions& actions);
    // Before each engine frame: hands over the next pointer change and any back key.
    void Feed(host::Input& input) { pointer.Feed(input); }
    // H is held: the renderer outlines the tappable objects.
    bool Highlighting() const { return highlight; }
    // Presses the UI element by name at its centre (false when it is not shown).
    bool PressByName(const std::string& name) { return pointer.PressByName(name); }
    // A scripted pointer change or back key, taking the path of a real one, then handed over.
    void ScriptPointer(host::Vec2 pixels, bool down, host::Input& input);
    void ScriptBackKey(host::Input& input);

  private:
    using Kind = PointerQueue::Kind;
    void Key(const SDL_KeyboardEvent& key, Actions& actions);
    host::Vec2 FromWindow(SDL_Window* window, int x, int y) const;
    host::Vec2 FromTouch(SDL_Window* window, float x, float y) const;

    PointerQueue pointer;
    bool highlight = false;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};
