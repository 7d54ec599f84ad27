/*
 * Turns a pointer press and release into a UI selection and a button click. Process ray-casts the
 * canvases, walks up from the hit element to its button, and remembers that button until the
 * release, which clicks only if it resolves to the same one. Enabling and disabling move the
 * engine's current event system slot.
 */
#include "host/EventSystem.h"

#include <algorithm>

#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/UI.h"

namespace host {

void EventSystem::OnEnable() {
    GetEngine().SetEventSystem(this);
}

void EventSystem::OnDisable() {
    // Another event system enabled later has taken the slot, and must keep it when this one goes.
    if (GetEngine().CurrentEventSystem() == this) GetEngine().SetEventSystem(nullptr);
}

void EventSystem::OnDestroy() {
    OnDisable();
}

void EventSystem::Forget(Node* node) {
    if (currentSelectedGameObject == node) currentSelectedGameObject = nullptr;
    // The press outlives the frame, so a stale pointer would otherwise be compared on release.
    if (pressed && pressed->GetNode() == node) pressed = nullptr;
}

namespace {

// Depth-first in draw order; the last hit is the topmost.
void HitInDrawOrder(Node* n, Vec2 p, Node*& top) {
    if (!n->ActiveInHierarchy()) return;
    if (auto* g = n->Get<Graphic>(); g && g->Enabled() && g->raycastTarget) {
        auto* rt = n->Get<RectTransform>();
        if (rt && rt->ScreenRect().Contains(p) && ReceivesPointer(n)) top = n;
    }
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        Node* child = n->ChildAt(i);
        if (!child->Get<Canvas>()) HitInDrawOrder(child, p, top);  // nested canvases sort alone
    }
}

}  // namespace

Node* EventSystem::RaycastUI(Engine& engine, Vec2 p) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.Canvases())
        if (c->IsLive()) canvases.push_back(c);
    // Stable, so canvases with equal sortingOrder keep their order in the engine's list.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* c : canvases) {
        Node* top = nullptr;
        HitInDrawOrder(c->GetNode(), p, top);
        // A hit that is no button still ends the search, so a panel blocks the canvases below it.
        if (top) return top;
    }
    return nullptr;
}

Button* EventSystem::ButtonFor(Node* element) {
    for (Node* n = element; n; n = n->Parent()) {
        if (auto* b = n->Get<Button>()) return b;
        // Tested after the button, so a button on the canvas node itself still counts.
        if (n->Get<Canvas>()) break;
    }
    return nullptr;
}

void EventSystem::Process(const Input& input) {
    Engine& engine = GetEngine();
    if (input.PointerDown()) {
        Button* b = ButtonFor(RaycastUI(engine, input.PointerPosition()));
        if (b && b->IsLive() && b->IsInteractable()) {
            currentSelectedGameObject = b->GetNode();
            pressed = b;
        } else {
            currentSelectedGameObject = nullptr;
            pressed = nullptr;
        }
    }
    // Runs after the press branch, so a press and release in one frame still click.
    if (input.PointerUp()) {
        Button* b = ButtonFor(RaycastUI(engine, input.PointerPosition()));
        Button* was = pressed;
        pressed = nullptr;
        if (b && b == was && b->IsLive() && b->IsInteractable()) b->Click();
    }
}

HOST_REGISTER_COMPONENT(EventSystem);

}  // namespace host
