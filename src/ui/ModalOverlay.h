#pragma once
#include <vector>

#include "host/Component.h"

// Keeps the overlay canvas shown while any of the views covers the screen (a dialog, a viewer),
// so that the main view and the close-ups ignore the taps meant for it. It acts only when the
// views open or all close, leaving the overlay to others in between.
class ModalOverlay : public host::Component {
    HOST_COMPONENT(ModalOverlay)
  public:
    host::Node* overlay = nullptr;
    std::vector<host::Node*> views;

    void Describe(host::Fields& f) override;
    void Update() override;

  private:
    bool AnyShown() const;
    bool covering = false;
};
