// The three reference points of the station track: where a station appears
// (off screen right), where it stands while the train waits before its gate,
// and where it leaves (off screen left). They are laid out for a 16:9
// screen: when created, a wider screen's camera scaler moves them out with
// its edges (x times the scaler, z 0).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class StationPoint : public engine::Component {
 public:
  engine::Vector3 startPoint{30.0f, 0.0f, 0.0f};
  engine::Vector3 beforeBarierPoint{6.0f, 0.0f, 0.0f};
  engine::Vector3 endPoint{-30.0f, 0.0f, 0.0f};

 protected:
  void OnCreate() override;
};

}  // namespace game
