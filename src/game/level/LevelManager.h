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

#include <array>
#include <string>
#include <vector>

#include "game/core/GameEventBus.h"
#include "game/core/Singleton.h"
#include "game/level/BossReserve.h"
#include "game/level/LevelData.h"

namespace engine {
class Random;
struct Prefab;
}

namespace game {

class BaseBoss;
class BaseEnemy;
class PlinketMiniBoss;
class Driver;
class Gunner;
class MineCart;
class Tunnel;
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
  // A boss is gone (its death slide or its leave ended): the boss flags
  // clear, and a train due at the gate goes on to it.
  void BossDeath();
  // A boss's hit points ran out: it stops being the boss crew and auto-aim
  // aim at (it still slides away; the turn waits for BossDeath). Counted as a kill.
  void BossDying(BaseBoss& boss);
  // A boss ran off instead of dying (no kill).
  void BossLeft(BaseBoss& boss);
  // A Plinket minion finished dying: with both down the boss's turn ends and
  // Plinket goes with its minions.
  void BossPlinketMiniDeath();
  // The first living Plinket minion while Plinket itself is hidden (its
  // minions fight); else null.
  PlinketMiniBoss* FindBossMini() const;
  void DestroyBoss();
  // A boss object is going: nothing of the flow or the crew keeps pointing at it.
  void ForgetBoss(const BaseBoss& boss);
  // Abandons the level for the home screen: routines, boss, level-only
  // objects and every pooled object go.
  void ChangeToHome();
  // Clears the level-only objects (the lose popup's close calls it too): the
  // boss warning, the gunner's walk, the mine cart, a driver not yet kept
  // for good, the tunnel.
  void DeactivativeSomething();

  // The train is down for good (revival used): the boss, if any, stands idle.
  void TrainLose();
  // After a successful revival: the fight resumes where it was.
  void Revival();
  // Crew relays: forwarded to the gunner and then the driver, each only when
  // he is aboard the train (a gunner still running to it, or the driver still
  // in his cart, hears none of them).
  void ImpostorStartShoot();
  void ImpostorStopShoot();
  void ImpostorScare();
  void ImpostorInitData();
  void ImpostorLose();
  void ImpostorWin();
  void ImpostorHit();
  void ImpostorJumpDownDelayUpgrade(bool isImmediate);
  void ImpostorJumpUpToTrain();
  // A grenade of the driver burst: the mine cart shakes, when there is one.
  void ShakeMinecart();
  // After a turn's release, on a checkpoint's first turn: places a tunnel a little later.
  void CheckToShowTunnel();
  // True when no tunnel is showing, or its nearer gate is far enough from the
  // train (ahead: minDisWithRightGate; level or behind: minDisWithLeftGate).
  bool EnoughDistanceToShowCPWithTunnel() const;
  // The wait before a checkpoint's tunnel: between minDelayTimeShowTunnel and
  // maxPercentDurationShowTunnel of the travel, whichever of the two is smaller.
  float DrawTunnelDelay(engine::Random& random, float travelSeconds) const;

  // The auto-aim aid: while on, the train gun turns every frame towards one
  // chosen live enemy (a new one when the last is gone), and the joystick
  // does not turn it. The toggle copies the flag into the gun.
  void SetAutoShootEnemy();
  // The gunner is on the train and holds his weapon.
  bool GunnerCanShoot() const;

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
  // The boss crew and auto-aim aim at; null once it is dying.
  BaseBoss* currentBoss = nullptr;
  // A boss still on the field after its hit points ran out (its death slide
  // or its smoke), so leaving the level can remove it too.
  BaseBoss* bossOnItsWayOut = nullptr;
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
  Gunner* gunner = nullptr;
  Driver* driver = nullptr;
  MineCart* mineCart = nullptr;
  Tunnel* tunnel = nullptr;
  // Turns played as mine-cart turns in this level.
  int mineCartTurns = 0;
  // The crew who can join the train, by the names crewJoined keeps.
  static constexpr const char* kGunnerName = "gunner";
  static constexpr const char* kDriverName = "driver";
  static constexpr std::array<const char*, 2> kCrewNames = {kGunnerName, kDriverName};
  // Who joined the train in this level's scene, in order ("gunner", "driver");
  // room for the whole crew is made when the manager is created.
  std::vector<std::string> crewJoined;
  void NoteCrewJoined(const char* who);
  // Of those who joined, the ones still aboard, in order of joining.
  std::vector<std::string> CrewAboard() const;

  TrainProcessUi* trainProcessUi = nullptr;
  TrainWaveProcess* trainWaveProcess = nullptr;
  ExpsPooling* expsPooling = nullptr;

  // How many levels this manager has started and won (the front ends
  // follow the game's levels by them).
  int startCount = 0;
  int winCount = 0;
  // Bosses killed and bosses that ran off in this level (for reports).
  int bossKillCount = 0;
  int bossLeftCount = 0;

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

  void StartTravelTimer();
  void OnTravelTimeUp();
  engine::Routine StopRoutine();
  engine::Routine TurnRoutine(float delay);
  void StartTurnRoutine(float delay);
  void PlaceBoss(const Enemy& boss);
  // A turn's enemies are all out: tunnel, mine cart, the running gunner hurries.
  void AfterTurnReleased();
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
  void GunnerCheck();
  void DriverCheck();
  void PlaceGunner(bool isReceived);
  void PlaceDriverAboard();
  void StartGunnerWalk();
  engine::Routine MineCartRoutine();
  engine::Routine PlaceMineCart(const engine::Prefab* prefab, int serial);
  engine::Routine TunnelRoutine(float delay);
  // The share of the current checkpoint's travel still ahead, in [0, 1].
  float TravelShareLeft() const;
  bool IsGunnerAboard() const;
  bool IsDriverAboard() const;

  EventListenerHandle enemyDeathListener_;
  bool isTurnEnding_ = false;
  // Which turn routine owns the release list (the newest one started).
  int turnSerial_ = 0;
  engine::RoutineHandle tunnelRoutine_;
  // A cart is on its way (loading or rolling): no second one.
  bool isMineCartComing_ = false;
  int mineCartSerial_ = 0;
  int tunnelSerial_ = 0;
  // Travel time run in the current checkpoint (while its timer plays).
  float travelElapsed_ = 0.0f;
  // This level's bosses, built hidden at set-up.
  BossReserve bossReserve_;
  // The mine cart of a level that may send one, built hidden at set-up the
  // same way (its hooks run when the cart is brought out); null when none waits.
  engine::SceneObject* reservedCart_ = nullptr;
  void ReserveMineCart();
  // The tunnel, built hidden at the first set-up before it exists, so that
  // its first showing in the middle of a level builds nothing; null once used.
  engine::SceneObject* reservedTunnel_ = nullptr;
  void ReserveTunnel();
};

}  // namespace game
