#pragma once
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Input.h"

namespace host {

class Engine;

// Presses on scene objects: on pointer down the engine casts from the shown camera with the
// highest depth (whose viewport holds the point) against every layer but the no-tap layer and
// calls the down handlers of the hit node's press handler; on release over the same node, its up
// handlers. A press never reaches a node behind a UI element that takes pointer input.
class PressHandler : public Component {
    HOST_COMPONENT(PressHandler)
  public:
    Handlers down;
    Handlers up;
    void Describe(Fields& f) override;

    static void Dispatch(Engine& engine, const Input& input);
    // The press handler that a screen point would reach now, or null.
    static PressHandler* At(Engine& engine, Vec2 screenPoint);
};

}  // namespace host
