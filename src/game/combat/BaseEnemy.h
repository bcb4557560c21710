// The common part of the ordinary enemies: scaled hit points and damage, the
// hit-point bar, taking hits, the floating damage numbers and the death
// sequence. The kinds (derived classes) move and attack; the base only runs
// their MoveUpdate each frame while the enemy may move.
//
// Enemies are pooled, never destroyed in play: EnemyPooling activates a copy
// at a spawn point and calls StartMove; death hides the copy and it is
// reused later. The activation hook therefore resets what a previous life
// left behind (death flag, target, scale jitter around the template's scale,
// captured once from the template), and the deactivation hook stops what
// would keep running on a hidden copy (its transform tweens and the drift of
// its last death smoke).
//
// Death runs at most once per activation (isDeath) and hits are ignored from
// the moment hit points reach 0, so a volley landing in the same frame as the
// killing shot gives neither a second death event nor a second reward.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Renderer2D.h"
#include "game/combat/EnemyName.h"
#include "game/train/ExpSeedType.h"
#include "game/util/ScaleRate.h"

namespace engine {
class Collider2D;
class Renderer2D;
class SkeletonAnimation;
class TrackEntry;
class Transform;
}  // namespace engine

namespace game {

class HealBar;

class BaseEnemy : public engine::Component {
 public:
  // Random spread of the uniform scale around the template's, per activation.
  static constexpr float kOffsetScaleEnemy = 0.1f;
  // Where the death smoke drifts to, and how fast (it scrolls with the scenery).
  static constexpr float kDeathFxEndX = -13.0f;
  static constexpr float kDeathFxSpeed = 2.0f;
  // The seeds' disc around the body; passed negative, which spreads the same way.
  static constexpr float kExpSeedRadius = -0.6f;

  // ---- template values
  EnemyName enemyName = EnemyName::SpiderCreep1;
  int BaseDamage = 0;
  int BaseHp = 1;
  int coinReward = 0;
  ExpSeedType expSeedType = ExpSeedType::Blue;
  int expSeedCount = 0;
  float speedMove = 1.0f;
  // ---- live state
  int currentDamage = 0;
  int currentHp = 0;
  engine::Transform* attackTrain = nullptr;
  bool isCanMove = false;
  engine::Vector3 offsetTrain{};
  // ---- parts of the template
  engine::SkeletonAnimation* skeleton = nullptr;
  int spawnIndex = 0;
  std::string idleAnim;
  std::string moveAnim;

 protected:
  std::string attackAnim;

 public:
  HealBar* healBar = nullptr;
  float originScale = 0.0f;
  bool isDeath = false;
  engine::Renderer2D* mesh = nullptr;

  // Called by the pool right after the copy was activated and placed.
  virtual void StartMove(int spawnIndex, ScaleRate damageRate, ScaleRate hpRate);
  virtual void MoveUpdate() {}
  virtual void PlaySoundHit() {}
  virtual void PlaySoundDeath() {}
  // Contacts of the enemy's trigger, forwarded by its ChildEnemy.
  virtual void TriggerEnter(engine::Collider2D& /*collider*/) {}
  virtual void TriggerExit(engine::Collider2D& /*collider*/) {}

  // damageHit is final (critical already applied); isHasCrit only picks the number's look.
  void TakeDamage(int damageHit, bool isHasCrit);
  void Death();
  // Draw order from height; the pool calls it once per frame for every active copy.
  void UpdateSortingOrder();
  static int SortingOrderFor(float worldY) { return engine::Renderer2D::SortingOrderForHeight(worldY); }

  const std::string& AttackAnim() const { return attackAnim; }
  void SetAttackAnim(std::string_view name) { attackAnim = name; }
  // "<instance id>DeathFx": the id of this enemy's death-smoke drift.
  std::string_view DeathFxId() const { return deathFxId_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  engine::TrackEntry* SetAnim(std::string_view animName, bool loop);
  engine::TrackEntry* SetAnim(int trackIndex, std::string_view animName, bool loop);
  engine::TrackEntry* AddAnim(std::string_view animName, bool loop);

 private:
  void SetupBasicInfo(ScaleRate damageRate, ScaleRate hpRate);

  // Written once (the instance id never changes), so no frame builds the text.
  std::string deathFxId_;
};

}  // namespace game
