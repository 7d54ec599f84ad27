#pragma once
#include <cstddef>
#include <vector>

#include "core/Game.h"
#include "host/Math.h"
#include "host/Sequence.h"

namespace host {
class Component;
class Node;
}  // namespace host

// Small steps that the scripted mechanisms share.

// Switches from one camera node to another: hides the first, then shows the second.
void SwitchView(host::Node* from, host::Node* to);
// The same between two entries of a camera array (absent entries are skipped).
void SwitchView(const std::vector<host::Node*>& views, std::size_t from, std::size_t to);
// Enables or disables a collider, light or other component; an absent one is skipped.
void SetComponentEnabled(host::Component* component, bool enabled);

// The open pose (local Euler angles) of the metal doors behind a latch or a padlock.
inline const host::Vec3 kMetalDoorOpen{0, -120, 0};
// A metal door swinging open once its lock is undone: the wide view (views[1] in place of
// views[0]), "SE/PButton" (pitch 1.3) and the blocking collider on; 1 s later the door turns to
// kMetalDoorOpen over 1.5 s to "SE/Metal door open 2"; then the block goes off (the caller gives
// the back button back for itself).
host::Sequence SwingMetalDoorOpen(std::vector<host::Node*> views, host::Component* block,
                                  host::Node* door);
