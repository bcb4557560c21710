// A frame-rate label: the frame time is smoothed (each frame moves it a tenth
// of the way to the real frame time) and the label shows one over it with no
// decimals, red below 41, yellow below 51, green below 56 and blue from 56.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class UiText;
}

namespace game {

class FpsDisplay : public engine::Component {
 public:
  // The label's colour for a rate.
  static engine::Color ColorFor(float fps);

  engine::UiText* label = nullptr;
  float SmoothedFrameSeconds() const { return smoothed_; }

 protected:
  void OnUpdate() override;

 private:
  float smoothed_ = 0.0f;
};

}  // namespace game
