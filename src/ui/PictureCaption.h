#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/UI.h"

// A text that follows the picture an image shows: while `picture` shows pictures[i], `text`
// reads the text table's entry keys[i] in the game's language (the how-to-play page's words and
// its button, which says Close on the last page). Other pictures leave the text alone.
class PictureCaption : public host::Component {
    HOST_COMPONENT(PictureCaption)
  public:
    host::Image* picture = nullptr;
    host::Text* text = nullptr;
    std::vector<std::string> pictures;
    std::vector<std::string> keys;

    void Describe(host::Fields& f) override;
    std::string FieldsLoaded() override;
    void Update() override;
};
