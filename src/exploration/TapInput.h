#pragma once
#include "host/Physics.h"

namespace host {
class Camera;
class EventSystem;
}  // namespace host

// The input steps that the main view and every close-up tier share.

// A release of the primary pointer in this frame that the view `view` handles: the view is shown
// and the overlay canvas is hidden.
bool ReleaseFor(const host::Node* view, const host::Node* canvas);
// This frame's release is a tap into the world: the engine's focus rule found no UI element under
// the pointer at its press and at its release.
bool WorldTapReleased();
// The current UI selection of the event system, or null.
host::Node* CurrentSelection(const host::EventSystem* eventsystem);
// The tap ray cast: the engine's world ray from `camera` through the pointer position (kept in
// `ray`), as far as the camera sees, against the tap layers it draws. The node hit, or null.
host::Node* CastTapRay(const host::Camera* camera, host::Ray& ray, host::RaycastHit& hit);
