#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A picture of a viewer, named through one of the viewer's picture fields: a list field with the
// index of the entry, or a single field.
template <class Owner>
struct PictureRef {
    std::vector<std::string> Owner::*list = nullptr;
    std::string Owner::*single = nullptr;
    std::size_t index = 0;

    // The picture's name as the scene set it; empty when the list is shorter.
    const std::string& Name(const Owner& owner) const {
        static const std::string none;
        if (single) return owner.*single;
        const std::vector<std::string>& pictures = owner.*list;
        return index < pictures.size() ? pictures[index] : none;
    }
};

template <class Owner>
constexpr PictureRef<Owner> Pic(std::vector<std::string> Owner::*list, std::size_t index) {
    return PictureRef<Owner>{list, nullptr, index};
}

template <class Owner>
constexpr PictureRef<Owner> Pic(std::string Owner::*single) {
    return PictureRef<Owner>{nullptr, single, 0};
}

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

// The position after i in a cycle of n entries.
inline std::size_t NextInCycle(std::size_t i, std::size_t n) {
    return (i + 1) % n;
}
