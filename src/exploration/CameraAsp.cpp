#include "exploration/CameraAsp.h"

#include <algorithm>
#include <cmath>

#include "host/Camera.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Platform.h"
#include "host/UI.h"

HOST_REGISTER_COMPONENT(CameraAsp);

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void CameraAsp::Describe(host::Fields& f) {
    f("_camera", _camera);
    f("_isDisable", _isDisable);
    f("_baseAspect", _baseAspect);
    f("_baseFieldOfView", _baseFieldOfView);
}

float CameraAsp::CalcAspect(float width, float height) {
    return width / height;
}

float CameraAsp::CalcHorizontalFOV(float verticalFOV, float aspect) {
    return 2.0f * std::atan(std::tan(verticalFOV * kDegToRad / 2.0f) * aspect) * kRadToDeg;
}

float CameraAsp::CalcVerticalFOV(float horizontalFOV, float aspect) {
    return 2.0f * std::atan(std::tan(horizontalFOV * kDegToRad / 2.0f) / aspect) * kRadToDeg;
}

void CameraAsp::Apply() {
    if (!_camera) return;
    if (_isDisable) {
        if (_camera->fieldOfView != _baseFieldOfView) _camera->fieldOfView = _baseFieldOfView;
        return;
    }
    const float reference =
        CalcHorizontalFOV(_baseFieldOfView, CalcAspect(_baseAspect.x, _baseAspect.y));
    const host::Platform& platform = host::Platform::Current();
    const host::Vec2 screen(platform.ScreenWidth(), platform.ScreenHeight());
    // The part of the screen the camera draws into (the world draws above the item strip's
    // deck), in layout units, and the same part on the reference screen: the interface keeps its
    // size in layout units and gives the extra length of a taller or wider screen to the view.
    const host::Vec4& rect = _camera->rect;
    const host::Vec2 layout(1080, 1080 * _baseAspect.y / _baseAspect.x);
    const float scale = host::Canvas::ScaleFactorFor(screen, layout);
    const host::Vec2 drawn = host::Vec2(rect.z, rect.w) * screen / scale;
    const host::Vec2 drawnOnReference = drawn - (screen / scale - layout);
    // The reference's width of view always fills the width; on a wider screen the reference's
    // height of view fills the height instead, so no shape shows less than the reference.
    float fov = CalcVerticalFOV(reference, CalcAspect(drawn.x, drawn.y));
    if (drawnOnReference.x > 0 && drawnOnReference.y > 0)
        fov = std::max(
            fov, CalcVerticalFOV(reference, CalcAspect(drawnOnReference.x, drawnOnReference.y)));
    _camera->fieldOfView = fov;
}
