/*
 * Fits a screen-space root canvas to its pixel area and converts points between screen and world.
 * The setters here store a value and end in Sync, which takes the area from PixelRect and the
 * factor from ComputeScaleFactor, then writes the rect's size and the object's transform.
 * EventCamera decides whether conversions go through a camera or take pixels as world units.
 * OnEnable registers the canvas with the scene's UiSystem and OnDisable removes it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
  renderMode_ = mode;
  Sync();
}

void Canvas::SetWorldCamera(Camera2D* camera) {
  camera_ = camera;
  Sync();
}

Camera2D* Canvas::EventCamera() const {
  if (renderMode_ == CanvasRenderMode::ScreenSpaceOverlay) {
    return nullptr;
  }
  if (camera_ != nullptr) {
    return camera_;
  }
  return Camera2D::Main(GetScene());
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
  scaleMode_ = mode;
  Sync();
}

void Canvas::SetReferenceResolution(const Vector2& resolution) {
  // A zero or negative side becomes 1, since ComputeScaleFactor divides by both sides and takes
  // the logarithm of the result.
  referenceResolution_ = {resolution.x > 0.0f ? resolution.x : 1.0f, resolution.y > 0.0f ? resolution.y : 1.0f};
  Sync();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = engine::Clamp01(match);
  Sync();
}

void Canvas::SetConstantScaleFactor(float scale) {
  constantScale_ = scale > 0.0f ? scale : 1.0f;
  Sync();
}

RectTransform& Canvas::GetRectTransform() { return RectTransform::Of(Object()); }

Vector2 Canvas::Size() const {
  const RectTransform* rect = RectTransform::Find(Object());
  return rect != nullptr ? rect->Size() : Vector2{};
}

bool Canvas::IsRootCanvas() const {
  for (const SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
    if (o->GetComponent<Canvas>() != nullptr) {
      return false;
    }
  }
  return true;
}

Rect Canvas::PixelRect() const {
  if (renderMode_ == CanvasRenderMode::ScreenSpaceCamera) {
    if (const Camera2D* camera = EventCamera()) {
      return camera->PixelRect();
    }
  }
  const UiSystem* system = UiSystem::Find(GetScene());
  const Vector2 size = system != nullptr ? system->GetScreen().Size()
                                         : Vector2{static_cast<float>(Screen::kDefaultWidth),
                                                   static_cast<float>(Screen::kDefaultHeight)};
  return {0.0f, 0.0f, size.x, size.y};
}

float Canvas::ComputeScaleFactor(const Rect& pixels) const {
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) {
    return constantScale_;
  }
  // A zero side would send its logarithm to minus infinity, so an empty area counts as unscaled.
  if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
    return 1.0f;
  }
  // Blend on a log scale: halfway between a screen twice as wide and one the
  // same height is the square root of two, not 1.5.
  const float logWidth = std::log2(pixels.width / referenceResolution_.x);
  const float logHeight = std::log2(pixels.height / referenceResolution_.y);
  // With reference 1920 x 1080, match 0.5 and a 960 x 2160 screen, the logs are -1 and 1, their
  // blend is 0 and the factor is 1.
  return std::exp2(Lerp(logWidth, logHeight, match_));
}

void Canvas::Sync() {
  if (renderMode_ == CanvasRenderMode::WorldSpace || !IsRootCanvas()) {
    scaleFactor_ = 1.0f;
    return;
  }
  const Rect pixels = PixelRect();
  scaleFactor_ = ComputeScaleFactor(pixels);
  RectTransform& rect = GetRectTransform();
  // 3840 x 2160 pixels at factor 2 make a canvas of 1920 x 1080 units; a changed size also
  // re-places the rects below.
  rect.SetSizeDelta(pixels.Size() / scaleFactor_);
  // The object's origin is its rect's pivot, so it goes to the pixel under the pivot: (960, 540)
  // for a centred pivot on 1920 x 1080.
  const Vector2 pivotPixel = pixels.PointAt(rect.Pivot());
  Transform& transform = GetTransform();
  transform.SetLocalEulerAngles({});
  const Camera2D* camera = renderMode_ == CanvasRenderMode::ScreenSpaceCamera ? EventCamera() : nullptr;
  if (camera != nullptr) {
    const float worldPerPixel = camera->WorldUnitsPerPixel();
    // Canvas units to pixels, then pixels to world units: factor 2 at 0.01 world units per pixel
    // scales by 0.02.
    const float scale = scaleFactor_ * worldPerPixel;
    transform.SetLocalScale({scale, scale, 1.0f});
    transform.SetPosition(camera->ScreenToWorld(pivotPixel, 0.0f));
  } else {
    transform.SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
    transform.SetPosition({pivotPixel.x, pivotPixel.y, 0.0f});
  }
}

bool Canvas::CanMapScreen() const {
  // A camera canvas without a camera falls back to overlay placement, which maps exactly.
  return renderMode_ != CanvasRenderMode::WorldSpace || EventCamera() != nullptr;
}

Vector3 Canvas::ScreenToWorld(const Vector2& screen, float z) const {
  if (const Camera2D* camera = EventCamera()) {
    return camera->ScreenToWorld(screen, z);
  }
  return {screen.x, screen.y, z};
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
  if (const Camera2D* camera = EventCamera()) {
    return camera->WorldToScreen(world);
  }
  return world.XY();
}

void Canvas::OnCreate() { RectTransform::Of(Object()); }

void Canvas::OnEnable() {
  UiSystem& system = UiSystem::Of(GetScene());
  // Zero means not yet numbered. The number survives disabling and enabling again, so ties in the
  // draw order keep their order.
  if (serial_ == 0) {
    serial_ = system.NextSerial();
  }
  system.AddCanvas(*this);
  Sync();
}

void Canvas::OnDisable() {
  if (UiSystem* system = UiSystem::Find(GetScene())) {
    system->RemoveCanvas(*this);
  }
}

void Canvas::OnUpdate() { Sync(); }

}  // namespace engine
