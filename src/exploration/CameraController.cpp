#include "exploration/CameraController.h"

#include <array>

#include "core/SaveData.h"
#include "exploration/TapInput.h"
#include "exploration/TapRule.h"
#include "exploration/ZoomCameraObj.h"
#include "host/Camera.h"
#include "host/ComponentRegistry.h"
#include "host/Engine.h"
#include "host/Fields.h"
#include "host/Tween.h"
#include "shell/AwakeScript.h"

HOST_REGISTER_COMPONENT(CameraController);

namespace {
constexpr double kTurnTime = 0.15;

// One stand of the main view: its pose and where the turn buttons lead from it.
struct Stand {
    const char* name;
    host::Vec3 position;
    host::Vec3 euler;
    const char* left;
    const char* right;
};
constexpr std::array<Stand, 3> kStands{{
    {"0", {14.5f, 1.7f, -3.3f}, {0, -50, 0}, "2", "1"},
    {"1", {11.7f, 1.7f, -4.79f}, {0, 30, 0}, "0", "2"},
    {"2", {13.8f, 1.7f, 2.5f}, {0, 200, 0}, "1", "0"},
}};

const Stand* FindStand(const std::string& name) {
    for (const Stand& s : kStands)
        if (name == s.name) return &s;
    return nullptr;
}

int StandIndex(const Stand& s) {
    return static_cast<int>(&s - kStands.data());
}
// Glides the main camera to the stand `to` and makes it the current stand.
void TurnTo(CameraController& c, const Stand& to) {
    const int i = StandIndex(to);
    if (host::Node* camera = c.mainCamera ? c.mainCamera->GetNode() : nullptr) {
        host::Engine::Current().Tweens().KillTarget(camera);
        host::Tweens::LocalRotate(camera, c.rot[i], kTurnTime);
        host::Tweens::LocalMove(camera, c.pos[i], kTurnTime);
    }
    c.standName = std::string(to.name);
}

}  // namespace

void CameraController::Describe(host::Fields& f) {
    f("mainCamera", mainCamera);
    f("mc", mc);
    f("eventsystem", eventsystem);
    f("standName", standName);
    f("selectedNode", selectedNode);
    f("canvas", canvas);
    f("rot", rot);
    f("pos", pos);
}

void CameraController::Start() {
    standName = std::string(kStands[0].name);
    if (AwakeScript::instance) canvas = AwakeScript::instance->canvas;
    for (const Stand& s : kStands) {
        rot[StandIndex(s)] = s.euler;
        pos[StandIndex(s)] = s.position;
    }
}

void CameraController::Update() {
    if (!ReleaseFor(mc, canvas)) return;
    host::Node* selection = CurrentSelection(eventsystem);
    if (!selection) {
        if (WorldTapReleased()) changePosition();
    } else if (selection->name == "LeftButton") {
        turnL();
    } else if (selection->name == "RightButton") {
        turnR();
    }
}

void CameraController::turnL() {
    Sound(kButtonClick);
    if (const Stand* s = FindStand(standName)) TurnTo(*this, *FindStand(s->left));
}

void CameraController::turnR() {
    Sound(kButtonClick);
    if (const Stand* s = FindStand(standName)) TurnTo(*this, *FindStand(s->right));
}

void CameraController::changePosition() {
    selectedNode = nullptr;
    selectedNode = CastTapRay(mainCamera, ray, hit);
    if (!selectedNode || selectedNode->name != "Door1") return;
    Sound(kCloseUpOpens);
    host::Node* opener = SaveData::Instance().C_Door1 ? selectedNode : selectedNode->Child("Quad");
    if (ZoomCameraObj* zoom = opener ? opener->Get<ZoomCameraObj>() : nullptr) zoom->Zoom();
}
