/*
 * Converts points between world, viewport and screen space, and plays back a precomputed shake.
 * Nothing is cached: each conversion rebuilds the pixel rect and aspect from the current screen,
 * viewport and size, so a resize takes effect at the next call. Screen conversions go through
 * viewport coordinates, which are measured from ViewPosition. ShakeCamera fills the point table,
 * OnUpdate turns it into shakeOffset_ each frame, and ViewPosition feeds that offset into the
 * conversions.
 */
#include "engine/ui/Camera2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Camera2D* Camera2D::Main(const Scene& scene) {
  const UiSystem* system = UiSystem::Find(scene);
  return system != nullptr ? system->MainCamera() : nullptr;
}

void Camera2D::SetOrthographicSize(float size) {
  if (size > 0.0f) {
    orthographicSize_ = size;
  }
}

void Camera2D::SetViewport(const Rect& viewport) {
  // Clipped to the unit square; if nothing is left, the whole screen is used, so the stored
  // viewport has a positive width and height.
  viewport_ = Rect{0.0f, 0.0f, 1.0f, 1.0f}.Intersect(viewport);
  if (viewport_.width <= 0.0f || viewport_.height <= 0.0f) {
    viewport_ = {0.0f, 0.0f, 1.0f, 1.0f};
  }
}

const Screen* Camera2D::GetScreen() const {
  const UiSystem* system = UiSystem::Find(GetScene());
  return system != nullptr ? &system->GetScreen() : nullptr;
}

Vector2 Camera2D::ScreenSize() const {
  if (const Screen* screen = GetScreen()) {
    return screen->Size();
  }
  // Without a UI system the default screen size stands in, so conversions still work.
  return {static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
}

Rect Camera2D::PixelRect() const {
  const Vector2 size = ScreenSize();
  return {viewport_.x * size.x, viewport_.y * size.y, viewport_.width * size.x, viewport_.height * size.y};
}

float Camera2D::Aspect() const {
  const Rect pixels = PixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

float Camera2D::WorldUnitsPerPixel() const {
  const Rect pixels = PixelRect();
  // Size 5 on a 1000 pixel high area gives 2 * 5 / 1000 = 0.01 units per pixel.
  return pixels.height > 0.0f ? 2.0f * orthographicSize_ / pixels.height : 0.0f;
}

Vector3 Camera2D::ViewPosition() const { return GetTransform().Position() + shakeOffset_; }

Vector3 Camera2D::ViewportToWorld(const Vector2& viewport, float z) const {
  const Vector3 center = ViewPosition();
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * Aspect();
  return {center.x + (viewport.x * 2.0f - 1.0f) * halfWidth, center.y + (viewport.y * 2.0f - 1.0f) * halfHeight, z};
}

Vector2 Camera2D::WorldToViewport(const Vector3& world) const {
  const Vector3 center = ViewPosition();
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * Aspect();
  // Inverse of ViewportToWorld: with size 5 and aspect 2, a point 5 units right of the centre
  // gives 5 / 20 + 0.5 = 0.75.
  return {(world.x - center.x) / (2.0f * halfWidth) + 0.5f, (world.y - center.y) / (2.0f * halfHeight) + 0.5f};
}

Vector3 Camera2D::ScreenToWorld(const Vector2& screen, float z) const {
  const Rect pixels = PixelRect();
  const Vector2 viewport{(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height};
  return ViewportToWorld(viewport, z);
}

Vector2 Camera2D::WorldToScreen(const Vector3& world) const {
  const Rect pixels = PixelRect();
  const Vector2 viewport = WorldToViewport(world);
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height};
}

Rect Camera2D::WorldRect() const {
  const Vector3 min = ViewportToWorld({0.0f, 0.0f});
  const Vector3 max = ViewportToWorld({1.0f, 1.0f});
  return Rect::FromMinMax(min.XY(), max.XY());
}

void Camera2D::ShakeCamera(float duration, float strength, Random& random, float vibrato, bool fadeOut) {
  if (duration <= 0.0f || strength <= 0.0f) {
    StopShake();
    return;
  }
  const float changes = std::ceil(duration * std::max(vibrato, 0.0f));
  // 0.5 s at vibrato 10 gives 5 segments. At least one is kept even at vibrato 0, and the cap
  // keeps the closing point at index `segments` inside the array.
  const int segments = std::clamp(static_cast<int>(changes), 1, kMaxShakePoints);
  shakePoints_[0] = {};
  for (int i = 1; i < segments; ++i) {
    shakePoints_[static_cast<std::size_t>(i)] = random.InsideUnitCircle() * strength;
  }
  // Both end points are zero, so the path starts and ends on the centre even without fading.
  shakePoints_[static_cast<std::size_t>(segments)] = {};
  shakeSegments_ = segments;
  shakeDuration_ = duration;
  shakeElapsed_ = 0.0f;
  shakeFades_ = fadeOut;
  shakeOffset_ = {};
}

void Camera2D::StopShake() {
  shakeSegments_ = 0;
  shakeOffset_ = {};
}

void Camera2D::OnUpdate() {
  // Returning here leaves an offset set through SetShakeOffset in place while no shake runs; a
  // running shake overwrites it.
  if (shakeSegments_ == 0) {
    return;
  }
  shakeElapsed_ += GetScene().GetTime().DeltaTime();
  if (shakeElapsed_ >= shakeDuration_) {
    StopShake();
    return;
  }
  const float progress = shakeElapsed_ / shakeDuration_;
  const float along = progress * static_cast<float>(shakeSegments_);
  // Rounding could bring `along` up to the segment count; the clamp keeps index + 1 on the last
  // point. With 5 segments at half time, along is 2.5: halfway between points 2 and 3, then halved
  // if fading.
  const int index = std::min(static_cast<int>(along), shakeSegments_ - 1);
  const float fraction = along - static_cast<float>(index);
  const Vector2 a = shakePoints_[static_cast<std::size_t>(index)];
  const Vector2 b = shakePoints_[static_cast<std::size_t>(index + 1)];
  Vector2 offset = a + (b - a) * fraction;
  if (shakeFades_) {
    offset = offset * (1.0f - progress);
  }
  shakeOffset_ = {offset.x, offset.y, 0.0f};
}

void Camera2D::OnEnable() { UiSystem::Of(GetScene()).AddCamera(*this); }

void Camera2D::OnDisable() {
  // Find may return null, in which case there is no list to leave.
  if (UiSystem* system = UiSystem::Find(GetScene())) {
    system->RemoveCamera(*this);
  }
}

}  // namespace engine
