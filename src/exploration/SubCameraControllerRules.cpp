// The first-tier rule table: every tap in a close-up opened straight from the main view.
// One row per rule: tapped node, condition, effects in the order they run.

#include "core/SaveData.h"
#include "exploration/SubCameraController.h"
#include "host/Layers.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/DoorOpen.h"
#include "mechanisms/Raft.h"
#include "shell/AwakeScript.h"

namespace {
using Rule = TapRule<SubCameraController>;
using Tier = SubCameraController;

// DoorOpen is looked up on AwakeScript's own node. Back is locked before the sequence starts, and
// nothing happens if either component is absent.
void StartDoor1() {
    if (AwakeScript::instance)
        StartHeldSequenceOn(AwakeScript::instance->GetNode(), "Door1", &DoorOpen::Door1);
}

// Order counts only among rows with the same name. The GetWater1 rows need slots 2, 3 and 1 in
// turn, so with only slot 2 selected just the towel row can run.
const Rule kRules[] = {
    {"Door1Lock", [](Tier&) { return S().item_WornKey && SlotSelected(0); },
     [](Tier&) {
         S().item_WornKey = false;
         DeselectSlot(0);
         S().C_Door1 = true;
         // UseEnding saves, so the key and door flags must be changed before it.
         UseEnding("SE/turning_a_lock2");
         StartDoor1();
     }},
    {"GetWater1", [](Tier&) { return DryTowelInHand(); }, [](Tier&) { WetTowel(); },
     Check::OnItsOwn},
    {"GetWater1", [](Tier&) { return EmptyBucketInHand(); }, [](Tier&) { FillBucket(); },
     Check::OnItsOwn},
    {"GetWater1", [](Tier&) { return S().item_Raft && SlotSelected(1); },
     [](Tier&) {
         S().item_Raft = false;
         DeselectSlot(1);
         // The tap layer puts the node within reach of the tap ray.
         ToLayer(&ItemListCameraController::PutRaft, host::kTapLayer);
         S().C_PutRaft = true;
         UseEnding("SE/WaterSurfacing");
     },
     Check::OnItsOwn},
    {"R5", [](Tier&) { return S().C_R0DL; }, [](Tier& t) { OpensTier2(t.selectedNode, "Camera"); }},
    {"PutRaft", nullptr,
     [](Tier& t) {
         if (Raft* raft = t.selectedNode->Get<Raft>()) raft->Go();
     }},
};
}  // namespace

// The span refers to the static kRules array, so it stays valid after the call.
std::span<const TapRule<SubCameraController>> SubCameraController::Rules() {
    return kRules;
}
