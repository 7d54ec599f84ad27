#pragma once
#include <string>
#include <vector>

#include "exploration/CameraController.h"
#include "exploration/SubCamera2.h"
#include "exploration/SubCamera3.h"
#include "exploration/SubCameraController.h"
#include "exploration/ZoomCameraObj.h"
#include "host/Camera.h"
#include "host/EventSystem.h"
#include "host/Layers.h"
#include "host/Physics.h"
#include "mechanisms/MechanismFixture.h"

// The main view of a small scene: the shared AwakeScript (with the event system, the overlay
// canvas and the main camera), a main camera at the origin looking along +z with its
// CameraController, and helpers to release the pointer with or without a UI selection.
class ExplorationFixture : public MechanismFixture {
  protected:
    host::EventSystem* events = nullptr;
    host::Node* overlay = nullptr;
    host::Node* mainCam = nullptr;
    CameraController* view = nullptr;

    void SetUp() override {
        MechanismFixture::SetUp();
        events = Make("EventSystem")->Add<host::EventSystem>();
        overlay = Make("OverlayCanvas");
        overlay->SetActive(false);
        mainCam = Make("MainCamera");
        mainCam->Add<host::Camera>();
        view = Make("MainView")->Add<CameraController>();
        view->mainCamera = mainCam->Get<host::Camera>();
        view->mc = mainCam;
        view->eventsystem = events;
        awake->maincamera = mainCam;
        awake->eventsystem = events;
        awake->canvas = overlay;
    }

    host::Vec2 Centre() const {
        return {h.platform.screenWidth / 2.0f, h.platform.screenHeight / 2.0f};
    }

    // A release of the pointer with `selection` as the current UI selection (none: a tap into
    // the 3D view at the centre of the screen). The pointer goes down one frame earlier.
    void Release(host::Node* selection = nullptr) {
        h.engine.GetInput().QueuePointerDown(Centre());
        h.engine.Frame();
        events->currentSelectedGameObject = selection;
        h.engine.GetInput().QueuePointerUp(Centre());
        h.engine.Frame();
    }

    // A node with a box collider at distance z in front of the cameras, on the layer.
    host::Node* Target(const std::string& name, float z, int layer = 0,
                       host::Node* parent = nullptr) {
        host::Node* n = Make(name, parent);
        n->SetLocalPosition({0, 0, z});
        n->layer = layer;
        n->Add<host::BoxCollider>();
        return n;
    }

    // A close-up camera node at the origin looking along +z (hidden unless shown).
    host::Node* CloseUpCamera(const std::string& name, host::Node* parent = nullptr) {
        host::Node* n = Make(name, parent);
        n->Add<host::Camera>();
        return n;
    }

    // A first-tier close-up with its controller and the main view opener carrying the
    // ZoomCameraObj; the close-up starts hidden.
    SubCameraController* FirstTier(const std::string& name, ZoomCameraObj** opener = nullptr) {
        host::Node* cam = CloseUpCamera(name);
        auto* tier = cam->Add<SubCameraController>();
        tier->subcamera = cam;
        tier->subcameraRay = cam->Get<host::Camera>();
        auto* zoom = Make(name + "Opener")->Add<ZoomCameraObj>();
        zoom->subcamera = cam;
        if (opener) *opener = zoom;
        return tier;
    }

    std::vector<std::string> Played() const { return h.sound.PlayedEffects(); }
    // The effects played so far, with their volume rates and pitches.
    std::vector<host::RecordingSoundManager::Call> EffectCalls() const {
        std::vector<host::RecordingSoundManager::Call> out;
        for (const auto& c : h.sound.calls)
            if (c.kind == "se") out.push_back(c);
        return out;
    }
};
