#pragma once
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/Sequence.h"

// The endless drops of the waterfall: four drops grow, fall and vanish in a fixed rhythm. A drop
// is hidden by the completion of its own fall, whatever the loop is doing at that moment.
class Waterfall : public host::Component {
    HOST_COMPONENT(Waterfall)
  public:
    std::vector<host::Node*> bubbles;                             // the four drops
    std::vector<host::Vec3> scale{host::Vec3(0), host::Vec3(0)};  // [0] hidden, [1] visible

    void Describe(host::Fields& f) override;
    void Start() override;
    host::Sequence Water();

  private:
    host::Node* Drop(size_t i) const;
    void Grow(size_t i);
    void Fall(size_t i);
    void Reset(size_t i, float height);
};
