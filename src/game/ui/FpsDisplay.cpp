/*
 * Smooths unscaled frame time, so the rate still reads while the game is paused or slowed.
 */
#include "game/ui/FpsDisplay.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiText.h"

namespace game {

engine::Color FpsDisplay::ColorFor(float fps) {
  if (fps < 41.0f) {
    return {1.0f, 0.0f, 0.0f, 1.0f};
  }
  if (fps < 51.0f) {
    return {1.0f, 0.92f, 0.016f, 1.0f};
  }
  if (fps < 56.0f) {
    return {0.0f, 1.0f, 0.0f, 1.0f};
  }
  return {0.0f, 0.0f, 1.0f, 1.0f};
}

void FpsDisplay::OnUpdate() {
  smoothed_ += (GetScene().GetTime().UnscaledDeltaTime() - smoothed_) * 0.1f;
  if (label == nullptr || smoothed_ <= 0.0f) {
    return;
  }
  const float fps = 1.0f / smoothed_;
  label->SetTextFormatted("{:.0f}", fps);
  // The colour uses the unrounded rate: 40.6 reads as 41 but is still red.
  label->SetColor(ColorFor(fps));
}

}  // namespace game
