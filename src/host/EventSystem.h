#pragma once
#include "host/Component.h"
#include "host/Input.h"
#include "host/Math.h"

namespace host {

class Button;
class Engine;

// The UI event system: a pointer down over an interactable button makes that button's node the
// current selection; a pointer down anywhere else clears it; a click fires on release over the
// same button. A non-interactable button never becomes the selection.
class EventSystem : public Component {
    HOST_COMPONENT(EventSystem)
  public:
    Node* currentSelectedGameObject = nullptr;

    void Process(const Input& input);
    void SetSelectedGameObject(Node* node) { currentSelectedGameObject = node; }
    // A node is being destroyed: drop any reference to it.
    void Forget(Node* node);

    // The topmost UI element under a screen point that receives pointer input, or null.
    static Node* RaycastUI(Engine& engine, Vec2 screenPoint);
    // The button that handles a pointer on this element (the element or an ancestor).
    static Button* ButtonFor(Node* element);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Button* pressed = nullptr;
};

}  // namespace host
