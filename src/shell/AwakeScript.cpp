/*
 * Installs this component as the shared instance on waking and withdraws it on destruction; Start
 * puts the scene in its opening state, with the back button off and one language element shown.
 */
#include "shell/AwakeScript.h"

#include "core/Game.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "shell/Language.h"

AwakeScript* AwakeScript::instance = nullptr;

namespace {
constexpr size_t kJapaneseElement = 0;
constexpr size_t kOtherLanguageElement = 1;
}  // namespace

void AwakeScript::Describe(host::Fields& f) {
    f("maincamera", maincamera);
    f("leftButton", leftButton);
    f("rightButton", rightButton);
    f("backButton", backButton);
    f("eventsystem", eventsystem);
    f("canvas", canvas);
    f("tmp", tmp);
    f("hallCamera", hallCamera);
}

void AwakeScript::Awake() {
    if (!instance) instance = this;
}

void AwakeScript::Start() {
    if (backButton) backButton->interactable = false;
    const size_t shown = IsJapanese() ? kJapaneseElement : kOtherLanguageElement;
    if (shown < tmp.size() && tmp[shown]) tmp[shown]->SetActive(true);
}

// Only the installed copy clears the pointer, so destroying another copy leaves the shared
// instance in place.
void AwakeScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

HOST_REGISTER_COMPONENT(AwakeScript);
