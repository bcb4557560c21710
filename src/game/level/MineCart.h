// The mine cart that brings the driver to the train, once: it rolls in from
// beyond the left edge towards the train while the driver in it throws
// grenades; a grenade bursting shakes it (and the camera); when it touches
// the train it breaks, its break effect drifts back with the ground, and the
// driver climbs aboard.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class ParticleEffect;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Driver;

class MineCart : public engine::Component {
 public:
  void MoveToTrain();
  void Shake();

  float offsetWithTrain = 0.0f;
  float speedBase = 1.0f;
  engine::ParticleEffect* breakFx = nullptr;
  engine::SkeletonAnimation* skeleton = nullptr;
  Driver* driver = nullptr;  // the driver riding in it
  int shakeLoops = 3;
  float breakFxTime = 1.0f;

  void OnTriggerEnter(engine::Collider2D& other) override;

 protected:
  void OnDestroy() override;

 private:
  void Break();
  void Forget();

  bool isBroken_ = false;
};

}  // namespace game
