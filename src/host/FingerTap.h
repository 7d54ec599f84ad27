#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Math.h"
#include "host/UI.h"

namespace host {

class Camera;
class Collider;
class Engine;
class MeshRenderer;
class Node;

// What a finger finds when it looks for a node on the screen: the node's hit area (where the tap
// ray meets one of its colliders) sampled on a grid of the shown camera's image, and for every
// sample whether a tap there reaches the node and shows it, or what is in the way (a button or
// panel of the interface, another node's collider, a drawn mesh in front).
struct FingerSurvey {
    Camera* camera = nullptr;   // the shown camera the node was found in (null: not visible)
    Vec2 hitSize{0};            // the hit area's width and height, reference-layout pixels
    int samples = 0;            // grid samples inside the hit area
    int clear = 0;              // ... of which a tap reaches the node and the node is in front
    std::string coveredBy;      // what covers most of the rest ("" when nothing does)
    float room = 0;             // side of the largest clear square, reference-layout pixels
    std::optional<Vec2> point;  // the sample nearest the centre of that square, screen pixels

    float VisibleShare() const { return samples ? float(clear) / float(samples) : 0.0f; }
};

// How large a drawn mark (a painted number, a notch, a lens) looks in the shown views.
struct MarkSighting {
    Camera* camera = nullptr;  // the view it looks largest in (null: no view shows it)
    float size = 0;            // the smaller side of its drawn box there, reference-layout pixels
};

// Looks at the world as it is now: made for one moment (a tap, a round of the audit), since it
// keeps what each camera draws. Its rays are the tap rays of the views (WorldTap), so it finds
// the node where a tap there would land on it, as far as the camera sees and on the layers it taps.
class FingerTap {
  public:
    // A fingertip: the clear square a tap needs around its point, reference-layout pixels.
    static constexpr float kFinger = 40;

    // The full grid of an aim, and the grid a tap looks on first. The sanitizer and emulated
    // builds, many times slower, look on a coarser one first and on the full one only where that
    // finds no place (AimAsTap): the point tapped is always a sample found clear, so a coarser
    // grid never taps where the node is not in front.
    static constexpr int kFullSamples = 40;
#if defined(__SANITIZE_ADDRESS__) || defined(ESCAPEROOM_EMULATED)
    static constexpr int kAimSamples = 20;
#else
    static constexpr int kAimSamples = kFullSamples;
#endif

    // samplesPerSide: the grid over a node's box (finer aims better, coarser surveys faster).
    explicit FingerTap(Engine& engine, int samplesPerSide = kFullSamples);
    FingerSurvey Survey(const Node& node);
    // Where a finger taps the node, or why it cannot: "not visible", "covered by NAME" or
    // "smaller than a finger".
    std::optional<Vec2> Aim(const Node& node, std::string& why);
    // The aim of a tap: on kAimSamples, then on the full grid when that finds no place.
    static std::optional<Vec2> AimAsTap(Engine& engine, const Node& node, std::string& why);
    // A mark drawn by the meshes under these nodes: seen in a view that draws all of them, wholly
    // in front of the camera, with at least one part in front of what else is drawn and not
    // under the interface.
    MarkSighting Look(const std::vector<const Node*>& parts);
    // The interface element that takes a pointer at this screen point instead of the world.
    static Node* CoveringUI(Engine& engine, Vec2 screenPoint);

  private:
    // Where on the screen each drawn mesh and each live collider lies.
    struct Sight {
        std::vector<std::pair<const MeshRenderer*, Rect>> drawn;
        std::vector<std::pair<Collider*, Rect>> colliders;
    };
    const Sight& SightOf(const Camera& camera);
    FingerSurvey SurveyIn(const Node& node, Camera& camera);
    float MarkSize(const std::vector<const Node*>& parts, const Camera& camera);
    Vec2 PixelsPerReference() const;

    Engine& engine;
    int samplesPerSide;
    std::map<const Camera*, Sight> sights;
};

}  // namespace host
