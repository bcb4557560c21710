// Plinket, the two-phase boss.
//
// First phase: it walks between its start position and two attack points
// and strikes (attack 1 or 2, on animation track 1 over its walk), choosing
// by the train's hit points with one threshold at half: the first attack is
// attack 1 after delayTimeStartAttack, then 1, 2, 1, ... after
// delayTimeAttack50100 (p >= 0.5) or delayTimeAttack50 (below).
//
// At 0 hit points it does not die: its death animation plays while it
// slides away and its two hidden minions are dressed (one look each): they
// are built with Plinket, at the level's set-up, so the split builds nothing
// mid-fight (a Plinket built without them loads the minion template
// "PlinketMiniBoss" then and makes them a frame later); when the animation ends the
// burst shows and, 1 s later and once both minions exist, they are placed,
// shown and set up with percentHpChild of its total hit points and
// percentDamageChild of its damage (minion 0 carries the egg, minion 1 the
// seeds), and Plinket hides. The flow's turn ends when both minions are dead
// (BossPlinketMiniDeath, which then destroys Plinket with its minions).
//
// Its strikes and where they land: TrackStrikeBoss.
#pragma once

#include <memory>
#include <vector>

#include "game/combat/TrackStrikeBoss.h"

namespace engine {
class ParticleEffect;
class SceneObject;
class SkeletonData;
class SkeletonLibrary;
}

namespace game {

class PlinketMiniBoss;

class PlinketBoss : public TrackStrikeBoss {
 public:
  // The reveal waits this long after the burst.
  static constexpr float kRevealDelay = 1.0f;
  static constexpr int kMinionCount = 2;

  float delayTimeAttack50100 = 2.4f;
  float delayTimeAttack50 = 1.8f;
  float percentDamageChild = 0.8f;
  float percentHpChild = 0.5f;
  float twoAttackMiniDuration = 0.5f;
  engine::ParticleEffect* spawnFx = nullptr;
  bool isFirstAttacked = false;
  // Made at the split; empty before.
  std::vector<PlinketMiniBoss*> miniBosses;
  bool hasMiniBosses = false;
  std::vector<engine::Vector3> bosssMiniOffset;
  std::vector<std::shared_ptr<const engine::SkeletonData>> miniBossAssets;

  // False before the split; then whether every minion is down.
  bool AllMiniDeath() const;
  // The first minion still alive, or null.
  PlinketMiniBoss* FindBossMini() const;
  // How many minions have died (counted at their deaths, not waited for).
  int MiniDeaths() const { return miniDeaths_; }
  // A minion reports its death slide done.
  void OnMiniDeath(PlinketMiniBoss& mini);

  void SetClassValues(const BossPrefabValues& values, const engine::SkeletonLibrary* skeletons);

  bool StaysOnFieldAtDeath() const override { return true; }
  void StartMove() override;
  void ContinueAttack() override;
  void Death() override;
  void DestroyAll() override;
  void SetIdleTrainLose() override;
  void BuildAhead() override;

 protected:
  void CheckToAttack() override;

 private:
  void OnDeathAnimationEnd();
  void Reveal();
  // Hands minion `index` (hidden, built earlier) its owner, place and look.
  void AdoptMinion(engine::SceneObject& object, std::size_t index);

  void OnCreate() override;
  void OnDestroy() override;

  // The minions built with Plinket (its children) and not yet split off.
  std::vector<engine::SceneObject*> reservedMinions_;

  int miniDeaths_ = 0;
  bool isSplit_ = false;
  bool isMiniLoadDone_ = false;
  // Cleared when Plinket goes, so a minion load answered after the level was
  // left finds nobody to hand its minions to.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
