#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/UI.h"

// A short line shown for a moment over the world, one after another (an item taken, what two
// parts became, an item used up). It only shows: none of its images or texts receives pointer
// input, so a tap through it reaches whatever lies below, as if it were not there.
//
// A line may point at one of the toast's marks, shown while the line is up (the frame around an
// item's slot, where its model has just appeared).
class Toast : public host::Component {
    HOST_COMPONENT(Toast)
  public:
    host::Node* banner = nullptr;  // shown while a line is up
    host::Text* text = nullptr;
    std::vector<host::Node*> marks;  // each shown while a line that points at it is up
    float seconds = 2.2f;            // how long a line stays (half while others wait)

    void Describe(host::Fields& f) override;
    void Awake() override;
    void Update() override;

    // Queues a line after those still waiting; mark: the index of the mark it points at.
    void Show(const std::string& line, std::optional<int> mark = std::nullopt);
    // The line up now ("" while none).
    std::string Current() const;

  private:
    struct Line {
        std::string text;
        std::optional<int> mark;
    };
    void Present();

    std::deque<Line> lines;  // the first is up
    double shownAt = 0;
};
