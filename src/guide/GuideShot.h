#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guide/GuidePictures.h"
#include "host/PictureCatalog.h"
#include "host/PictureShot.h"

namespace host {
class Engine;
class Node;
}  // namespace host

// A marker of the answer viewer: the step, the picture and the rectangle it carries there.
struct MarkerPlacement {
    Step step;
    std::string picture;
    MarkerRect rect;
};

// Every marked picture of every answer, in chain order.
std::vector<MarkerPlacement> MarkerPlacements();

// The marker's rectangle on the picture, in the picture's layout units (origin at its centre).
host::Rect MarkerArea(const MarkerRect& m);

// A camera node by the catalogue's name: "Door3/Camera" is the child "Camera" of "Door3".
host::Node* FindCameraNode(const host::Engine& engine, const std::string& name);

// The node the marker of a placement encloses (none when the catalogue names none or the scene
// lacks it).
host::Node* MarkedNode(const host::Engine& engine, const PictureEntry& entry,
                       const MarkerPlacement& placement);

// The shot of a guide picture of `size` layout units: aimed from near the picture's camera so
// that the thing each of its markers encloses falls inside that marker (only the fixed markers
// aim a picture that has any), or, for a picture without markers, so that its subject fills the
// middle of the picture. None when the picture is
// not a camera picture or its nodes are missing.
std::optional<host::Shot> GuideShot(const host::Engine& engine, const PictureEntry& entry,
                                    std::string_view picture,
                                    std::span<const MarkerPlacement> placements, host::Vec2 size);

// The nodes a picture draws whatever layers its camera draws: the ones its entry shows, its
// subject and the things it marks, each with the nodes under it. A revealed clue sits on the
// no-tap layer, which world cameras leave out; other nodes there (taken items out of play) stay
// out of the picture.
std::vector<const host::Node*> AnyLayerNodes(const host::Engine& engine, const PictureEntry& entry);

// Whether a picture draws the meshes of the node: its camera's culling mask takes the node's
// layer, or the node is one of the picture's any-layer nodes or lies under one.
bool PictureDraws(int cullingMask, std::span<const host::Node* const> anyLayer,
                  const host::Node& node);

// How plainly a picture's shot shows a thing. The rays from the eye through a grid of points in
// the thing's box that meet one of its meshes that the picture's camera draws (shown or not;
// its collider's box for a bare tap area) are followed: `onPicture` is the share of them that lie
// on the picture, `share` the share of those that meet the thing before any other mesh the picture
// draws (with the picture's shown and hidden nodes), and `coveredBy` the node in front of most of
// the others.
struct ThingSight {
    bool drawn = false;  // the picture's camera draws the thing (or it is a tap area)
    float onPicture = 0;
    float share = 0;
    const host::Node* coveredBy = nullptr;
};
ThingSight SeeThing(const host::Engine& engine, const PictureEntry& entry, const host::Shot& shot,
                    const host::Node& thing);
