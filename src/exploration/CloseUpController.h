#pragma once
#include "host/Camera.h"
#include "host/Component.h"
#include "host/EventSystem.h"
#include "host/Physics.h"

// What every close-up tier shares: the tap protocol and the tap ray cast.
//
// Every frame, while the close-up camera node is shown, the overlay canvas is hidden and the
// primary pointer was released in this frame: with no current UI selection the tap rules run
// (SearchRoom); with a selection whose name contains "BackButton" the tier is left (Back).
class CloseUpController : public host::Component {
  public:
    host::EventSystem* eventsystem = nullptr;
    host::Node* canvas = nullptr;
    host::Ray ray;
    host::RaycastHit hit;
    host::Node* selectedNode = nullptr;

    void Update() override;
    virtual void SearchRoom() = 0;
    virtual void Back() = 0;

  protected:
    // The close-up camera node whose being shown lets this controller react.
    virtual host::Node* View() const = 0;
    // The camera the tap ray is cast from.
    virtual host::Camera* RayCamera() const = 0;
    // The tap ray cast: clears selectedNode, casts from RayCamera() through the pointer and
    // stores the node hit in selectedNode. False when nothing was hit.
    bool CastTap();
    // Copies eventsystem and canvas from the shared AwakeScript.
    void TakeSharedReferences();

    // --- what the second and third tiers share, `from` being the close-up they open over
    // Once before the first frame: hides this node, unless a Zoom has opened it already.
    void HideUnlessOpened();
    // Zoom: if this node is hidden and `from` is shown, "SE/PButton" (0.5, 0.5), hides `from`,
    // shows this node. Otherwise nothing.
    void ZoomFrom(host::Node* from);
    // Back: "SE/PButton" (1, 1.3), hides this node, shows `from`.
    void BackTo(host::Node* from);
    // Shows this node ("SE/PButton" (0.5, 0.5)) if it is hidden, leaving `from` as it is.
    void ShowOver();

  private:
    bool opened = false;
};
