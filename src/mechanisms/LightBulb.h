#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Sequence.h"

// The screwed-in bulb above the wall safe. While its view is open it blinks the safe's turning
// order: bulb[1] stands for left, bulb[2] for right, bulb[0] is the plain bulb between signals.
class LightBulb : public host::Component {
    HOST_COMPONENT(LightBulb)
  public:
    std::vector<host::Node*> bulb;  // [0] plain, [1] and [2] the two signal states
    host::Node* cameraCollider = nullptr;

    void Describe(host::Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    host::Sequence Hint();

  private:
    void Show(size_t i, bool shown) const;
};
