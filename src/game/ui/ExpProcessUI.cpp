/*
 * Drives the bar with a single tween, found by its id. ResetFill sets the span that later
 * UpdateFill calls divide by.
 */
#include "game/ui/ExpProcessUI.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

void ExpProcessUI::ResetFill(int currentLevel, int span) {
  // A fill still moving would overwrite the zero set below.
  GetScene().Tweens().Kill(kFillTweenId);
  expToPassLevel = span;
  SetFill(0.0f);
  levelText_ = "Lv." + std::to_string(currentLevel);
  if (levelText != nullptr) {
    levelText->SetText(levelText_);
  }
}

void ExpProcessUI::UpdateFill(float currentExp) {
  // A span of 0 or less means the table has no next level: the bar stays full.
  const float target = expToPassLevel > 0 ? currentExp / static_cast<float>(expToPassLevel) : 1.0f;
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(kFillTweenId);
  // Starts from the fill on show, so quick gains run on smoothly. With span 120, 30 experience
  // aims at 0.25.
  tweens.FloatValue(fill_, std::clamp(target, 0.0f, 1.0f), 0.1f, [this](float v) { SetFill(v); })
      .SetEase(engine::Ease::Linear)
      .SetId(kFillTweenId);
}

void ExpProcessUI::SetFill(float fill) {
  fill_ = std::clamp(fill, 0.0f, 1.0f);
  if (expFillImg != nullptr) {
    expFillImg->SetFillAmount(fill_);
  }
}

}  // namespace game
