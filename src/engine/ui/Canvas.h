// The root of a UI tree: how its canvas units map to the screen and the world.
//
// Render modes:
//   ScreenSpaceOverlay  drawn over everything; world units of the tree are
//                       screen pixels (the canvas object sits at the screen's
//                       pivot point, scaled by the scale factor).
//   ScreenSpaceCamera   the canvas fills the camera's view, so UI objects have
//                       real world positions (the gun can measure from the
//                       joystick's base to the finger in world units). The
//                       canvas object follows the camera, shake included, so
//                       the UI stays still on the screen.
//   WorldSpace          a rect placed in the world by its own transform (the
//                       hit-point bars over enemies); its size is its sizeDelta.
// Screen-space canvases are laid out by Sync(): the scale factor from the
// reference resolution (match width, height or between, on a log scale, so a
// match of 0.5 splits the difference evenly), then the canvas's size in
// canvas units = pixel size / scale factor, then its object's position and
// scale. Sync runs when the canvas is enabled, every frame, whenever the
// screen changes, and before every screen <-> canvas conversion; it writes the
// canvas object's transform, so a screen-space canvas belongs on a root object.
// A Canvas below another canvas is a plain rect of the outer one's tree.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera2D;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  Canvas() = default;

  CanvasRenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode);
  // The camera of a camera or world canvas; nullptr means the scene's main camera.
  Camera2D* WorldCamera() const { return camera_; }
  void SetWorldCamera(Camera2D* camera);
  // The camera used for screen <-> world: none for an overlay canvas.
  Camera2D* EventCamera() const;

  CanvasScaleMode ScaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode mode);
  const Vector2& ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& resolution);
  // 0 matches the width, 1 the height.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // The scale factor of ConstantPixelSize.
  float ConstantScaleFactor() const { return constantScale_; }
  void SetConstantScaleFactor(float scale);

  // Canvases draw by sorting layer, then order (overlay canvases above the rest).
  const std::string& SortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string_view name) { sortingLayer_ = name; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit (1 for a world canvas), as of the last Sync.
  float ScaleFactor() const { return scaleFactor_; }
  // The canvas's size in canvas units.
  Vector2 Size() const;
  // The screen area the canvas covers (the camera's pixel rect for a camera canvas).
  Rect PixelRect() const;
  bool IsRootCanvas() const;
  RectTransform& GetRectTransform();

  // Lays the canvas out for the current screen and camera (see above).
  void Sync();
  // Screen <-> world for this canvas's tree. Without a usable camera the
  // screen point is taken as the world point (as an overlay canvas does).
  Vector3 ScreenToWorld(const Vector2& screen, float z = 0.0f) const;
  Vector2 WorldToScreen(const Vector3& world) const;
  bool CanMapScreen() const;

  // Registration order among the scene's canvases (ties of the draw order).
  int Serial() const { return serial_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  float ComputeScaleFactor(const Rect& pixels) const;

  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  Camera2D* camera_ = nullptr;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1920.0f, 1080.0f};
  float match_ = 0.0f;
  float constantScale_ = 1.0f;
  std::string sortingLayer_{"Default"};
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
  int serial_ = 0;
};

}  // namespace engine
