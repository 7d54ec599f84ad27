#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/Node.h"

// Position of the picture named `name` in a cyclic sequence of pictures; none when the name is
// not in it. nameOf gives the name of an entry.
template <class Entry, class NameOf>
std::optional<std::size_t> FindInSequence(std::span<const Entry> sequence, const std::string& name,
                                          NameOf nameOf) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < sequence.size(); ++i)
        if (nameOf(sequence[i]) == name) return i;
    return std::nullopt;
}

// The page counter of a viewer: "2/4" for the second of four pictures.
inline std::string PageLabel(std::size_t index, std::size_t count) {
    return std::to_string(index + 1) + "/" + std::to_string(count);
}

// The menu's hint or answer button: the viewer in place of the menu when the step is unlocked,
// else the ad dialog that offers the unlock.
inline void OpenViewerOrAdDialog(bool unlocked, host::Node* menu, host::Node* viewer,
                                 host::Node* adDialog) {
    if (unlocked) {
        if (menu) menu->SetActive(false);
        if (viewer) viewer->SetActive(true);
    } else if (adDialog) {
        adDialog->SetActive(true);
    }
}
