// The screen the scene is shown on: size in pixels, safe area, orientation, dpi.
//
// Screen coordinates are pixels with the origin at the bottom-left corner and
// y growing upwards (the convention of the camera and the UI maths); a front
// end whose window reports y downwards flips it once, where it reads its
// events. The safe area is the part of the screen not covered by notches or
// rounded corners; it defaults to the whole screen and is set again to the
// whole screen whenever the size changes, so a front end sets the size first
// and the safe area after it. Every change lays the canvases out again at once,
// so anchored UI follows the new shape before anyone reads it.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/ScreenOrientation.h"

namespace engine {

class UiSystem;

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;
  static constexpr float kDefaultDpi = 96.0f;

  explicit Screen(UiSystem* owner = nullptr) : owner_(owner) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  float Aspect() const { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
  // Sizes below one pixel are raised to one. Resets the safe area to the whole screen
  // and the orientation to the one the shape suggests.
  void SetSize(int width, int height);

  const Rect& SafeArea() const { return safeArea_; }
  // Clamped to the screen.
  void SetSafeArea(const Rect& area);

  ScreenOrientation Orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
  bool IsLandscape() const {
    return orientation_ == ScreenOrientation::LandscapeLeft || orientation_ == ScreenOrientation::LandscapeRight;
  }

  float Dpi() const { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : kDefaultDpi; }

  // Counts every change of size or safe area, so layouts can tell that they are stale.
  unsigned Version() const { return version_; }

 private:
  void Changed();

  UiSystem* owner_;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  Rect safeArea_{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  float dpi_ = kDefaultDpi;
  unsigned version_ = 0;
};

}  // namespace engine
