// The tunnel: a stretch of roof the train passes through while travelling.
// Placed once per checkpoint a little after its first turn, it begins just
// beyond the right edge and scrolls left with the background; it hides when
// it has passed the left edge. Its length is drawn so that it ends before the
// next station, or (not on the last checkpoint) runs on past it.
//
// A length range that cannot hold (the station too near for minLength) shows
// no tunnel for that checkpoint: SetInitData answers false and it stays hidden.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class ParallaxManager;

class Tunnel : public engine::Component {
 public:
  // Draws the length and places the tunnel; false (and hidden) when no length fits.
  bool SetInitData(float moveToCPRemainingDistance, bool isLastCheckpoint, float nextCheckpointDis);
  bool IsShowing() const;
  // The x where it has fully left the screen.
  float HideX() const;

  ParallaxManager* parallaxMg = nullptr;
  float offsetBorderX = 1.0f;
  float tunelLength = 0.0f;
  std::vector<engine::SpriteRenderer*> allSpriteParts;
  engine::Transform* entranceGate = nullptr;
  engine::Transform* exitGate = nullptr;
  float beforeAfterCheckpointDis = 12.0f;
  float minLength = 8.0f;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace game
