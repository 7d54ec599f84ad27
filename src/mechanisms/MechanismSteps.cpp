/*
 * Holds view, component and door steps that accept absent nodes, so a sequence can call them
 * without tests of its own.
 */
#include "mechanisms/MechanismSteps.h"

#include "host/Component.h"
#include "host/Node.h"
#include "host/Tween.h"

void SwitchView(host::Node* from, host::Node* to) {
    if (from) from->SetActive(false);
    if (to) to->SetActive(true);
}

void SwitchView(const std::vector<host::Node*>& views, std::size_t from, std::size_t to) {
    // With two views, switching from 0 to 3 hides the first and shows nothing.
    SwitchView(from < views.size() ? views[from] : nullptr,
               to < views.size() ? views[to] : nullptr);
}

void SetComponentEnabled(host::Component* component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

// `views` is taken by value, so the coroutine owns its copy across the waits.
host::Sequence SwingMetalDoorOpen(std::vector<host::Node*> views, host::Component* block,
                                  host::Node* door) {
    SwitchView(views, 0, 1);
    Sound(kButtonClick);
    SetComponentEnabled(block, true);
    co_await host::Wait(1);
    if (door) host::Tweens::LocalRotate(door, kMetalDoorOpen, 1.5);
    Sound("SE/Metal door open 2");
    co_await host::Wait(1.5);
    SetComponentEnabled(block, false);
}
