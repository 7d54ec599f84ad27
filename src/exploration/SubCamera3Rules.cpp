// The third-tier rule table and the delayed steps and sequences of the third tier: one row per
// rule (tapped node, condition, effects in the order they run), using the shorthands of
// TapRule.h.

#include "core/SaveData.h"
#include "exploration/SubCamera2.h"
#include "exploration/SubCamera3.h"
#include "host/Engine.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "host/Renderables.h"
#include "host/SoundManager.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/BulbSocket.h"
#include "mechanisms/DoorOpen.h"
#include "mechanisms/Lever.h"
#include "mechanisms/MechanismSteps.h"
#include "mechanisms/RedButton.h"
#include "mechanisms/SwitchObject.h"
#include "shell/AwakeScript.h"

namespace {
using Rule = TapRule<SubCamera3>;
using Tier = SubCamera3;
using host::Wait;

// One name for the stop and play calls in KnockOrEnter, which must address the same clip.
constexpr const char* kKnock = "SE/knock_metal_door4";

// Passes a null node through as null, so a ListNode result can be used as the parent without a
// check of its own.
host::Node* ChildOf(host::Node* node, const char* name) {
    return node ? node->Child(name) : nullptr;
}

// GoToHall switches the light on through this; SubCamera3::Back switches it off again when the
// hall camera closes.
void SetHallLight(bool on) {
    if (List()) SetComponentEnabled(List()->directionalLight, on);
}

void ScrewInBulb(Tier& t) {
    Sound("SE/Remove Screw Top Off Metal Flashlight Cut");
    S().item_LightBulb = false;
    S().C_SetLightBulb = true;
    ReleaseSlot(2);
    ToLayer(&ItemListCameraController::SetLightBulb, host::kDefaultLayer);
    // This is the parent of the close-up's own node, not of the tapped socket, which is still
    // needed for the sequence started next.
    PutOutOfPlay(t.N().Parent());
    StartHeldSequenceOn(t.selectedNode, "SetLightBulb", &BulbSocket::SetLightBulb);
}

void UnscrewButtonLid(Tier& t) {
    S().item_Driver = false;
    S().C_ButtonLid = true;
    ReleaseSlot(0);
    ToLayer(t.selectedNode, host::kDefaultLayer);
    host::Node* screw = ChildOf(ListNode(&ItemListCameraController::ButtonLid), "Plus");
    // Returns before LockBack: without a screw there is no tween, so nothing would call
    // ButtonLid() to unlock Back.
    if (!screw) return;
    LockBack(&t);
    // -720 degrees makes two whole turns in 2 seconds, at constant speed. An angle like this ends
    // at the same orientation as 0, hence the full-turn mode.
    host::Tweens::LocalRotate(screw, {0, -720, 0}, 2, host::RotateMode::FullTurn)
        .SetEase(host::Ease::Linear)
        .OnComplete([&t] { t.ButtonLid(); });
}

// Setting C_Door3 makes the second tier's Door3 rule choose "Camera" instead of "Camera0". The
// DoorOpen sequence runs on AwakeScript's node rather than on the tapped board; with no
// AwakeScript the flags still change and only the sequence is left out.
void PryBoard(Tier& t) {
    S().item_Bar = false;
    S().C_Door3 = true;
    Sound("SE/PullOut");
    ReleaseSlot(1);
    PutOutOfPlay(ChildOf(t.selectedNode, "Nails"));
    if (AwakeScript::instance)
        StartHeldSequenceOn(AwakeScript::instance->GetNode(), "Door3", &DoorOpen::Door3);
}

// Mirror of TakeHammerWood in the second tier: slot 0 is selected and shown only if the handle was
// taken before, so the order of the two finds doesn't matter.
void TakeHammerHead(Tier& t) {
    Take(S().item_HammerHead, S().C_HammerHead, t.selectedNode);
    if (!S().C_HammerWood) return;
    SelectSlotAlone(0);
    ShowItem(0);
}

// The pickaxe breaks the ladder part out of the concrete; it is used up once the third colour
// lock no longer needs it. The part shows in the item list only when Ladder2() runs.
void BreakOutLadder(Tier& t) {
    Sound("SE/Break the concrete block with a pickaxe");
    Sound("SE/hardstep", 0.3f, 1);
    if (S().C_Color3) S().item_PAxe = false;
    // Must come before item_Ladder2 is set: this refresh shows the pickaxe's new state but not the
    // ladder part, which Ladder2() reveals with a second refresh.
    RefreshItems();
    S().C_Ladder2 = true;
    S().item_Ladder2 = true;
    DeselectSlot(1);
    Save();
    // Kept for Ladder2(), which runs 1.5 seconds later and shouldn't depend on selectedNode still
    // being the same.
    t.sGO = t.selectedNode;
    PutOutOfPlay(ChildOf(t.selectedNode, "Ladder2a"));
    ToLayer(ChildOf(t.selectedNode, "Ladder2b"), host::kDefaultLayer);
    LockBack(&t);
    t.Invoke("Ladder2", 1.5, [&t] { t.Ladder2(); });
}

// Both Lever rows require !C_Lever, so after this tap the lever no longer responds. The second
// tier's HiddenDoor rule reads the same flag to choose its camera.
void OilLever(Tier& t) {
    Sound("SE/sprayer1");
    S().item_Spray = false;
    S().C_Lever = true;
    ReleaseSlot(2);
    StartHeldSequenceOn(t.selectedNode, "Open", &Lever::Open);
}

void TryLever(Tier& t) {
    StartHeldSequenceOn(t.selectedNode, "No", &Lever::No);
}

// Used by CutMesh to switch the collider off and by Mesh() to switch it back on; null if the node
// or its box collider is absent.
host::BoxCollider* MeshBox() {
    host::Node* mesh = ListNode(&ItemListCameraController::Mesh);
    return mesh ? mesh->Get<host::BoxCollider>() : nullptr;
}

// C_Mesh is set at once, and it is also the condition for entering through the fence. The box
// collider is therefore off until Mesh() has finished, so a tap can't open the close-up while the
// wire is still being cut.
void CutMesh(Tier& t) {
    SetComponentEnabled(MeshBox(), false);
    S().item_Pliers = false;
    S().C_Mesh = true;
    ReleaseSlot(0);
    LockBack(&t);
    t.StartSequence("Mesh", t.Mesh());
}

void PourFlour(Tier& t) {
    S().item_Flour = false;
    S().C_PourFlour = true;
    Sound("SE/PourFlour");
    ReleaseSlot(0);
    ToLayer(t.selectedNode, host::kDefaultLayer);
    // Remembered for Flour(), which runs 0.1 seconds later and copes with a null child.
    t.sGO = ChildOf(t.selectedNode, "Mountain");
    PutOutOfPlay(t.N().Parent());
    LockBack(&t);
    t.Invoke("Flour", 0.1, [&t] { t.Flour(); });
}

// Knocks on the metal door until the latch inside is open; then the door's close-up opens.
void KnockOrEnter(Tier& t) {
    // Stopping the clip first makes a repeated tap restart the knock, and it also cuts a knock
    // still sounding when the door's close-up opens.
    host::Engine::Current().Sound().StopSE(kKnock);
    if (!S().C_R5DL)
        Sound(kKnock, 1, 1);
    else
        OpensTier2(t.selectedNode, "Camera");
}

// C_Dewater is saved before the sequence starts and closes this row, so the button works once. The
// Hall0 rule then opens "Camera" instead of "Camera0".
void PressRedButton(Tier& t) {
    S().C_Dewater = true;
    Save();
    StartHeldSequenceOn(t.selectedNode, "Dewater", &RedButton::Dewater);
}

void LaySheet(Tier& t) {
    Sound("SE/Small metal click");
    S().item_PlasticPanel = false;
    S().C_SetPlasticPanel = true;
    ReleaseSlot(0);
    ToLayer(t.selectedNode, host::kDefaultLayer);
}

void GoToHall() {
    // Both flags come from FitGears in the second tier. With just one gear placed the light is
    // left as it is, and the hall still opens.
    if (S().C_SetGear0 && S().C_SetGear1) SetHallLight(true);
    if (AwakeScript::instance) ZoomCloseUp(AwakeScript::instance->hallCamera);
}

void LightLantern(Tier& t) {
    t.sGO = ChildOf(t.selectedNode, "FX_Fire");
    // With the match flags cleared below, another tap would fit the unconditional Wooden_Lantern1
    // row and switch the lantern's look in the middle of the sequence. Turning the collider off
    // prevents that.
    SetComponentEnabled(t.selectedNode->Get<host::BoxCollider>(), false);
    S().item_Match = false;
    S().item_MatchBox = false;
    S().C_Lantern = true;
    S().item_Lantern = true;
    for (auto field :
         {&ItemListCameraController::Item_Match2, &ItemListCameraController::Item_MatchBox})
        if (host::Node* shown = ListNode(field)) shown->SetActive(false);
    DeselectSlot(3);
    Save();
    LockBack(&t);
    t.StartSequence("Lantern", t.Lantern());
}

// clang-format off
const Rule kRules[] = {
    {"Bar", nullptr, [](Tier& t) { Take(S().item_Bar, S().C_Bar, t.selectedNode); }},
    {"Barrel0", nullptr, [](Tier& t) { t.Barrels(0); }},
    {"Barrel1", nullptr, [](Tier& t) { t.Barrels(1); }},
    {"Barrel2", nullptr, [](Tier& t) { t.Barrels(2); }},
    {"Barrel3", nullptr, [](Tier& t) { t.Barrels(3); }},
    {"BB0", nullptr, [](Tier& t) { Take(S().item_BB0, S().C_BB0, t.selectedNode); }},
    {"BulbSocket", [](Tier&) { return S().item_LightBulb && SlotSelected(2); }, ScrewInBulb},
    {"ButtonLid", [](Tier&) { return S().item_Driver && SlotSelected(0); }, UnscrewButtonLid},
    {"Coin1", nullptr, [](Tier& t) { Take(S().item_Coin1, S().C_Coin1, t.selectedNode); }},
    {"Coin2", nullptr, [](Tier& t) { Take(S().item_Coin2, S().C_Coin2, t.selectedNode); }},
    {"Concrete_Cat0", nullptr, [](Tier& t) { SwitchLook(t.selectedNode, &SwitchObject::AtoB); }},
    {"Concrete_Cat1", nullptr, [](Tier& t) { SwitchLook(t.selectedNode, &SwitchObject::BtoA); Sound("SE/Glass-cup-set-down-01", 0.8f, 0.7f); }},
    {"D3Wood", [](Tier&) { return S().item_Bar && SlotSelected(1); }, PryBoard},
    {"Flour", [](Tier&) { return S().C_Color; }, [](Tier& t) { Take(S().item_Flour, S().C_Flour, t.selectedNode); }},
    {"Hall0", nullptr, [](Tier& t) { OpensTier2(t.selectedNode, S().C_Dewater ? "Camera" : "Camera0"); }},
    {"HammerHead", [](Tier&) { return S().C_Order; }, TakeHammerHead},
    {"Handle0", nullptr, [](Tier& t) { Take(S().item_Handle0, S().C_Handle0, t.selectedNode); }},
    {"Knife", [](Tier&) { return S().C_NumberF; }, [](Tier& t) { Take(S().item_Knife, S().C_Knife, t.selectedNode); }},
    {"Ladder2", [](Tier&) { return !S().C_Ladder2 && S().item_PAxe && SlotSelected(1); }, BreakOutLadder},
    {"Lever", [](Tier&) { return !S().C_Lever && S().item_Spray && SlotSelected(2); }, OilLever},
    {"Lever", [](Tier&) { return !S().C_Lever; }, TryLever},
    {"LightBulb", [](Tier&) { return S().C_Push25; }, [](Tier& t) { Take(S().item_LightBulb, S().C_LightBulb, t.selectedNode); }},
    {"MeshFence", [](Tier&) { return S().item_Pliers && SlotSelected(0); }, CutMesh},
    {"MeshFence", [](Tier&) { return S().C_Mesh; }, [](Tier& t) { OpensTier2(t.selectedNode, "Camera"); }},
    {"PourFlour", [](Tier&) { return S().item_Flour && SlotSelected(0); }, PourFlour},
    {"R5D", nullptr, KnockOrEnter},
    {"RedButton", [](Tier&) { return S().C_ButtonLid && !S().C_Dewater; }, PressRedButton},
    {"SetPlasticPanel", [](Tier&) { return S().item_PlasticPanel && SlotSelected(0); }, LaySheet},
    {"ToHall", nullptr, [](Tier&) { GoToHall(); }},
    {"Wooden_Lantern", [](Tier&) { return S().C_LanternDoor; }, [](Tier& t) { Sound("SE/Small metal click"); SwitchLook(t.selectedNode, &SwitchObject::AtoB); }},
    {"Wooden_Lantern1", [](Tier&) { return S().item_Match && S().item_MatchBox && SlotSelected(3); }, LightLantern},
    {"Wooden_Lantern1", nullptr, [](Tier& t) { Sound("SE/Putting a wooden object"); SwitchLook(t.selectedNode, &SwitchObject::BtoA); }},
    {"Worn_Key1", [](Tier&) { return S().C_CoinBox; }, [](Tier& t) { Take(S().item_WornKey1, S().C_WornKey1, t.selectedNode); }},
    {"Worn_Key2a", [](Tier&) { return S().C_CI; }, [](Tier& t) { Take(S().item_WornKey2a, S().C_WornKey2a, t.selectedNode); }},
    {"Worn_Key2b", [](Tier&) { return S().C_Push4; }, [](Tier& t) { Take(S().item_WornKey2b, S().C_WornKey2b, t.selectedNode); }},
    {"Worn_Key3", [](Tier&) { return S().C_Push9; }, [](Tier& t) { Take(S().item_WornKey3, S().C_WornKey3, t.selectedNode); }},
};
// clang-format on
}  // namespace

