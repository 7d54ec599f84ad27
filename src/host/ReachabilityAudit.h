#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/FingerTap.h"

namespace host {

class Driver;
class Engine;

// How well a person can see and reach each tappable thing: plays a driver script and, before
// every tap of it, surveys every tappable node of the shown view with a finger (FingerTap). One
// row per node keeps the view where it showed best (a content is meant to be hidden until its
// lid opens, and a thing far off in a wide view is meant to be reached in a closer one).
// Along the same play it looks for the marks of every lock's clue: each keeps the size it showed
// best, and a clue is readable when every mark of it showed large enough in some view.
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

    // A clue's mark must show at least this large (its drawn box's smaller side, 1080 x 1920).
    static constexpr float kMinMark = 24;

    // One mark of a clue (a numeral, a notch, a jar): the meshes drawn under these node paths.
    struct ClueMark {
        std::string name;
        std::vector<std::string> paths;
    };
    struct Clue {
        std::string lock;
        std::vector<ClueMark> marks;
    };
    // A clue at its weakest: the mark that showed smallest, where it showed best.
    struct ClueRow {
        std::string lock, mark, view;  // view: "" when the mark never showed
        size_t marks = 0;
        float size = 0;
        bool Passes() const { return size >= kMinMark; }
    };

    ReachabilityAudit(Engine& engine, Driver& driver);
    // Whether a tap on the node does something (the game plugs in its tap rules); every node
    // with a collider on the tap layers when unset.
    std::function<bool(const Node&)> answersTaps;
    // The clues to look for (the game plugs in its locks' clues).
    std::vector<Clue> clues;
    // Plays the script (stopping at the first failing line, as the driver does); false then.
    bool Run(std::istream& script);
    // Surveys every tappable node of the views shown now.
    void SurveyShown();
    std::vector<Row> Rows() const;
    // One row per clue, in the order of `clues`.
    std::vector<ClueRow> ClueRows() const;
    // The rows as Markdown tables, failing rows marked.
    static void PrintTable(const std::vector<Row>& rows, std::ostream& out);
    static void PrintClueTable(const std::vector<ClueRow>& rows, std::ostream& out);
    // The name a view goes by: its camera node, with the parent's name when it is a bare
    // "Camera..." (several doors carry their own "Camera").
    static std::string ViewName(const Node& camera);

  private:
    void LookForClues(FingerTap& finger);

    Engine& engine;
    Driver& driver;
    std::map<std::string, Row> rows;
    struct SeenMark {
        float size = 0;
        std::string view;
    };
    std::map<std::pair<std::string, std::string>, SeenMark> marksSeen;  // by (lock, mark)
};

}  // namespace host
