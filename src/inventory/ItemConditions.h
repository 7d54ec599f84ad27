#pragma once
#include <cstddef>

#include "core/SaveData.h"
#include "host/Node.h"

class ItemListCameraController;

// The building blocks of the item list's rule tables (display, restoration and names). Each
// is a plain function of the progress record and the item list, so that a table row names its
// condition in one short expression next to its effects.
namespace item_rules {

using Condition = bool (*)(const SaveData&, const ItemListCameraController&);
using Flag = bool SaveData::*;

template <Flag... F>
int CountHeld(const SaveData& s) {
    return (int(s.*F) + ...);
}

// F is set.
template <Flag F>
bool Has(const SaveData& s, const ItemListCameraController&) {
    return s.*F;
}

// F is set and G is not.
template <Flag F, Flag G>
bool Without(const SaveData& s, const ItemListCameraController&) {
    return s.*F && !(s.*G);
}

// F and G are both set.
template <Flag F, Flag G>
bool Both(const SaveData& s, const ItemListCameraController&) {
    return s.*F && s.*G;
}

// At least one of the flags is set.
template <Flag... F>
bool Any(const SaveData& s, const ItemListCameraController&) {
    return CountHeld<F...>(s) > 0;
}

// Exactly n of the flags are set.
template <int n, Flag... F>
bool Exactly(const SaveData& s, const ItemListCameraController&) {
    return CountHeld<F...>(s) == n;
}

// At least n of the flags are set.
template <int n, Flag... F>
bool AtLeast(const SaveData& s, const ItemListCameraController&) {
    return CountHeld<F...>(s) >= n;
}

// Entry i of the record's barrel array is set (that barrel has been struck).
template <std::size_t i>
bool BarrelStruck(const SaveData& s, const ItemListCameraController&) {
    return s.Barrels[i];
}

// Entry i of the record's ladder array is set (that ladder part has been put in place).
template <std::size_t i>
bool LadderSet(const SaveData& s, const ItemListCameraController&) {
    return s.C_SetLadder[i];
}

// Whether a display node is shown (its own active flag); an absent node is not.
inline bool IsShown(const host::Node* node) {
    return node && node->ActiveSelf();
}

}  // namespace item_rules
