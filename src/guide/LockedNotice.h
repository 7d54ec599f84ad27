#pragma once
#include <string>

#include "host/Component.h"
#include "host/UI.h"

// A short notice on a locked control: a tap shows the message (a key of the text table) in the
// player's language for a few seconds.
class LockedNotice : public host::Component {
    HOST_COMPONENT(LockedNotice)
  public:
    host::Node* notice = nullptr;   // what shows the message (hidden at rest)
    host::Text* message = nullptr;  // its text
    std::string key;                // the message's key in the text table
    float seconds = 2.5f;

    void Describe(host::Fields& f) override;
    // Shows the message, and hides it again after `seconds` (a tap meanwhile starts anew).
    void Show();
};
