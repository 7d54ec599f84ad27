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
// The current UI selection of the event system, or null.
host::Node* CurrentSelection(const host::EventSystem* eventsystem);
// The tap ray cast: the ray from `camera` through the pointer position (kept in `ray`), cast up to
// 10000 against the tap layers (mask 257). The node hit, or null.
host::Node* CastTapRay(const host::Camera* camera, host::Ray& ray, host::RaycastHit& hit);
