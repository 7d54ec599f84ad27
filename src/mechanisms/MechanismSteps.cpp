#include "mechanisms/MechanismSteps.h"

#include "host/Component.h"
#include "host/Layers.h"
#include "host/Node.h"
#include "inventory/ItemListCameraController.h"
#include "shell/Fade.h"

void SwitchView(host::Node* from, host::Node* to) {
    if (from) from->SetActive(false);
    if (to) to->SetActive(true);
}

void SwitchView(const std::vector<host::Node*>& views, std::size_t from, std::size_t to) {
    SwitchView(from < views.size() ? views[from] : nullptr,
               to < views.size() ? views[to] : nullptr);
}

void SetComponentEnabled(host::Component* component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}

void NoTap(host::Node* node) {
    host::SetLayerRecursively(node, host::kNoTapLayer);
}

void RefreshItems() {
    if (ItemListCameraController::instance) ItemListCameraController::instance->RefreshItemList();
}

void FadeOutScreen() {
    if (Fade::instance) Fade::instance->FadeOut();
}

void FadeInScreen() {
    if (Fade::instance) Fade::instance->FadeIn();
}
