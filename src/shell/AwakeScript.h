#pragma once
#include <vector>

#include "host/Component.h"
#include "host/EventSystem.h"
#include "host/Fields.h"
#include "host/UI.h"

// The holder of the references that every controller of the main scene needs. Each load of the
// main scene installs its own shared instance. Its node also carries the scene's DoorOpen and
// GameClear, reached with AwakeScript::instance->N().Get<DoorOpen>() / Get<GameClear>().
class AwakeScript : public host::Component {
    HOST_COMPONENT(AwakeScript)
  public:
    // The live instance of the loaded main scene; null while no main scene is loaded.
    static AwakeScript* instance;

    host::Node* maincamera = nullptr;          // the main view camera
    host::Button* leftButton = nullptr;        // turns the main view left
    host::Button* rightButton = nullptr;       // turns the main view right
    host::Button* backButton = nullptr;        // leaves a close-up; off while a sequence runs
    host::EventSystem* eventsystem = nullptr;  // source of the current UI selection
    host::Node* canvas = nullptr;              // the overlay canvas: while shown, taps are ignored
    std::vector<host::Node*> tmp;              // element 0 Japanese, element 1 every other language
    host::Node* hallCamera = nullptr;          // the hall close-up camera (its SubCamera3)

    void Describe(host::Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
