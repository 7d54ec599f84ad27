#pragma once
#include <set>
#include <vector>

#include "host/Math.h"
#include "host/Physics.h"

namespace host {

class Camera;
class Engine;
class Input;

// The input-focus rule: a release of the pointer is a tap into the world only when no active UI
// element that receives pointer input (an image or panel with raycast on, interactable or not,
// on any canvas) lies under the pointer at the press and at the release. What covers the screen
// takes the tap: a dialog's dimmed background, the fade panel, a greyed-out button.
//
// While the world is held, no press or release reaches it at all.
//
// The engine latches it once per frame, before the UI and the world see the input; the presses
// on scene objects and the tap rays of the views both ask it, and both cast with Cast.
class WorldTap {
  public:
    // Engine: notes whether this frame's press and release are covered.
    void Latch(Engine& engine, const Input& input);
    // The pointer went down on the world in this frame.
    bool Pressed() const { return pressed; }
    // The pointer was released in this frame, and neither its press nor its release was covered.
    bool Released() const { return released; }

    // Holds: while any owner holds the world (an animation of the world is running), no press or
    // release reaches it. Each owner holds at most once and releases only its own hold; a scene
    // load releases them all.
    void Hold(const void* owner) { holds.insert(owner); }
    void Release(const void* owner) { holds.erase(owner); }
    bool Held() const { return !holds.empty(); }
    void ReleaseAll() { holds.clear(); }

    // The one world ray: from `camera` through the screen point (kept in `ray`), as far as the
    // camera sees, against the layers it draws except the no-tap layer. The node hit, or null.
    static Node* Cast(const Camera& camera, Vec2 point, Ray& ray, RaycastHit& hit);
    // The same ray against the given colliders only: the finger's survey narrows them to those
    // near the node it looks at, and casts exactly as a tap does.
    static Node* CastAmong(const std::vector<Collider*>& colliders, const Camera& camera,
                           Vec2 point, Ray& ray, RaycastHit& hit);

  private:
    bool pressed = false;
    bool released = false;
    bool pressCovered = true;  // a release with no press seen is not a world tap
    std::set<const void*> holds;
};

}  // namespace host
