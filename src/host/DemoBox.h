#pragma once
#include "host/Component.h"
#include "host/Sequence.h"

namespace host {

class Text;

// The engine's demo: a box whose lid opens when it is pressed (a timed sequence with tweens
// and sounds) and closes again from a UI button. Lives in assets/scenes/DemoScene.json.
class DemoBox : public Component {
    HOST_COMPONENT(DemoBox)
  public:
    Node* lid = nullptr;
    Text* label = nullptr;
    int opened = 0;
    void Describe(Fields& f) override;
    void Open();
    void Close();

  private:
    Sequence OpenLid();
};

}  // namespace host
