// The boss base: what every boss shares. A boss is not pooled: the level
// flow builds it from its prefab when a boss turn has released its enemies,
// scales it by the turn's rates (SetUpBaseData), and it destroys itself when
// it dies or leaves. The base owns the scaled hit points and damage, the
// hit-point bar, taking hits with their numbers, the shared death (collider
// off, seeds and egg, the slide off the left edge, then the flow is told),
// and the reactions to the train's loss, a revival and leaving the level.
// Each boss class adds its attack cycle (StrikeLeapBoss, PlinketBoss).
//
// Every tween and timed wait of a boss carries its instance id as id, and
// its own transform as target, so a death, the train's loss or a revival
// stops whatever the cycle had pending in one call (StopEverything). The
// decisions and the start of every attack first check IsDeath.
//
// Reporting to the flow happens once per boss (ReportGone): at the end of
// the death slide, at the end of a leave, or never (DestroyAll, which the
// flow itself calls when the level is left).
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/level/BossPrefabValues.h"
#include "game/util/ScaleRate.h"

namespace engine {
class Collider2D;
struct EventData;
class Renderer2D;
class SkeletonAnimation;
class TrackEntry;
class Transform;
}  // namespace engine

namespace game {

class HealBar;
class TrainController;
struct BossTemplate;

class BaseBoss : public engine::Component {
 public:
  // Where the dead boss slides to, in world x.
  static constexpr float kDeathSlideX = -15.0f;
  // The seeds' rectangle around the dead boss: x -2..2, y 1..3.
  static constexpr float kSeedMinX = -2.0f;
  static constexpr float kSeedMaxX = 2.0f;
  static constexpr float kSeedMinY = 1.0f;
  static constexpr float kSeedMaxY = 3.0f;
  // The defeat fanfare follows the death sound by this much.
  static constexpr float kDefeatSoundDelay = 0.5f;
  // The entrance shakes the camera this many times.
  static constexpr int kEntranceShakeLoops = 5;
  // Animation tracks blend out over this long.
  static constexpr float kTrackMixOut = 0.2f;
  // Walks aim at their target x plus a jitter from -kJitter to kJitter.
  static constexpr float kJitter = 0.3f;

  // ---- template values (the boss table and the prefab)
  int BaseDamage = 0;
  int Hp = 1;
  float speedMove = 1.0f;
  int expSeedType = 0;
  int expSeedCount = 0;
  // ---- live state
  int totalHp = 0;
  int currentHp = 0;
  int currentDamage = 0;
  // ---- parts of the prefab
  engine::SkeletonAnimation* skeleton = nullptr;
  engine::Renderer2D* mesh = nullptr;
  engine::Transform* attackPos = nullptr;
  engine::Transform* headPos = nullptr;
  HealBar* healBar = nullptr;
  float offsetDamageY = 0.0f;
  BossSounds sounds;
  bool isHasEggReward = true;
  bool isHasExpReward = true;
  // Where the flow places it (off screen right, on its walking line).
  engine::Vector3 spawnPos{};

  bool IsDeath() const { return currentHp <= 0; }
  const std::string& InstanceId() const { return instanceId; }

  // The prefab's animation names and sounds (the prefab builder calls it).
  void SetLook(const BossPrefabValues& values);
  // The boss table entry's stats and rewards (the flow, before the set-up).
  void SetStats(const BossTemplate& entry);
  // The flow's set-up: hit points and damage scaled by the turn's rates, the
  // cycle started, the bar filled, the spawn sound.
  void SetUpBaseData(ScaleRate damageRate, ScaleRate hpRate);
  // A minion's set-up: its own damage and hit points, the reward flags; no
  // scaling, no spawn sound, totalHp left as it was.
  void SetUpBaseData(int baseDamage, int baseHp, bool isRewardEgg, bool isRewardExp);

  virtual void StartMove();
  // After a revival during the boss's turn.
  virtual void ContinueAttack();
  // damageHit is final (critical already applied); isHasCrit only picks the number's look.
  void TakeDamage(int damageHit, bool isHasCrit);
  virtual void Death();
  // Removes the boss and what it spawned at once: no rewards, no report.
  virtual void DestroyAll();
  // The train is lost for good: idle pose, nothing pending.
  virtual void SetIdleTrainLose();
  // Builds, hidden, what the fight will need later (Plinket's minions), so
  // that the fight itself builds nothing: the level's set-up calls it on a
  // boss it builds ahead of its turn. Built at once otherwise.
  virtual void BuildAhead() {}

  // The flow has been told this boss is gone (its death slide or leave ended).
  bool IsReported() const { return isReported_; }
  // Whether the boss stays the flow's boss when its hit points run out
  // (Plinket does: it splits into minions the flow reaches through it).
  virtual bool StaysOnFieldAtDeath() const { return false; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

  virtual void HandleAnimationStateEvent(engine::TrackEntry& entry, const engine::EventData& event);
  virtual void RegisterAnimationEventExtra(engine::TrackEntry& /*entry*/, const engine::EventData& /*event*/) {}

  engine::TrackEntry* SetAnim(std::string_view name, bool loop) { return SetAnim(0, name, loop); }
  engine::TrackEntry* SetAnim(int track, std::string_view name, bool loop);
  engine::TrackEntry* AddAnim(std::string_view name, bool loop) { return AddAnim(0, name, loop); }
  engine::TrackEntry* AddAnim(int track, std::string_view name, bool loop);
  void ClearTrack(int track);

  // Stops the boss's tweens (by id and on its transform) and its routines.
  void StopEverything();
  // Collider off and everything stopped: the first step of every death.
  void BeginDeath();
  // The shared death: BeginDeath, the death animation, the bar hidden, the
  // rewards, the slide off the left edge (then `onArrival`) and the sounds.
  void DieAndSlide(engine::TweenCallback onArrival);
  // The slide along x to the left edge at speedMove, then `onArrival` (if any).
  void SlideOff(engine::TweenCallback onArrival);
  // A decision may be taken: the boss lives and the train stands (a train
  // at 0 hit points puts the boss in its idle pose instead).
  bool IsReadyToDecide();
  // Seeds in the rectangle and the egg, as the reward flags say.
  void GiveRewards(const engine::Vector3& at);
  // The death sound, then the defeat fanfare.
  void PlayDeathSounds();
  // Tells the flow the boss is gone, once.
  void ReportGone();
  // Linear walk of x to targetX (plus jitter when asked) at `speed`, then `then`.
  void WalkTo(float targetX, float speed, bool isJitter, engine::TweenCallback then);
  // A wait carrying the boss's id, then `then`.
  void After(float seconds, engine::TweenCallback then);
  void PlaySoundFx(SingleSoundFx id) const;
  TrainController* Train() const;
  // The train's hit-point share; 0 without a train.
  float TrainPercentHp() const;
  bool IsTrainDown() const;

  engine::Collider2D* collider2D = nullptr;
  std::string idleAnim;
  std::string moveAnim;
  std::string deathAnim;
  std::string instanceId;

 private:
  engine::AnimationState::ListenerId eventListener_ = 0;
  bool isListening_ = false;
  bool isReported_ = false;
};

}  // namespace game
