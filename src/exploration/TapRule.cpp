/*
 * Carries out the effects that the tiers' rule rows name. The helpers work on two shared objects,
 * the SaveData record and the item list controller, and check that the list exists before touching
 * its fields. Taking or using an item changes its flags first and then ends in a step that
 * refreshes the list and saves, so the saved record holds the new state.
 */
#include "exploration/TapRule.h"

#include "core/SaveData.h"
#include "exploration/SubCamera2.h"
#include "exploration/SubCamera3.h"
#include "host/Engine.h"
#include "host/Layers.h"
#include "host/SoundManager.h"
#include "host/UI.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/MechanismSteps.h"
#include "mechanisms/SwitchObject.h"
#include "shell/AwakeScript.h"

namespace {
// Tier needs a Zoom method. A null tapped node, a null child or a child without the component
// leaves the view as it is.
template <class Tier>
void ZoomChild(host::Node* tapped, const char* child) {
    host::Node* camera = tapped ? tapped->Child(child) : nullptr;
    if (Tier* tier = camera ? camera->Get<Tier>() : nullptr) tier->Zoom();
}
}  // namespace

SaveData& S() {
    return SaveData::Instance();
}
void Save() {
    S().Save();
}

ItemListCameraController* List() {
    return ItemListCameraController::instance;
}
host::Node* ListNode(host::Node* ItemListCameraController::*field) {
    return List() ? List()->*field : nullptr;
}

void ToLayer(host::Node* node, int layer) {
    host::SetLayerRecursively(node, layer);
}
void ToLayer(host::Node* ItemListCameraController::*field, int layer) {
    ToLayer(ListNode(field), layer);
}

// The tapped node must not be null here; only the component is checked.
void SwitchLook(host::Node* tapped, void (SwitchObject::*look)()) {
    if (SwitchObject* s = tapped->Get<SwitchObject>()) (s->*look)();
}

// The index is not checked, so n must lie within 0 to kSlotCount - 1.
bool SlotSelected(int n) {
    return List() && List()->itemListBtn[n];
}

void DeselectSlot(int n) {
    if (List()) List()->itemListBtn[n] = false;
}

void ReleaseSlot(int n) {
    DeselectSlot(n);
    RefreshItems();
    SaveData::Instance().Save();
}

void Sound(const char* path, float v, float p) {
    host::Engine::Current().Sound().PlaySE(path, v, 0, p, false, false);
}

void TakeItemStep(host::Node* tapped) {
    Sound("SE/GetItem", 1, 1);
    host::SetLayerRecursively(tapped, host::kNoTapLayer);
    RefreshItems();
    SaveData::Instance().Save();
}

void Take(bool& itemFlag, bool& doneFlag, host::Node* tapped) {
    itemFlag = true;
    doneFlag = true;
    TakeItemStep(tapped);
}

void UseEnding(const char* path) {
    Sound(path, 1, 1);
    RefreshItems();
    SaveData::Instance().Save();
}

void OpensTier2(host::Node* tapped, const char* child) {
    ZoomChild<SubCamera2>(tapped, child);
}
void OpensTier3(host::Node* tapped, const char* child) {
    ZoomChild<SubCamera3>(tapped, child);
}

bool DryTowelInHand() {
    return S().item_Towel && SlotSelected(2) && !S().item_Towel_Water;
}
void WetTowel() {
    S().item_Towel_Water = true;
    S().C_Towel_Water = true;
    // Both flags are set before this call saves them. DryTowelInHand is false from then on, so
    // another tap cannot soak the towel again.
    UseEnding("SE/GetItem");
    ShowItem(2);
}

bool EmptyBucketInHand() {
    return S().item_Bucket && SlotSelected(3) && !S().item_Bucket_Water;
}
void FillBucket() {
    S().item_Bucket_Water = true;
    S().C_Bucket_Water = true;
    UseEnding("SE/GetItem");
    ShowItem(3);
}

void StrikeBarrel(int n) {
    if (!SaveData::Instance().item_PAxe || !SlotSelected(1)) return;
    Sound("SE/Large Metal Sword Hits Metal Shield", 1, 1.5f);
    Sound("SE/Gas Sloshing in Plastic Can Cut", 0.5f, 0.8f);
    // With too few barrels in the list only the layer change is skipped; the flag is still set and
    // saved.
    if (List() && n < static_cast<int>(List()->Barrels.size())) {
        host::Node* barrel = List()->Barrels[n];
        host::SetLayerRecursively(barrel, host::kDefaultLayer);
        // Must follow the recursive call, which would otherwise put the barrel itself back on the
        // default layer.
        if (barrel) barrel->layer = host::kNoTapLayer;
    }
    SaveData::Instance().Barrels[n] = true;
    SaveData::Instance().Save();
}

void ShowItem(int n) {
    if (!List()) return;
    List()->ItemZoom(n);
    List()->Description(n);
}

void SelectSlotAlone(int n) {
    if (!List()) return;
    // For n = 2 this sets slot 2 to true and the others to false.
    for (int k = 0; k < ItemListCameraController::kSlotCount; ++k) List()->itemListBtn[k] = k == n;
}
