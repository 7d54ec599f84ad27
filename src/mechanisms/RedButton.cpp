/*
 * Drains the water in one timed cutscene, or sets the drained state at once on a restart. Dewater
 * plays the press, lowers the pit water, then uses two fades to show the canal bed and return to
 * the button. Start and Dewater share DrainCanal and OpenLastObject, so changes to that end state
 * belong in those helpers.
 */
#include "mechanisms/RedButton.h"

#include "core/Game.h"
#include "core/SaveData.h"
#include "host/ComponentRegistry.h"
#include "host/Layers.h"
#include "host/Renderables.h"
#include "host/Tween.h"
#include "inventory/ItemListCameraController.h"
#include "mechanisms/MechanismSteps.h"

HOST_REGISTER_COMPONENT(RedButton);

using host::Wait;

namespace {
void SetDirectionalLight(bool on) {
    if (ItemListCameraController* items = ItemListCameraController::instance)
        SetComponentEnabled(items->directionalLight, on);
}
}  // namespace

void RedButton::Describe(host::Fields& f) {
    f("subCamera", subCamera);
    f("water", water);
    f("block", block);
    f("room0Object", room0Object);
}

void RedButton::Start() {
    if (!SaveData::Instance().C_Dewater) return;
    PutOutOfPlay(water);
    DrainCanal();
    OpenLastObject();
}

host::Sequence RedButton::Dewater() {
    SetComponentEnabled(block, true);
    Sound("SE/Push Button Light Switch");
    co_await Wait(0.1);
    // Two Yoyo loops of 0.2 s take the button to 0.12 and back in 0.4 s.
    host::Tweens::LocalMoveAxis(GetNode(), 1, 0.12f, 0.2)
        .SetEase(host::Ease::Linear)
        .SetLoops(2, host::LoopType::Yoyo);
    co_await Wait(1);
    SwitchView(subCamera, 0, 1);
    Sound(kCloseUpOpens);
    co_await Wait(0.8);
    Sound("SE/Water-stream-in-park-01_Cut");
    co_await Wait(0.2);
    if (water) host::Tweens::LocalMoveAxis(water, 1, -0.01f, 7).SetEase(host::Ease::Linear);
    // The 7 s descent ends within this wait, so the surface is already down when it is taken away.
    co_await Wait(8);
    // Drained, the pit shows its wet stone floor, as it does after a restart.
    PutOutOfPlay(water);
    FadeOutScreen();
    co_await Wait(0.5);
    // Light, canal and view change only after the fade-out has had 0.5 s, which hides the jump;
    // the return below keeps the same order.
    SetDirectionalLight(false);
    DrainCanal();
    if (ItemListCameraController* items = ItemListCameraController::instance)
        ToLayer(items->Handle0, host::kDefaultLayer);
    SwitchView(subCamera, 1, 2);
    FadeInScreen();
    co_await Wait(2);
    FadeOutScreen();
    co_await Wait(0.5);
    SetDirectionalLight(true);
    SwitchView(subCamera, 2, 0);
    FadeInScreen();
    UnlockBack(this);
    SetComponentEnabled(block, false);
    OpenLastObject();
}

host::Node* RedButton::Object(size_t i) const {
    // A short list gives null here instead of a read past its end.
    return i < room0Object.size() ? room0Object[i] : nullptr;
}

void RedButton::DrainCanal() const {
    PutOutOfPlay(Object(0));
    if (host::Node* surface = Object(1)) surface->SetActive(false);
    PutOutOfPlay(Object(2));
    ToLayer(Object(3), host::kTapLayer);
}

void RedButton::OpenLastObject() const {
    ToLayer(Object(4), host::kDefaultLayer);
}
