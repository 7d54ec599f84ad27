#pragma once
#include <span>
#include <string_view>

#include "core/Game.h"
#include "host/Component.h"
#include "host/Node.h"

class SwitchObject;

// One row of a close-up tier's rule table: the tapped node's name, the condition (none: always)
// and the effects, side by side. Tier is the controller class whose SearchRoom uses the table.
//
// The rows of one node name are checked in table order; the first row whose condition holds runs
// and ends the search. A row marked Check::OnItsOwn is checked on its own: when it runs, the rows
// after it are still checked (the water's "each on its own" checks).
enum class Check { First, OnItsOwn };

template <class Tier>
struct TapRule {
    std::string_view node;
    bool (*when)(Tier&);
    void (*then)(Tier&);
    Check check = Check::First;
};

// Runs the rows of the table that answer to the node tier.selectedNode.
template <class Tier>
void ApplyTapRules(std::span<const TapRule<Tier>> table, Tier& tier) {
    if (!tier.selectedNode) return;
    const std::string_view name = tier.selectedNode->name;
    for (const TapRule<Tier>& rule : table) {
        if (rule.node != name || (rule.when && !rule.when(tier))) continue;
        rule.then(tier);
        if (rule.check == Check::First) return;
    }
}

// --- Shorthands shared by the rule tables of every tier (and the game-wide ones of core/Game.h) --

// One of the shared item list's node fields (null without a list).
host::Node* ListNode(host::Node* ItemListCameraController::*field);
// Moves the item list's node field with all its children to the layer.
void ToLayer(host::Node* ItemListCameraController::*field, int layer);
// Turns the tapped node's SwitchObject to its other look (AtoB or BtoA); nothing without one.
void SwitchLook(host::Node* tapped, void (SwitchObject::*look)());
// The take-item step (Item() of the second and third tiers): "SE/GetItem", the tapped node and
// its children to the no-tap layer, refresh of the item list, save.
void TakeItemStep(host::Node* tapped);
// Take (flags): sets both flags, then the take-item step on the tapped node.
void Take(bool& itemFlag, bool& doneFlag, host::Node* tapped);
// A use of the first tier ending with an effect: plays it (1, 1), refreshes, saves.
void UseEnding(const char* path);
// Opens the second-tier close-up on the tapped node's child named child (its SubCamera2's Zoom).
void OpensTier2(host::Node* tapped, const char* child);
// Opens tier 3 on X: Zoom of the SubCamera3 on the tapped node's child named X.
void OpensTier3(host::Node* tapped, const char* child);
// The water taps: the towel held dry in slot 2 soaks up water, the empty bucket held in slot 3
// fills; each sets its flags, plays "SE/GetItem", refreshes, saves and shows the changed item.
bool DryTowelInHand();
void WetTowel();
bool EmptyBucketInHand();
void FillBucket();
// The barrel strike for barrel n (the item list's Barrels[n], the record's Barrels[n]).
void StrikeBarrel(int n);
// The item close-up on slot n with the item's name, after a change of what the slot holds.
void ShowItem(int n);
// Selects slot n alone (the four others deselected), as for a freshly assembled item.
void SelectSlotAlone(int n);
// Starts the timed sequence Name of the component C on the node (nothing without one).
template <class C>
void StartSequenceOn(host::Node* node, const char* name, host::Sequence (C::*sequence)()) {
    if (C* c = node ? node->Get<C>() : nullptr) c->StartSequence(name, (c->*sequence)());
}
// Lock back for the component C on the node, then its timed sequence Name, which unlocks back
// for itself at its end (nothing without the component).
template <class C>
void StartHeldSequenceOn(host::Node* node, const char* name, host::Sequence (C::*sequence)()) {
    if (C* c = node ? node->Get<C>() : nullptr) {
        LockBack(c);
        c->StartSequence(name, (c->*sequence)());
    }
}
