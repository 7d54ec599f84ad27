#pragma once
#include "host/Component.h"
#include "host/Math.h"

namespace host {

// A camera looking along its node's +z axis, with y up. Shown while enabled and active.
class Camera : public Component {
    HOST_COMPONENT(Camera)
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    int cullingMask = ~(1 << 2);  // world cameras never draw the no-tap layer by default
    Vec4 rect{0, 0, 1, 1};        // viewport x, y, width, height (0..1 of the screen)
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
    std::string clearFlags = "SolidColor";  // "SolidColor", "Depth", "Nothing"

    void Describe(Fields& f) override;

    bool Draws(int layer) const { return (cullingMask >> layer) & 1; }
    // Width / height of the camera's viewport on the current screen.
    float Aspect() const;
    // The viewport in screen pixels (x, y, width, height), origin lower-left.
    Vec4 PixelRect() const;
    bool ContainsScreenPoint(Vec2 p) const;
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // Screen pixels (x, y) and the distance along the view axis (z; negative behind).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Mat4 ViewMatrix() const;        // right-handed view for rendering (looks down -z)
    Mat4 ProjectionMatrix() const;  // OpenGL clip space

  protected:
    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace host
