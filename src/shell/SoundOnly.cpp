/*
 * Publishes two stateless handlers by name, so that scene data can bind a button to a sound
 * without any other code.
 */
#include "shell/SoundOnly.h"

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/SoundManager.h"
#include "shell/ShellSounds.h"

void SoundOnly::Describe(host::Fields& f) {
    f.Method("UIClick", [this] { UIClick(); });
    f.Method("Swipe", [this] { Swipe(); });
}

void SoundOnly::UIClick() {
    Sound(kButtonClick);
}

void SoundOnly::Swipe() {
    Sound("SE/Swipe", 0.2f, 5);
}

HOST_REGISTER_COMPONENT(SoundOnly);