// Returns a view of a static table, so callers may keep the span.
std::span<const TapRule<SubCamera3>> SubCamera3::Rules() {
    return kRules;
}

// Called when the screw's tween completes, so the lid goes only after the screw has turned out,
// and the lock taken in UnscrewButtonLid is released here.
void SubCamera3::ButtonLid() {
    Sound("SE/SuihankiClose");
    PutOutOfPlay(ListNode(&ItemListCameraController::ButtonLid));
    UnlockBack(this);
}

void SubCamera3::Flour() {
    host::Node* mound = sGO;
    // The local copy is enough from here on, so the shared field is freed before the long tween.
    sGO = nullptr;
    // Without a mound no tween would run its completion callback, so Back has to be unlocked
    // directly.
    if (!mound) {
        UnlockBack(this);
        return;
    }
    host::Tweens::LocalScale(mound, {0.6f, 0.6f, 0.65f}, 2.6).OnComplete([this] {
        UnlockBack(this);
    });
}

void SubCamera3::Ladder2() {
    Sound(kGetItem);
    // item_Ladder2 was set 1.5 seconds earlier in BreakOutLadder; this refresh makes it appear,
    // together with the pick-up sound.
    RefreshItems();
    PutOutOfPlay(sGO);
    sGO = nullptr;
    UnlockBack(this);
}

