// An orthographic camera looking down the z axis at the 2D world.
//
// The camera shows a box of the world centred on its position: the
// orthographic size is half the box's height in world units, the width
// follows from the aspect of the screen area it draws into (its viewport, a
// normalised rect of the screen, the whole screen by default). Rotation of the
// camera object is ignored: the game never turns its camera.
//
// The shake offset is added to the position for drawing and for every
// conversion, so a shaking camera moves what the player sees and where a
// finger lands in the world alike, while the camera object itself stays put.
// ShakeCamera draws its whole path from the generator it is given at the
// moment it is called (so a seeded scene shakes the same way every run) and
// plays it back in scaled time: `vibrato` direction changes per second, each
// a random point within `strength` of the centre, linearly joined, fading
// out to nothing by the end when asked to.
//
// Each scene has one main camera, Camera2D::Main(scene): the first enabled
// camera flagged main, in the order cameras were enabled.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Random;
class Scene;
class Screen;

class Camera2D : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 5.0f;
  static constexpr int kMaxShakePoints = 64;

  Camera2D() = default;

  // The scene's main camera, or nullptr.
  static Camera2D* Main(const Scene& scene);

  bool IsMainCamera() const { return isMain_; }
  void SetMainCamera(bool isMain) { isMain_ = isMain; }

  float OrthographicSize() const { return orthographicSize_; }
  // Sizes at or below zero are refused (kept as they were).
  void SetOrthographicSize(float size);
  // Normalised rect of the screen the camera draws into.
  const Rect& Viewport() const { return viewport_; }
  void SetViewport(const Rect& viewport);
  const Color& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }

  // Width over height of the area it draws into.
  float Aspect() const;
  // The viewport in screen pixels.
  Rect PixelRect() const;
  // World units covered by one screen pixel.
  float WorldUnitsPerPixel() const;

  // The point the view is centred on: the object's position plus the shake offset.
  Vector3 ViewPosition() const;
  const Vector3& ShakeOffset() const { return shakeOffset_; }
  void SetShakeOffset(const Vector3& offset) { shakeOffset_ = offset; }

  // Screen pixels (origin bottom-left, y up) <-> world. z is the world z to give the point.
  Vector3 ScreenToWorld(const Vector2& screen, float z = 0.0f) const;
  Vector2 WorldToScreen(const Vector3& world) const;
  // Viewport coordinates: (0, 0) bottom-left of the view, (1, 1) top-right.
  Vector3 ViewportToWorld(const Vector2& viewport, float z = 0.0f) const;
  Vector2 WorldToViewport(const Vector3& world) const;
  // The world area in view (x, y of its bottom-left corner).
  Rect WorldRect() const;

  void ShakeCamera(float duration, float strength, Random& random, float vibrato = 10.0f, bool fadeOut = true);
  void StopShake();
  bool IsShaking() const { return shakeSegments_ > 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  const Screen* GetScreen() const;
  Vector2 ScreenSize() const;

  bool isMain_ = true;
  float orthographicSize_ = kDefaultOrthographicSize;
  Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
  Color background_{0.0f, 0.0f, 0.0f, 1.0f};
  Vector3 shakeOffset_{};

  std::array<Vector2, kMaxShakePoints + 1> shakePoints_{};
  int shakeSegments_ = 0;
  float shakeDuration_ = 0.0f;
  float shakeElapsed_ = 0.0f;
  bool shakeFades_ = true;
};

}  // namespace engine
