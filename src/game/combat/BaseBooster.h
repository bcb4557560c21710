// A booster crate rolling along the bottom of the screen, which the train
// gun can shoot (a "Booster" collider). SetUp fills its hit points, picks
// one of two lanes and rolls it from the right edge to the left at the
// ground's speed; reaching the left end hides it (EndMove), and shooting it
// to 0 blows it up (Explosion). Its movement tween carries its instance id,
// so the scenery can pause and resume it, and hiding it stops it.
//
// The kinds (MedkitBooster, TntBooster) add what an end and an explosion do.
// No rule of play creates a crate (BoosterManager), so these run only when
// SpawnTnt is called.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/audio/SingleSoundFx.h"
#include "game/util/EffectPools.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class HealBar;

class BaseBooster : public engine::Component {
 public:
  // The two lanes: the upper at this y, drawn behind the lower, whose y is
  // drawn from the range.
  static constexpr float kUpperLaneY = -2.4f;
  static constexpr int kUpperLaneOrder = 9;
  static constexpr float kLowerLaneMinY = -4.5f;
  static constexpr float kLowerLaneMaxY = -4.2f;
  static constexpr int kLowerLaneOrder = 10;
  // It starts and ends this far out, times the camera's width scaler.
  static constexpr float kLaneEndX = 10.0f;
  // Its explosion shows this far below it.
  static constexpr float kExplosionDrop = 0.04f;

  int totalHp = 30;
  int currentHp = 0;
  HealBar* healBar = nullptr;
  engine::Vector3 offsetDamagePos{};
  SingleSoundFx explosionSound = SingleSoundFx::RocketBazookaExplision;
  engine::SpriteRenderer* sprite = nullptr;

  void SetUp();
  void Move();
  void StopMove();
  void ContinueMove();
  // A train-gun bullet hit it; damageHit is final.
  void TakeDamage(int damageHit, bool isHasCrit);
  virtual void Explosion();

  const std::string& InstanceId() const { return instanceId; }

 protected:
  void OnCreate() override;
  void OnDisable() override;

  virtual void EndMove();
  virtual void PlayHitSound() = 0;
  // How much wider than 16:9 the camera's view is (1 at 16:9 or narrower).
  float CameraScaler() const;
  // The crate's burst from the miscellaneous effects, just below it.
  void ShowBurst(MultiFxType type) const;

  std::string instanceId;
};

}  // namespace game
