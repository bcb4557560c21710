// The experience bar in the top bar of the in-game screen, with the train
// level. The game manager restarts it at each level-up with the span of the
// new level and feeds it the experience gathered within that level.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class ExpProcessUI : public engine::Component {
 public:
  static constexpr const char* kFillTweenId = "UpdateExpFillImg";

  // Fill 0, "Lv." and the level, and the span to the next level.
  void ResetFill(int currentLevel, int expToPassLevel);
  // The fill moves to currentExp / expToPassLevel in 0.1 s.
  void UpdateFill(float currentExp);

  float Fill() const { return fill_; }
  const std::string& LevelText() const { return levelText_; }

  int expToPassLevel = 0;
  engine::UiImage* expFillImg = nullptr;
  engine::UiText* levelText = nullptr;

 private:
  void SetFill(float fill);

  float fill_ = 0.0f;
  std::string levelText_;
};

}  // namespace game
