// One layer of the scrolling background. It moves itself left at the
// manager's current speed times its own parallaxEffect (far layers crawl,
// near ones keep closer pace with the track) and, since its art repeats
// every `length`, jumps right by `length` whenever it has gone that far, so
// the jump cannot be seen. It stands while scrolling is off or the travel is
// paused; its width is measured once, from its sprite, when it is created.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ParallaxManager;

class Paralax : public engine::Component {
 public:
  ParallaxManager* parallaxMg = nullptr;
  float parallaxEffect = 0.0f;
  float length = 0.0f;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace game
