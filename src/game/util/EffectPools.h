// The particle-effect pools: a pool of one effect that hides each copy when
// its effect has played, the nested pools of effects by index, and the
// catalogue of one-shot effects every feature shows (AnyEffectFxPooling).
#pragma once

#include "engine/core/Math.h"
#include "engine/fx/ParticleEffect.h"
#include "game/core/Singleton.h"
#include "game/util/GenericNestedPooling.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

// The miscellaneous one-shot effects, by their index in AnyEffectFxPooling.
enum class MultiFxType : int {
  HitBooster = 0,
  TntExplosion = 1,
  MedkidExplosion = 2,
  BlueSpiderDeath = 3,
  YellowSpiderDeath = 4,
  GraySpiderDeath = 5,
  ChooseBullet = 6,
  ChooseBoost = 7,
  ChooseHealth = 8,
  ChooseElemental = 9,
  ChooseExplosive = 10,
  ChooseAll = 11,
  SparkExperience = 12,
};

class EffectActivePooling : public GenericObjectActivePooling<engine::ParticleEffect> {
 public:
  using Effect = engine::ParticleEffect;
  using GenericObjectActivePooling<Effect>::Show;
  using GenericObjectActivePooling<Effect>::ShowAndReturn;

  // Place, play, and hide again once the effect's main duration has passed.
  void Show(const engine::Vector3& point) override;
  void Show(const engine::Vector3& point, const engine::Vector3& rot) override;
  // Faces left (dir -1) or right (+1): x scale = |x| * dir, y kept, z 0.
  void Show(const engine::Vector3& point, const engine::Vector3& rot, int dir) override;
  // Place and play; nothing hides it (its template hides itself when done).
  Effect* ShowAndReturn(const engine::Vector3& point) override;

 private:
  Effect* Place(const engine::Vector3& point);
  void PlayAndReturnLater(Effect& effect);
};

class MultiEffectFxPooling : public GenericNestedPooling<engine::ParticleEffect, EffectActivePooling> {
 public:
  void Show(int index, const engine::Vector3& pos);
  void Show(int index, const engine::Vector3& pos, const engine::Vector3& rot);
  void Show(int index, const engine::Vector3& pos, const engine::Vector3& rot, int dir);
  engine::ParticleEffect* ShowAndReturn(int index, const engine::Vector3& pos);
  // After a gun change: every mirrored muzzle flash faces right again.
  void ChangeScaleFxAfterChangeGun();
};

class AnyEffectFxPooling : public MultiEffectFxPooling {
 public:
  static AnyEffectFxPooling* Instance() { return SelfInstance<AnyEffectFxPooling>::Get(); }

  void Show(MultiFxType type, const engine::Vector3& pos) { MultiEffectFxPooling::Show(static_cast<int>(type), pos); }
  using MultiEffectFxPooling::Show;

 protected:
  void OnCreate() override { SelfInstance<AnyEffectFxPooling>::Set(this); }
  void OnDestroy() override { SelfInstance<AnyEffectFxPooling>::ClearIf(this); }
};

}  // namespace game
