// The level flow: one level from the play button to the win (or the lose or
// the leave), as a chain of checkpoints, waves and turns.
//
//   set-up -> start (start-of-level choice or tutorial) -> checkpoint start ->
//   [turns -> wave end (pull, choices) -> next wave]... -> last wave end
//   (stop before the gate, pull, choices) -> left gate, slide to the centre ->
//   station interlude -> next checkpoint ... -> last checkpoint -> win
//
// A turn ends only on counted enemy deaths (EnemyDeath) with no boss left; a
// wave ends with its seeds pulled to the train and the ability choices for
// the levels gained; a checkpoint ends when the train has rolled into the
// station. The travel timer ("TrainMoveToCheckpoint") and the wait before the
// next wave ("DelayNextWave") are tween sequences so the travel pause can
// pause them by id; every other wait is a routine of this component, so
// SetupNewLevel and ChangeToHome cancel them all at once.
//
// The table is never edited: a turn spawns from copies of its groups.
#pragma once

#include <string>
#include <vector>

#include "game/core/GameEventBus.h"
#include "game/core/Singleton.h"
#include "game/level/LevelData.h"

namespace game {

class BaseBoss;
class BaseEnemy;
class BossData;
class Station;
class StationPoint;
class TrainProcessUi;
class TrainWaveProcess;
class ExpsPooling;

class LevelManager : public Singleton<LevelManager> {
 public:
  // Hit-point multiplier of ordinary enemies in a mine-cart turn (bats excepted).
  static int ReceiveDriverBlueHpRate();
  static void SetReceiveDriverBlueHpRate(int rate);

  // The tables and scene references; set before the level manager is created.
  void SetTables(const LevelData* levels, const BossData* bosses);

  void SetupNewLevel();
  void StartLevel();
  void StartMoveAndSpawnEnemy(bool isStartLevel);
  void DelayNextWaveOrCheckpoint();
  void StopBeforeGate();
  void BossDeath();
  void DestroyBoss();
  void ChangeToHome();

  // The train is down for good (revival used): the boss, if any, stands idle.
  void TrainLose();
  // After a successful revival: the fight resumes where it was.
  void Revival();
  // Crew relays: forwarded to the gunner and the driver when they are on the
  // train. There is no crew member yet, so they reach nobody.
  void ImpostorInitData() {}
  void ImpostorHit() {}
  void ImpostorLose() {}
  // The train gun started or stopped firing: the crew fire with it.
  void ImpostorStartShoot() {}
  void ImpostorStopShoot() {}
  // A grenade hit on or near the mine cart shakes it; there is no mine cart yet.
  void ShakeMinecart() { ++mineCartShakeCount; }
  int mineCartShakeCount = 0;

  // The auto-aim aid: while on, the train gun turns every frame towards one
  // chosen live enemy (a new one when the last is gone), and the joystick
  // does not turn it. The toggle copies the flag into the gun.
  void SetAutoShootEnemy();
  // The gunner is on the train and holds his weapon.
  bool GunnerCanShoot() const { return false; }

  // Position texts: "2_1_3" for checkpoint 2, wave 1, turn 3; "_X1" after the first replay of the last level.
  std::string CurrentCPWaveTurn() const;
  std::string LastCharMax() const;
  bool LastTurn() const;
  bool LastWave() const;
  bool LastCheckpoint() const;
  bool LastAfterAll() const { return LastTurn() && LastWave() && LastCheckpoint(); }

  int CurrentLevel() const { return currentLevel; }
  // The saved level brought into 1..M + 1, with a warning when it was not.
  int SavedLevelInTable(int saved) const;
  void SetCurrentLevel(int level);  // writes "CurrentLevel"
  int ReplayMaxLevel() const { return replayMaxLevel; }
  void SetReplayMaxLevel(int value);  // writes "ReplayMaxLevel"

  const LevelData* levelData = nullptr;
  const BossData* bossData = nullptr;
  int currentLevel = 1;
  const Level* currentData = nullptr;
  int replayMaxLevel = 0;
  int maxLevelPossible = 10;
  int checkpointIndex = 0;
  int waveIndex = 0;
  int turnIndex = 0;
  float delayToStartCheckpoint = 2.0f;
  float delaySpawnEnemyNextWave = 3.0f;
  float delayEndWaveToCheckpoint = 3.0f;
  BaseBoss* currentBoss = nullptr;
  bool isHasBossInTurn = false;
  bool isHasBossInCheckpoint = false;
  bool isWarningShown = false;
  float delayWarning = 2.0f;
  bool isAutoControlGun = false;
  BaseEnemy* curEnemy = nullptr;
  std::vector<Enemy> enemies;
  int enemySpawnedCount = 0;
  StationPoint* stationPoint = nullptr;
  Station* station = nullptr;
  float startToBeforeBarrierTime = 2.0f;
  bool isTrainMovedToBeforeGate = false;
  bool isEnoughTimeToStopTrain = false;
  bool isExecuteStopBeforeGate = false;
  float minDelayTimeShowTunnel = 1.0f;
  float maxPercentDurationShowTunnel = 0.5f;
  bool isSpawnMineCart = false;
  int hpRateMineCart = 20;
  float delaySpawnMineCart = 3.0f;
  float minDisWithRightGate = 30.0f;
  float minDisWithLeftGate = 10.0f;

  TrainProcessUi* trainProcessUi = nullptr;
  TrainWaveProcess* trainWaveProcess = nullptr;
  ExpsPooling* expsPooling = nullptr;

  // How many wins and checkpoint starts this manager has run (for reports and tests).
  int winCount = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  const CheckpointStation& CurrentCheckpoint() const;
  const Wave& CurrentWave() const;
  const Turn& CurrentTurn() const;
  bool HasCurrentTurn() const;
  void SetupProgressBars();
  int WaveMarkerCount() const;

  void StartTravelTimer();
  void OnTravelTimeUp();
  engine::Routine StopRoutine();
  engine::Routine TurnRoutine(float delay);
  void StartTurnRoutine(float delay);
  void PlaceBoss(const Enemy& boss);
  void OnEnemyDeath();
  engine::Routine NextTurnWhenBossGone();
  void NextTurn();
  void NextWave();
  engine::Routine EndOfCheckpointPull();
  void Pull();
  void EndCheckpoint();
  engine::Routine EndCheckpointRoutine();
  void NextCheckPoint();
  void Win();
  ExpsPooling& Seeds();
  // No tunnel is placed yet, so nothing stands in the way of a stop.
  bool EnoughDistanceToShowCPWithTunnel() const { return true; }

  EventListenerHandle enemyDeathListener_;
  bool isTurnEnding_ = false;
  // Which turn routine owns the release list (the newest one started).
  int turnSerial_ = 0;
};

}  // namespace game
