#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/UI.h"

// Toggles an image between the pictures "Clear" and "Clear1".
class testscript : public host::Component {
    HOST_COMPONENT(testscript)
  public:
    host::Image* image = nullptr;
    std::vector<std::string> s;  // s[0] replaces "Clear1", s[1] replaces "Clear"

    void Describe(host::Fields& f) override;
    void A();
};
