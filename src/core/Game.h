#pragma once
// The game-wide shorthands every subsystem may use: the progress record, the shared back button,
// the shared item list, the fade and the interstitial ad, effects and the no-tap layer. Each is
// declared here once and defined by the subsystem that owns what it reaches (core, shell,
// inventory, exploration, ads), so no subsystem needs to include another one for these.

#include <string>
#include <string_view>

class InterstitialAdScript;
class ItemListCameraController;
class SaveData;
namespace host {
class Node;
}

// The progress record, and its Save().  (core)
SaveData& S();
void Save();

// A sound effect: the sound's name, its volume rate and its pitch.
struct SoundEffect {
    std::string_view path;
    float volume = 1;
    float pitch = 1;
};
// The effects that many places share.
inline constexpr SoundEffect kButtonClick{"SE/PButton", 1, 1.3f};  // a button; leaving a close-up
inline constexpr SoundEffect kCloseUpOpens{"SE/PButton", 0.5f, 0.5f};  // a close-up opening
inline constexpr SoundEffect kLockKey{"SE/PButton"};                   // a key or a part of a lock
inline constexpr SoundEffect kGetItem{"SE/GetItem"};                   // an item taken or changed

// Plays an effect once: the sound path with volume rate v and pitch p.  (core)
void Sound(std::string_view path, float v = 1, float p = 1);
void Sound(const SoundEffect& effect);

// Moves the node and all its children to the layer.  (core)
void ToLayer(host::Node* node, int layer);
// Puts the node out of play: it and all its children to the no-tap layer, where taps pass
// through them. The one way the game takes a thing out of play.  (core)
void PutOutOfPlay(host::Node* node);

// The back button's holds.  (shell)
// A rule, mechanism or lock whose animation must run to its end takes a hold for itself before it
// starts (lock back) and releases its own hold when it ends (unlock back). Holds are counted by
// owner: each owner holds at most once and releases only its own, so two animations that overlap
// give Back back only when both have ended. While any hold is held the world takes no tap (the
// engine drops every press and release into the world), so no tap opens or leaves a view while a
// close-up animates, and Back is not interactable. Back is interactable when a close-up is open
// (the main view is hidden) and no hold is held.
void LockBack(const void* owner);
void UnlockBack(const void* owner);
bool BackHeld();
// Sets the back button's interactable by that rule: after a view was opened or left.
void RefreshBack();

// FadeOut / FadeIn of the shared fade panel, when there is one.  (shell)
void FadeOutScreen();
void FadeInScreen();
// Makes the shared fade panel see-through at once (an ad covers the screen instead).  (shell)
void ClearFadePanel();

// The shared item list (null when there is none) and its selection.  (inventory)
ItemListCameraController* List();
// Refreshes the shared item list, when there is one.
void RefreshItems();
// Slot n selected: element n of the item list's itemListBtn.
bool SlotSelected(int n);
// Deselects slot n (nothing else).
void DeselectSlot(int n);
// Release slot n: deselects it, refreshes the item list and saves.
void ReleaseSlot(int n);
// The item selection as "0,1,0,0,0"; empty while there is no item list.
std::string SelectionFlags();

// Zoom of the close-up controller (SubCamera2 or SubCamera3) on the node; nothing without one.
// (exploration)
void ZoomCloseUp(host::Node* camera);

// The interstitial ad: the way home asks for one (iAd), the next fade-in of the title shows it
// through the scene's "Interstitial Ad" node, which is returned (null without one).  (ads)
void RequestInterstitialAd();
bool InterstitialAdRequested();
InterstitialAdScript* ShowInterstitialAd();
