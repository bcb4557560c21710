/*
 * Applies size and safe-area changes, then bumps the version and has the owning UI system sync its
 * canvases.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  safeArea_ = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
  const bool landscapeShape = width_ >= height_;
  // A square counts as landscape. An orientation that already agrees with the shape is kept, so
  // LandscapeRight survives a landscape resize.
  if (landscapeShape != IsLandscape()) {
    orientation_ = landscapeShape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  }
  Changed();
}

void Screen::SetSafeArea(const Rect& area) {
  const Rect whole{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
  safeArea_ = whole.Intersect(area);
  Changed();
}

void Screen::Changed() {
  // Counted before the sync, so code run by it sees the new version.
  ++version_;
  if (owner_ != nullptr) {
    owner_->SyncCanvases();
  }
}

}  // namespace engine
