#pragma once
#include <optional>
#include <span>

#include "host/Math.h"
#include "host/UI.h"

namespace host {

class Node;

// An axis-aligned box in world space.
struct Box {
    Vec3 min{0}, max{0};
    Vec3 Center() const { return (min + max) * 0.5f; }
};

// The world box around every mesh of a node and the nodes under it, shown or not (a picture
// frames a thing the same way whatever the live scene shows); for a node without meshes its
// collider's box; none when it has neither.
std::optional<Box> WorldBox(const Node& node);
// The world box of the node's own mesh alone; none when it has none.
std::optional<Box> MeshBox(const Node& node);

// A still camera for a picture: looks along its rotation's +z with y up, like the world cameras.
// Points on a picture are in its layout units with the origin at its centre, y up.
struct Shot {
    Vec3 eye{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 50;  // vertical, degrees
    Vec2 size{1000, 750};    // the picture in layout units
    float nearClip = 0.05f;

    // The point on the picture and the distance along the view axis (negative: behind).
    Vec3 Project(const Vec3& world) const;
    // The rectangle on the picture around a box; none when part of the box lies behind the eye.
    std::optional<Rect> Project(const Box& box) const;
};

// A thing to frame: its box should fall inside the rectangle of the picture.
struct ShotTarget {
    Box box;
    Rect rect;
};

// Aims a camera from near `eye` so that each target's box falls inside its rectangle and fills a
// good part of it, with no occluder on the line from the eye to a target's centre. The eye moves
// towards the targets along the line of sight and a little sideways; the field of view lies
// between 20 and 75 degrees.
Shot FrameShot(const Vec3& eye, std::span<const ShotTarget> targets, Vec2 size,
               std::span<const Box> occluders = {});

// Whether the segment from a to b passes through the box (its ends excluded).
bool Crosses(const Box& box, const Vec3& a, const Vec3& b);

}  // namespace host
