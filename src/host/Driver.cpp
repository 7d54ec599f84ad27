/*
 * Reads text commands and plays them against the engine as pointer presses, key presses, simulated
 * time and printed state. RunLine splits a line into a command and its argument and hands it to a
 * method that returns false through Fail, which ends Run. The tapping commands first turn a node's
 * name into a screen point, then share Click, which queues input and steps frames so that the
 * engine has handled it before the next line is read.
 */
#include "host/Driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "host/Camera.h"
#include "host/Engine.h"
#include "host/EventSystem.h"
#include "host/FingerTap.h"
#include "host/Physics.h"
#include "host/Platform.h"
#include "host/UI.h"
#include "host/WorldTap.h"

namespace host {

namespace {

std::string Num(float v) {
    // Values that would round to zero become plain 0, so -0.00003 prints as "0" and not as "-0".
    if (std::abs(v) < 5e-5f) v = 0;
    char b[32];
    // Four decimals are printed and then trimmed: 1.5 goes from "1.5000" to "1.5", and 10 from
    // "10.0000" through "10." to "10". The point stops the trimming before it reaches zeros of the
    // whole part.
    std::snprintf(b, sizeof b, "%.4f", v);
    std::string s = b;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

}  // namespace

Driver::Driver(Engine& e, std::ostream& o, std::ostream& r) : engine(e), out(o), err(r) {}

std::string Driver::FormatVec(const Vec3& v) {
    return "(" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + ")";
}

bool Driver::Fail(const std::string& message) {
    err << "error: " << message << "\n";
    return false;
}

bool Driver::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!RunLine(line)) {
            err << "error: script line " << number << ": " << line << "\n";
            return false;
        }
    }
    return true;
}

bool Driver::RunLine(const std::string& raw) {
    // Without a '#', find gives npos and the whole line is kept. A '#' inside a name or value cuts
    // the line there too.
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::string cmd;
    // Blank lines and lines holding just a comment succeed without doing anything.
    if (!(in >> cmd)) return true;
    std::string rest;
    // The argument keeps its inner spaces, so node names may contain them; trailing blanks and the
    // '\r' of Windows line ends are dropped, or names would not match.
    std::getline(in >> std::ws, rest);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '\t'))
        rest.pop_back();
    if (cmd == "advance") {
        char* end = nullptr;
        const double seconds = std::strtod(rest.c_str(), &end);
        // strtod stops at the first character it can't use, so "2s" leaves "s" and fails. Empty
        // text needs its own test, because there the stop is already the end of the string.
        if (rest.empty() || *end) return Fail("advance needs a number of seconds");
        return Advance(seconds);
    }
    if (cmd == "tap") return Tap(rest);
    if (cmd == "tap-collider") return TapCollider(rest);
    if (cmd == "tap-at") {
        std::istringstream xy(rest);
        float x, y;
        if (!(xy >> x >> y)) return Fail("tap-at needs X Y");
        return TapAt({x, y});
    }
    if (cmd == "press") return Press(rest);
    if (cmd == "key") {
        if (rest != "back") return Fail("unknown key \"" + rest + "\"");
        return Back();
    }
    if (cmd == "get") {
        if (!getField) return Fail("no progress record");
        auto v = getField(rest);
        if (!v) return Fail("unknown field \"" + rest + "\"");
        out << rest << "=" << *v << "\n";
        return true;
    }
    if (cmd == "set") {
        std::istringstream fv(rest);
        std::string field, value;
        fv >> field;
        std::getline(fv >> std::ws, value);
        // The field is a single word and the value is the remainder, which may be empty or contain
        // spaces.
        if (!setField || !setField(field, value))
            return Fail("cannot set \"" + field + "\" to \"" + value + "\"");
        return true;
    }
    if (cmd == "print") {
        std::istringstream wn(rest);
        std::string what, name;
        wn >> what;
        std::getline(wn >> std::ws, name);
        return Print(what, name);
    }
    return Fail("unknown command \"" + cmd + "\"");
}

