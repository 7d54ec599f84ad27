#pragma once
#include "host/Camera.h"
#include "host/Component.h"
#include "host/Math.h"

// Keeps the horizontal field of view of the 9:16 layout on every screen: on a taller screen the
// camera's vertical field of view grows. On a wider one (up to 3:4, where the layout fits the
// height) it keeps the vertical field of view the view has on the reference screen, so the view
// grows wider and never crops above and below what the reference shows. With _isDisable the
// camera is held at _baseFieldOfView instead.
class CameraAsp : public host::Component {
    HOST_COMPONENT(CameraAsp)
  public:
    host::Camera* _camera = nullptr;
    bool _isDisable = false;
    host::Vec2 _baseAspect{9, 16};
    float _baseFieldOfView = 100;

    void Describe(host::Fields& f) override;
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

    static float CalcAspect(float width, float height);
    // Degrees in and out.
    static float CalcHorizontalFOV(float verticalFOV, float aspect);
    static float CalcVerticalFOV(float horizontalFOV, float aspect);

  private:
    void Apply();
};
