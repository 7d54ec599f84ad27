#include "exploration/CameraAsp.h"

#include <cmath>

#include "host/Camera.h"
#include "host/ComponentRegistry.h"
#include "host/Fields.h"
#include "host/Platform.h"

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
    // The aspect of what the camera draws into: the screen, or the part of it its viewport
    // takes (the world draws above the item strip's deck), so that the reference width of the
    // view always fills the width it is drawn at.
    const host::Vec4& rect = _camera->rect;
    const float drawn = CalcAspect(static_cast<float>(platform.ScreenWidth()) * rect.z,
                                   static_cast<float>(platform.ScreenHeight()) * rect.w);
    _camera->fieldOfView = CalcVerticalFOV(reference, drawn);
}
