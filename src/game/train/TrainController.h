// The train: its hit points, what a hit does to it (number, smoke, hurt
// sound, the heavy reaction of a boss hit with its push-back), the lose or
// revival sequence, heals and hit-point boosts, and its level-up and
// gun-change effects.
//
// Two maxima are kept on purpose. trainInfo is the catalogue entry and its
// hp is the base maximum: PercentHp, the smoke thresholds, the hit reaction
// and the medkit question all divide by it, so a boosted train can read above
// 100 %. currentInfo is a private copy whose hp is the current maximum,
// raised by boosts; heals cap at it. A heal or a boost scales the hit points
// by its written share exactly (ScaleRate); the ratios kept across a train
// change round through RoundHalfEven.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Singleton.h"
#include "game/train/TrainInfo.h"

namespace engine {
class ParticleEffect;
class Transform;
}  // namespace engine

namespace game {

class BaseGun;
class HealBar;
class TrainMovement;

class TrainController : public Singleton<TrainController> {
 public:
  void InitInfo(const TrainInfo& info, bool isChangeTrain);
  void ResetState(bool isStartLevel);

  // An ordinary hit (enemy bullets, melee enemies).
  void TakeDamage(int damageHit, bool isShowTextDamage);
  // The heavy melee enemy: the boss reaction, its effect at the origin, no number.
  void TakeDamage(int damageHit);
  // A boss at its attack frame.
  void TakeDamage(int damageHit, const engine::Vector3& bossAttackPos, bool isShowTextDamage, bool isFromBoss);

  void RestoreHp(float percent);
  void ChangeBaseHp(float percent);
  void Revival();
  void ShowLevelUpfx();
  void PlayUpdateGunFx();

  // The travel pause: the train's animation stands still / runs.
  void PauseMove();
  void ContinueMove();
  // Stopped before a gate: idle pose for the damage state, exhaust stops drifting.
  void SetIdleAnimStopBeforeGate();
  void SetHealPosition();
  void SetHealPosUp();
  void SetHealPosBot();

  float PercentHp() const;
  int CurrentHp() const { return currentHp; }
  void SetCurrentHp(int value);
  const TrainInfo& CurrentInfo() const { return currentInfo; }
  const TrainInfo& BaseInfo() const { return trainInfo; }

  TrainMovement& Movement();
  // The gun on the roof, when one is mounted.
  BaseGun* Gun() const { return gun; }
  void SetGun(BaseGun* mounted) { gun = mounted; }

  // Scene values.
  engine::Transform* attackPoint = nullptr;
  HealBar* healBar = nullptr;
  std::string dieAnim = "Die";
  std::string hitNormalAnim = "Hit_TrangThai1";
  std::string hitHalfAnim = "Hit_TrangThai2";
  engine::ParticleEffect* levelUpFx = nullptr;
  engine::ParticleEffect* bossBreakFx = nullptr;
  engine::ParticleEffect* bossHitFx = nullptr;
  engine::ParticleEffect* smoke65Fx = nullptr;
  engine::ParticleEffect* smoke50Fx = nullptr;
  engine::ParticleEffect* updateGunFx = nullptr;
  std::vector<engine::Transform*> aiPoses;
  engine::Transform* ladder = nullptr;
  engine::Vector3 healTopPos{0.0f, 2.6f, 0.0f};
  engine::Vector3 healBotPos{0.0f, -1.6f, 0.0f};
  // Where damage numbers and the level-up text float above the train.
  float damageTextOffsetY = 3.7f;
  float levelUpTextOffsetY = 3.0f;
  // The heavy-hit camera shake.
  float shakeDuration = 0.3f;
  float shakeStrength = 0.3f;

  // How often the lose-or-revival sequence started (once per fall).
  int loseSequenceCount = 0;

 protected:
  void OnCreate() override;

 private:
  void BaseTakeDamage(int damageHit, const engine::Vector3& pos, bool isShowTextDamage, bool isFromBoss,
                      bool isHasBossHitFx);
  void ChangeSmokeFx(bool changeAnim);
  void HitFromBoss(const engine::Vector3& bossAttackPos, bool isHasBossHitFx);
  void ShowLoseOrRevival();
  void OnDieAnimComplete();
  void ApplyModelLook();

  TrainInfo trainInfo;
  TrainInfo currentInfo;
  int currentHp = 0;
  TrainMovement* movement = nullptr;
  BaseGun* gun = nullptr;
};

}  // namespace game