bool Driver::Advance(double seconds) {
    // Engine::Advance ignores a span outside the range silently, so it is tested here to make the
    // script fail instead.
    if (!Engine::IsSimulatedSpan(seconds))
        return Fail("advance takes 0 to 86400 seconds (one simulated day)");
    engine.Advance(seconds);
    return true;
}

void Driver::Click(Vec2 screen) {
    Input& input = engine.GetInput();
    // The press and the release each get their own frame, so the engine latches the press before
    // the release is queued.
    for (const bool down : {true, false}) {
        if (pointer) {
            pointer(screen, down);
        } else if (down) {
            input.QueuePointerDown(screen);
        } else {
            input.QueuePointerUp(screen);
        }
        engine.Frame();
    }
}

Vec2 Driver::ReferenceToScreen(Vec2 r) const {
    const Platform& p = engine.GetPlatform();
    // Each axis scales by itself: on a screen of 540 x 960 pixels the reference point (540, 960)
    // becomes (270, 480).
    return {r.x * p.ScreenWidth() / 1080.0f, r.y * p.ScreenHeight() / 1920.0f};
}

std::optional<Vec2> Driver::TapPoint(const Node& node, std::string* why) const {
    std::string reason;
    auto p = FingerTap::AimAsTap(engine, node, reason);
    if (!p && why) *why = reason;
    return p;
}

std::optional<Vec2> Driver::ColliderPoint(const Node& node, std::string* why) const {
    const Collider* collider = nullptr;
    // The first enabled collider in component order is the one used; disabled ones are passed
    // over.
    for (size_t i = 0; i < node.ComponentCount() && !collider; ++i)
        if (auto* c = dynamic_cast<const Collider*>(node.ComponentAt(i)); c && c->Enabled())
            collider = c;
    if (!collider) {
        if (why) *why = "\"" + node.name + "\" has no enabled collider";
        return std::nullopt;
    }
    const Vec3 center = collider->WorldCenter();
    // Cameras come with the greatest depth first. The first one that draws the layer and has the
    // collider's centre in view settles the result: if the UI leaves no usable point there, the
    // cameras after it are not tried.
    for (Camera* cam : engine.ShownCameras()) {
        if (!cam->Draws(node.layer)) continue;
        const Vec3 sp = cam->WorldToScreenPoint(center);
        // Here z is compared as the distance from the camera, which rules out centres behind it or
        // outside its clip planes even when their x and y land on the screen.
        if (sp.z <= cam->nearClipPlane || sp.z > cam->farClipPlane) continue;
        if (!cam->ContainsScreenPoint(Vec2(sp))) continue;
        if (auto p = UncoveredPoint(*cam, node, Vec2(sp))) return p;
        const Node* cover = EventSystem::RaycastUI(engine, Vec2(sp));
        if (why)
            *why = "the UI covers \"" + node.name + "\"" +
                   (cover ? " (\"" + cover->name + "\" lies over it)" : "");
        return std::nullopt;
    }
    if (why) *why = "no shown camera sees \"" + node.name + "\"";
    return std::nullopt;
}

// A finger aims at the middle of what it sees; when a UI element lies over that point (a greyed
// turn arrow over an object), it moves out to the nearest point around it that no UI covers and
// where the node itself is hit.
std::optional<Vec2> Driver::UncoveredPoint(const Camera& cam, const Node& node, Vec2 aim) const {
    constexpr float kStep = 20;
    constexpr int kRings = 8;
    // Ring 0 is the aim itself; the others lie 20 pixels apart, out to 160, with 12 points each at
    // steps of 30 degrees. Ring 2 with k = 3 gives an angle of 90 degrees, so it tries the point
    // 40 pixels along y from the aim.
    for (int ring = 0; ring <= kRings; ++ring) {
        const int spokes = ring == 0 ? 1 : 12;
        for (int k = 0; k < spokes; ++k) {
            const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(spokes);
            const Vec2 p =
                aim + kStep * static_cast<float>(ring) * Vec2(std::cos(angle), std::sin(angle));
            if (!cam.ContainsScreenPoint(p) || EventSystem::RaycastUI(engine, p)) continue;
            Ray ray;
            RaycastHit hit;
            // The aim is accepted even if another object takes the ray there, as it is the centre
            // that was asked for. Points further out must hit this very node, since they may lie
            // beside its collider.
            if (ring == 0 || WorldTap::Cast(cam, p, ray, hit) == &node) return p;
        }
    }
    return std::nullopt;
}

