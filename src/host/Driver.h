#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "host/Math.h"

namespace host {

class Camera;

class Engine;
class Node;

// The scripted driver: one command per line ("#" starts a comment).
//   advance S | tap NAME | tap-collider NAME | tap-at X Y | press NAME | key back
//   get FIELD | set FIELD VALUE
//   print cameras | print node NAME | print text NAME | print image NAME
//   print interactable NAME | print selection
// `tap NAME` taps the node where a finger would: at a point of the shown view where the node is
// drawn in front, its collider takes the tap ray and no interface element is over it; it fails
// when the node is not visible, covered or smaller than a finger. `tap-collider NAME` taps the
// centre of the node's collider whatever is in the way (for tests of single rule rows).
// Points of tap-at are in the 1080 x 1920 reference layout, origin at the lower-left corner.
// A failing command prints an error and makes the run fail.
class Driver {
  public:
    Driver(Engine& engine, std::ostream& out, std::ostream& err);

    // Progress fields and the item selection belong to the game; it plugs them in.
    std::function<std::optional<std::string>(const std::string&)> getField;
    std::function<bool(const std::string&, const std::string&)> setField;
    std::function<std::string()> selection;
    // The frontend's input path, when set: the driver's pointer presses and releases and its back
    // key take it, as a real pointer's and key's would (the desktop's simulated ad sees them
    // first); the input reaches the engine before the driver's next frame.
    std::function<void(Vec2 screen, bool down)> pointer;
    std::function<void()> backKey;

    // Runs every line; false when any command failed (the run stops at the first failure).
    bool Run(std::istream& script);
    bool RunLine(const std::string& line);

    bool Advance(double seconds);
    bool Tap(const std::string& name);
    bool TapCollider(const std::string& name);
    bool TapAt(Vec2 reference);
    bool Press(const std::string& name);
    bool Back();

    // Screen pixels of a reference-layout point; the point a finger tap on the node uses; the
    // centre of the node's collider on the screen.
    Vec2 ReferenceToScreen(Vec2 reference) const;
    std::optional<Vec2> TapPoint(const Node& node, std::string* why = nullptr) const;
    std::optional<Vec2> ColliderPoint(const Node& node, std::string* why = nullptr) const;
    std::optional<Vec2> PressPoint(const Node& node) const;

    static std::string FormatVec(const Vec3& v);

  private:
    using PointOf = std::optional<Vec2> (Driver::*)(const Node&, std::string*) const;
    // Taps the active node at the point `pointOf` finds, or fails with its reason.
    bool TapWith(const std::string& name, PointOf pointOf);
    bool Fail(const std::string& message);
    bool Print(const std::string& what, const std::string& name);
    void Click(Vec2 screen);
    std::optional<Vec2> UncoveredPoint(const Camera& cam, const Node& node, Vec2 aim) const;

    Engine& engine;
    std::ostream& out;
    std::ostream& err;
};

}  // namespace host
