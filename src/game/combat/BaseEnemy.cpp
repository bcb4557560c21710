/*
 * Carries an enemy copy through one life in the pool. OnEnable refreshes the copy, StartMove loads
 * its hit points and damage, and OnUpdate then drives the kind's MoveUpdate. Hits enter through
 * TakeDamage, which calls Death when the hit points run out. Death hides the copy, which also runs
 * OnDisable, and only then hands out the smoke, seeds, abilities and coins at the spot where it
 * stood.
 */
#include "game/combat/BaseEnemy.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Renderer2D.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/GameEventBus.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainController.h"
#include "game/ui/HealBar.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

void BaseEnemy::OnCreate() { deathFxId_ = std::to_string(Object().GetInstanceID()) + "DeathFx"; }

void BaseEnemy::OnEnable() {
  engine::Transform& transform = GetTransform();
  // Taken once only: jittering the current scale instead would let the size wander further with
  // each reuse. A template scale of 1.0 gives 0.9 to 1.1 in every life.
  if (originScale == 0.0f) {
    originScale = transform.LocalScale().x;
  }
  const float scale = originScale + GetScene().GetRandom().Range(-kOffsetScaleEnemy, kOffsetScaleEnemy);
  transform.SetLocalScale({scale, scale, scale});
  const TrainController* train = TrainController::InstanceIfAny();
  attackTrain = train != nullptr ? train->attackPoint : nullptr;
  isDeath = false;
}

void BaseEnemy::OnDisable() {
  SetAnim(idleAnim, false);
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(Object());
  if (deathFxId_.empty()) {
    deathFxId_ = std::to_string(Object().GetInstanceID()) + "DeathFx";
  }
  tweens.Kill(deathFxId_);
}

void BaseEnemy::OnUpdate() {
  if (isCanMove) {
    MoveUpdate();
  }
}

// OnEnable does not restore currentHp, so a copy that died before ignores hits until
// SetupBasicInfo has run here.
void BaseEnemy::StartMove(int spawnIndex_, ScaleRate damageRate, ScaleRate hpRate) {
  spawnIndex = spawnIndex_;
  isCanMove = true;
  SetAnim(moveAnim, true);
  SetupBasicInfo(damageRate, hpRate);
}

void BaseEnemy::SetupBasicInfo(ScaleRate damageRate, ScaleRate hpRate) {
  currentDamage = damageRate.Scale(BaseDamage);
  currentHp = hpRate.Scale(BaseHp);
  const int mineCartRate = LevelManager::ReceiveDriverBlueHpRate();
  if (mineCartRate > 1 && enemyName != EnemyName::BatCreep) {
    // Multiplied in 64 bits and capped, since 1,500,000,000 x 2 would overflow an int and could
    // leave the enemy with negative hit points.
    const std::int64_t raised = static_cast<std::int64_t>(currentHp) * mineCartRate;
    currentHp = raised > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(raised);
  }
  if (healBar != nullptr) {
    healBar->SetUp(currentHp);
  }
}

void BaseEnemy::TakeDamage(int damageHit, bool isHasCrit) {
  if (currentHp <= 0) {
    return;
  }
  // Shows the full hit, even beyond what was left: 25 on 10 hit points shows 25 and leaves
  // currentHp at -15. It comes before Death, which hides the copy.
  ObjectPooling::Instance().ShowDamage(GetTransform().Position(), damageHit, isHasCrit, 0.0f);
  currentHp -= damageHit;
  if (healBar != nullptr) {
    healBar->UpdateHpFill(currentHp);
  }
  if (currentHp <= 0) {
    Death();
  } else {
    PlaySoundHit();
  }
}

void BaseEnemy::Death() {
  if (isDeath) {
    return;
  }
  // Set before the event is posted, so a listener that leads back into Death returns at once.
  isDeath = true;
  GameEventBus::Instance().PostEvent(this, EventID::EnemyDeath);

  // Everything below happens where the enemy stood.
  const engine::Vector3 position = GetTransform().Position();
  isCanMove = false;
  // Must come before the smoke drift starts: OnDisable kills the tweens carrying deathFxId_, and
  // hiding later would stop the new drift too.
  Object().SetActive(false);

  ObjectPooling& pools = ObjectPooling::Instance();
  if (pools.enemyDeathFxPooling != nullptr) {
    if (engine::ParticleEffect* smoke =
            pools.enemyDeathFxPooling->ShowAndReturn(static_cast<int>(enemyName), position)) {
      engine::TweenManager& tweens = GetScene().Tweens();
      // The copy may have drifted for an earlier death whose drift is still
      // running (smoke hides long before it reaches the end); that drift
      // would keep writing x and pull this smoke back along its old path.
      tweens.Kill(smoke->Object());
      // Speed-based, so the time depends on the distance: from x = 3 to -13 is 16 units, 8 seconds
      // at speed 2.
      tweens.MoveX(smoke->GetTransform(), kDeathFxEndX, kDeathFxSpeed)
          .SetSpeedBased()
          .SetEase(engine::Ease::Linear)
          .SetTarget(&smoke->Object())
          .SetId(deathFxId_);
    }
  }
  if (pools.expsPooling != nullptr) {
    pools.expsPooling->ShowWithCountInCircle(expSeedType, position, kExpSeedRadius, expSeedCount);
  }
  if (EnemyPooling* enemies = EnemyPooling::Instance()) {
    enemies->EnemyDeath(this);
  }
  AbilitesSystem::Instance().ExecuteEnemyWhenDeath(position);
  GameManager::Instance().InCreaseCoinInLevelEffectInLevel(position.XY(), coinReward);
  PlaySoundDeath();
}

void BaseEnemy::UpdateSortingOrder() {
  if (mesh != nullptr) {
    mesh->SetSortingOrder(SortingOrderFor(GetTransform().Position().y));
  }
}

engine::TrackEntry* BaseEnemy::SetAnim(std::string_view animName, bool loop) { return SetAnim(0, animName, loop); }

// Returns null without a skeleton, so a caller must check the entry before using it.
engine::TrackEntry* BaseEnemy::SetAnim(int trackIndex, std::string_view animName, bool loop) {
  return skeleton != nullptr ? skeleton->SetAnimation(trackIndex, animName, loop) : nullptr;
}

engine::TrackEntry* BaseEnemy::AddAnim(std::string_view animName, bool loop) {
  return skeleton != nullptr ? skeleton->AddAnimation(0, animName, loop, 0.0f) : nullptr;
}

}  // namespace game
