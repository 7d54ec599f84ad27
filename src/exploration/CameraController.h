#pragma once
#include <string>
#include <vector>

#include "host/Camera.h"
#include "host/Component.h"
#include "host/EventSystem.h"
#include "host/Math.h"
#include "host/Physics.h"

// The main view: the first-person camera at one of three stands of the first room, turned by
// "LeftButton" and "RightButton". A tap in the main view reacts only to "Door1"; the main view's
// other objects open their close-ups through their own ZoomCameraObj.
class CameraController : public host::Component {
    HOST_COMPONENT(CameraController)
  public:
    host::Camera* mainCamera = nullptr;
    host::Node* mc = nullptr;
    host::EventSystem* eventsystem = nullptr;
    std::string standName;
    host::Ray ray;
    host::RaycastHit hit;
    host::Node* selectedNode = nullptr;
    host::Node* canvas = nullptr;
    std::vector<host::Vec3> rot = std::vector<host::Vec3>(4, host::Vec3(0));
    std::vector<host::Vec3> pos = std::vector<host::Vec3>(4, host::Vec3(0));

    void Describe(host::Fields& f) override;
    // Stand "0", the overlay canvas from AwakeScript, the stand table.
    void Start() override;
    void Update() override;

    void turnL();
    void turnR();
    // The main view's tap.
    void changePosition();
};
