/*
 * Sorts SDL events into pointer changes, back presses and button presses, which go into the
 * pointer queue, and into window requests, which go into Actions. Handle is the entry point and
 * passes keys on to Key. Mouse and touch positions are converted to drawable pixels with y
 * pointing up before they are queued. The queue reaches the engine when it is fed, which the
 * scripted calls do themselves.
 */
#include "desktop/DesktopInput.h"

namespace {

// Keys that press a UI button, one row per key.
struct Shortcut {
    SDL_Scancode key;
    const char* button;
};
constexpr Shortcut kShortcuts[] = {
    {SDL_SCANCODE_LEFT, "LeftButton"},      {SDL_SCANCODE_RIGHT, "RightButton"},
    {SDL_SCANCODE_BACKSPACE, "BackButton"}, {SDL_SCANCODE_1, "ItemListBtn (0)"},
    {SDL_SCANCODE_2, "ItemListBtn (1)"},    {SDL_SCANCODE_3, "ItemListBtn (2)"},
    {SDL_SCANCODE_4, "ItemListBtn (3)"},    {SDL_SCANCODE_5, "ItemListBtn (4)"},
    {SDL_SCANCODE_KP_1, "ItemListBtn (0)"}, {SDL_SCANCODE_KP_2, "ItemListBtn (1)"},
    {SDL_SCANCODE_KP_3, "ItemListBtn (2)"}, {SDL_SCANCODE_KP_4, "ItemListBtn (3)"},
    {SDL_SCANCODE_KP_5, "ItemListBtn (4)"},
};

}  // namespace

// Window points and drawable pixels differ on high-density screens. The half aims at the middle of
// the point: with a 540 x 960 window and a 1080 x 1920 drawable, (0, 0) becomes (1, 1919).
host::Vec2 DesktopInput::FromWindow(SDL_Window* window, int x, int y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    const float sx = static_cast<float>(dw) / ww, sy = static_cast<float>(dh) / wh;
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(dh) - (y + 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window, so the drawable size is enough: y 0.25 on
// 960 pixels becomes 720.
host::Vec2 DesktopInput::FromTouch(SDL_Window* window, float x, float y) const {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return {x * static_cast<float>(dw), (1 - y) * static_cast<float>(dh)};
}

void DesktopInput::ScriptPointer(host::Vec2 pixels, bool down, host::Input& input) {
    pointer.Pointer(down ? Kind::Down : Kind::Up, pixels);
    pointer.Feed(input);
}

void DesktopInput::ScriptBackKey(host::Input& input) {
    pointer.Back();
    pointer.Feed(input);
}

void DesktopInput::Key(const SDL_KeyboardEvent& key, Actions& actions) {
    const SDL_Scancode code = key.keysym.scancode;
    // Stands before the filter below, because the release must be seen to end the highlight.
    if (code == SDL_SCANCODE_H) highlight = key.type == SDL_KEYDOWN;
    // Auto-repeat is dropped, so a held key acts once.
    if (key.type != SDL_KEYDOWN || key.repeat) return;
    if (code == SDL_SCANCODE_F11) actions.toggleFullscreen = true;
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) pointer.Back();
    for (const Shortcut& s : kShortcuts)
        if (s.key == code) pointer.PressByName(s.button);
}

void DesktopInput::Handle(const SDL_Event& e, SDL_Window* window, Actions& actions) {
    switch (e.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.key, actions);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends mouse events made from touches; without this test a tap would be
            // queued twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer.Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                            FromWindow(window, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointer.Pointer(Kind::Move, FromWindow(window, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // Further fingers are ignored until the tracked one lifts.
            if (fingerDown) break;
            fingerDown = true;
            finger = e.tfinger.fingerId;
            pointer.Pointer(Kind::Down, FromTouch(window, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!fingerDown || e.tfinger.fingerId != finger) break;
            if (e.type == SDL_FINGERUP) fingerDown = false;
            pointer.Pointer(e.type == SDL_FINGERUP ? Kind::Up : Kind::Move,
                            FromTouch(window, e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}
