// Grows its object with the screen's width when created: its local scale
// times the camera scaler on all three axes (a backdrop that must still fill
// a wider view).
#pragma once

#include "engine/core/Component.h"

namespace game {

class ScaleScale : public engine::Component {
 protected:
  void OnCreate() override;
};

}  // namespace game