host::Sequence SubCamera3::Lantern() {
    // Null is allowed here: the fire and the light are each looked up with a check, so a lantern
    // without them still runs through to UnlockBack.
    host::Node* flame = sGO;
    Sound("SE/Fire");
    co_await Wait(0.2);
    if (auto* fire = flame ? flame->Get<host::ParticleEffect>() : nullptr) fire->Play();
    co_await Wait(0.1);
    host::Node* lightNode = ChildOf(flame, "Light");
    // Raises the light to intensity 4 within 1 second; the 2.4 seconds that follow leave it
    // burning for a while before the lantern is taken away.
    if (auto* light = lightNode ? lightNode->Get<host::Light>() : nullptr)
        host::Tweens::Intensity(light, 4, 1);
    co_await Wait(2.4);
    // Lantern and Lantern1 are both put out of play, so neither look of the lantern stays behind
    // once it is in the item list.
    PutOutOfPlay(ListNode(&ItemListCameraController::Lantern));
    PutOutOfPlay(ListNode(&ItemListCameraController::Lantern1));
    RefreshItems();
    Sound(kGetItem);
    UnlockBack(this);
    sGO = nullptr;
}

host::Sequence SubCamera3::Mesh() {
    // The snaps come at 0, 0.7 and 1.4 seconds, and the last wait of 0.3 ends the loop at 1.7
    // seconds.
    for (double wait : {0.7, 0.7, 0.3}) {
        Sound("SE/snapping1");
        co_await Wait(wait);
    }
    ToLayer(&ItemListCameraController::Mesh, host::kDefaultLayer);
    // Ends the pause begun in CutMesh. The next tap on the fence meets the C_Mesh row and opens
    // the close-up behind it.
    SetComponentEnabled(MeshBox(), true);
    UnlockBack(this);
}