std::optional<Vec2> Driver::PressPoint(const Node& node) const {
    auto* rt = node.Get<RectTransform>();
    if (!rt) return std::nullopt;
    // The middle of the rectangle is used without asking whether another element lies over it.
    return rt->ScreenRect().Center();
}

bool Driver::Tap(const std::string& name) {
    return TapWith(name, &Driver::TapPoint);
}

bool Driver::TapCollider(const std::string& name) {
    return TapWith(name, &Driver::ColliderPoint);
}

bool Driver::TapWith(const std::string& name, PointOf pointOf) {
    Node* node = engine.Find(name);
    if (!node) return Fail("no active node \"" + name + "\"");
    std::string why;
    // The member pointer selects the aiming rule, TapPoint or ColliderPoint; the lookup, the error
    // text and the click are the same for both.
    auto p = (this->*pointOf)(*node, &why);
    if (!p) return Fail("cannot tap: " + why);
    Click(*p);
    return true;
}

bool Driver::TapAt(Vec2 reference) {
    Click(ReferenceToScreen(reference));
    return true;
}

bool Driver::Press(const std::string& name) {
    Node* node = engine.Find(name);
    if (!node) return Fail("no active UI element \"" + name + "\"");
    auto p = PressPoint(*node);
    if (!p) return Fail("\"" + name + "\" is not a UI element");
    Click(*p);
    return true;
}

bool Driver::Back() {
    if (backKey) {
        backKey();
    } else {
        engine.GetInput().QueueBackKey();
    }
    // One frame is enough for a key, which has no release to follow.
    engine.Frame();
    return true;
}

bool Driver::Print(const std::string& what, const std::string& name) {
    if (what == "cameras") {
        std::string list;
        for (Camera* c : engine.ShownCameras()) list += (list.empty() ? "" : ",") + c->N().name;
        out << "cameras=" << list << "\n";
        return true;
    }
    if (what == "selection") {
        if (!selection) return Fail("no item list");
        out << "selection=" << selection() << "\n";
        return true;
    }
    // Inactive nodes are found too, so a script can check that something is hidden. The lookup
    // comes before the kind of print is examined, so a missing node is reported first.
    Node* node = engine.FindAny(name);
    if (!node) return Fail("no node \"" + name + "\"");
    if (what == "node") {
        out << name << " active=" << Bool(node->ActiveInHierarchy()) << " layer=" << node->layer
            << " pos=" << FormatVec(node->LocalPosition())
            << " euler=" << FormatVec(node->LocalEulerAngles()) << "\n";
        return true;
    }
    if (what == "text") {
        auto* t = node->Get<Text>();
        if (!t) return Fail("\"" + name + "\" has no text");
        out << name << " text=" << t->text << "\n";
        return true;
    }
    if (what == "image") {
        auto* i = node->Get<Image>();
        if (!i) return Fail("\"" + name + "\" has no image");
        out << name << " image=" << i->picture << "\n";
        return true;
    }
    if (what == "interactable") {
        auto* b = node->Get<Button>();
        if (!b) return Fail("\"" + name + "\" is not a button");
        out << name << " interactable=" << Bool(b->IsInteractable()) << "\n";
        return true;
    }
    return Fail("unknown print \"" + what + "\"");
}

}  // namespace host
