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
