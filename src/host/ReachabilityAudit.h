#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "host/FingerTap.h"

namespace host {

class Driver;
class Engine;

// How well a person can see and reach each tappable thing: plays a driver script and, before
// every tap of it, surveys every tappable node of the shown view with a finger (FingerTap). One
// row per node keeps the view where it showed best (a content is meant to be hidden until its
// lid opens, and a thing far off in a wide view is meant to be reached in a closer one).
class ReachabilityAudit {
  public:
    // The bar: the hit area's smaller side on the 1080 x 1920 layout, and its visible share.
    static constexpr float kMinSide = 100;
    static constexpr float kMinVisible = 0.6f;

    struct Row {
        std::string view, node;
        Vec2 hitSize{0};
        float visible = 0;
        std::string coveredBy;
        bool Passes() const;
    };

    ReachabilityAudit(Engine& engine, Driver& driver);
    // Whether a tap on the node does something (the game plugs in its tap rules); every node
    // with a collider on the tap layers when unset.
    std::function<bool(const Node&)> answersTaps;
    // Plays the script (stopping at the first failing line, as the driver does); false then.
    bool Run(std::istream& script);
    // Surveys every tappable node of the views shown now.
    void SurveyShown();
    std::vector<Row> Rows() const;
    // The rows as a Markdown table, failing rows marked.
    static void PrintTable(const std::vector<Row>& rows, std::ostream& out);
    // The name a view goes by: its camera node, with the parent's name when it is a bare
    // "Camera..." (several doors carry their own "Camera").
    static std::string ViewName(const Node& camera);

  private:
    Engine& engine;
    Driver& driver;
    std::map<std::string, Row> rows;
};

}  // namespace host
