/*
 * Derives the back button's state from the main camera and the engine's world-tap hold. Taking or
 * releasing a hold recomputes it at once.
 */
#include "core/Game.h"
#include "host/Engine.h"
#include "host/Node.h"
#include "host/UI.h"
#include "shell/AwakeScript.h"

void LockBack(const void* owner) {
    host::Engine::Current().GetWorldTap().Hold(owner);
    RefreshBack();
}

void UnlockBack(const void* owner) {
    host::Engine::Current().GetWorldTap().Release(owner);
    RefreshBack();
}

bool BackHeld() {
    return host::Engine::Current().GetWorldTap().Held();
}

void RefreshBack() {
    const AwakeScript* shared = AwakeScript::instance;
    if (!shared || !shared->backButton) return;
    // A missing main camera counts as an open close-up.
    const bool closeUpOpen = !shared->maincamera || !shared->maincamera->ActiveInHierarchy();
    shared->backButton->interactable = closeUpOpen && !BackHeld();
}
