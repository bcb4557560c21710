// Spreads its object with the screen's width when created: x (and/or y) times
// the camera scaler (how much wider than 16:9 the screen is), z 0, so a thing
// placed for 16:9 keeps its share of a wider view.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ScalePosition : public engine::Component {
 public:
  bool isScaleX = true;
  bool isScaleY = false;

 protected:
  void OnCreate() override;
};

}  // namespace game
