#pragma once
#include <emscripten/html5.h>

#include "desktop/PointerQueue.h"

// The page's mouse, touch and keys on their way to the engine. The left mouse button and the
// first finger are the pointer (CSS points from the canvas's top-left corner become the engine's
// lower-left screen pixels); Escape and the browser's back gesture are the back key.
class WebInput {
  public:
    explicit WebInput(PointerQueue& pointer) : pointer(pointer) {}
    // Listens to the canvas and the window.
    void Attach();
    void Back() { pointer.Back(); }

  private:
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    host::Vec2 FromCanvas(double x, double y) const;

    PointerQueue& pointer;
    bool fingerDown = false;
    long finger = 0;
};
