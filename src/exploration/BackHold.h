#pragma once

// The back button's holds. A rule, mechanism or lock whose animation must run to its end takes a
// hold for itself before it starts (lock back) and releases its own hold when it ends (unlock
// back). Holds are counted by owner: each owner holds at most once and releases only its own, so
// two animations that overlap give Back back only when both have ended.
//
// While any hold is held the world takes no tap (the engine drops every press and release into the
// world), so no tap opens or leaves a view while a close-up animates, and Back is not
// interactable. Back is interactable when a close-up is open (the main view is hidden) and no
// hold is held.
void LockBack(const void* owner);
void UnlockBack(const void* owner);
bool BackHeld();
// Sets the back button's interactable by that rule: after a view was opened or left.
void RefreshBack();
