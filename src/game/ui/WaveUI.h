// One marker of the wave strip: a bar whose image shows the marker's state
// (passed, playing, ahead) and, for a station boundary or a boss wave, an
// icon over it.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

namespace game {

class WaveUI : public engine::Component {
 public:
  // The marker's height, its state image, and its icon (shown at its native
  // size only when one is given).
  void SetData(float height, std::string_view sprite, std::string_view checkpointOrBoss);
  void ChangeState(std::string_view sprite);

  engine::RectTransform* rect = nullptr;
  engine::UiImage* img = nullptr;
  engine::UiImage* checkpointOrBossImg = nullptr;
};

}  // namespace game
