#pragma once
#include <cstddef>
#include <vector>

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
// Moves the node and all its children to the no-tap layer.
void NoTap(host::Node* node);
// Refreshes the shared item list, when there is one.
void RefreshItems();
// FadeOut / FadeIn of the shared fade panel, when there is one.
void FadeOutScreen();
void FadeInScreen();
