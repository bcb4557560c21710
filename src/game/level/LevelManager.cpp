/*
 * Carries a game through the level table: a level is set up, started at its first checkpoint,
 * played turn by turn and ended at a station gate. A turn routine releases enemies, their death
 * events count the turn down, and its end leads to the next turn, to a pull of the seeds or to the
 * checkpoint's end. The three position indices and currentData are shared by nearly all of these
 * steps. Routines, tweens and asset loads finish long after the call that began them, so flags,
 * serial numbers and kills keep outdated ones from acting.
 */
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Delayed.h"
#include "engine/routine/RoutineFramePool.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/BoosterManager.h"
#include "game/combat/PlinketBoss.h"
#include "game/combat/PlinketMiniBoss.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/BaseGun.h"
#include "game/combat/CharacterController.h"
#include "game/combat/Driver.h"
#include "game/combat/Gunner.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/Common.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/core/TweenID.h"
#include "game/level/BossData.h"
#include "game/level/EnemySpawner.h"
#include "game/level/MineCart.h"
#include "game/level/Tunnel.h"
#include "game/level/ParallaxManager.h"
#include "game/level/Station.h"
#include "game/level/StationPoint.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/RemoteConfig.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/TrainProcessUi.h"
#include "game/ui/TrainWaveProcess.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/UiManager.h"
#include "game/util/BuildHidden.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// The assets a mine-cart turn, the first level's start and a checkpoint's tunnel load.
constexpr const char* kMineCartAsset = "MineCart";
constexpr const char* kTutorialAsset = "Tutorial";
constexpr const char* kTunnelAsset = "Tunnel";

SceneStatic<int> g_receiveDriverBlueHpRate;

// Bosses and the waiting gunner appear at this spawn point.
constexpr int kBossSpawnPoint = 5;
// Ground scroll speed, also the speed at which the station slides away.

const LevelData& EmptyTable() {
  // Built once and kept for the rest of the program, so levelData may go on pointing at it. It
  // holds just the placeholder, which makes MaxLevel 0 and keeps levels[0] a valid entry.
  static const LevelData table = [] {
    LevelData data;
    data.levels.emplace_back();
    return data;
  }();
  return table;
}

}  // namespace

// Zero or less reads as 1. TurnRoutine stores hpRateMineCart for a mine-cart turn and 1 for the
// others.
int LevelManager::ReceiveDriverBlueHpRate() {
  const int rate = g_receiveDriverBlueHpRate.Get();
  return rate <= 0 ? 1 : rate;
}

void LevelManager::SetReceiveDriverBlueHpRate(int rate) { g_receiveDriverBlueHpRate.Set(rate); }

// Keeps the bare pointers, so both tables must outlive the manager. OnCreate works out
// maxLevelPossible and currentData from the level table, so the tables have to be set before it
// runs; setting them later updates neither.
void LevelManager::SetTables(const LevelData* levels, const BossData* bosses) {
  levelData = levels;
  bossData = bosses;
}

// Switches the mode over at each call. The target is dropped so that the next update picks a new
// one, and the gun gets the same flag so that the two agree.
void LevelManager::SetAutoShootEnemy() {
  isAutoControlGun = !isAutoControlGun;
  curEnemy = nullptr;
  if (TrainController* train = TrainController::InstanceIfAny()) {
    if (BaseGun* gun = train->Gun()) {
      gun->isAutoControlGun = isAutoControlGun;
    }
  }
}

void LevelManager::OnUpdate() {
  // Counts only while the timer itself plays, so the pause during a pull is left out.
  // TravelShareLeft relies on this.
  if (GetScene().Tweens().IsPlaying(TweenID::TrainMoveToCheckpoint)) {
    travelElapsed_ += GetScene().GetTime().DeltaTime();
  }
  if (!isAutoControlGun) {
    return;
  }
  // A target is kept until it is gone, inactive or dead; only then is another looked for, so the
  // gun does not jump between living enemies.
  if (curEnemy == nullptr || !curEnemy->Object().ActiveInScene() || curEnemy->isDeath) {
    EnemyPooling* enemies = EnemyPooling::Instance();
    curEnemy = enemies != nullptr ? enemies->FindOneEnemyPossible() : nullptr;
  }
  TrainController* train = TrainController::InstanceIfAny();
  BaseGun* gun = train != nullptr ? train->Gun() : nullptr;
  if (gun == nullptr) {
    return;
  }
  if (curEnemy != nullptr) {
    gun->AutoRotateByEnemy(curEnemy);
    return;
  }
  // No enemy left: the boss, or in Plinket's second phase a living minion.
  BaseBoss* boss = currentBoss;
  if (boss == nullptr || !boss->Object().ActiveInScene() || boss->IsDeath()) {
    boss = FindBossMini();
  }
  if (boss != nullptr) {
    gun->AutoRotateToward(boss->headPos != nullptr ? boss->headPos->Position() : boss->GetTransform().Position());
  }
}

void LevelManager::OnCreate() {
  Singleton<LevelManager>::OnCreate();
  // If the base call has marked this object for destruction, nothing below may run: it would write
  // to the save and register a listener for an object about to go.
  if (Object().IsDestroyPending()) {
    return;
  }
  if (levelData == nullptr || levelData->levels.empty()) {
    engine::Log::Error("level manager: no level table; the game has no levels to play");
    levelData = &EmptyTable();
  }
  SetReceiveDriverBlueHpRate(1);
  maxLevelPossible = levelData->MaxLevel();
  crewJoined.reserve(kCrewNames.size());

  // Writes the corrected level back, so a save outside the table is put right at this point.
  SetCurrentLevel(SavedLevelInTable(SavedStore::GetInt(SavedKeyName::CurrentLevel, 1)));
  int replay = 0;
  // With 10 levels, a saved 11 means the last level again: currentLevel becomes 10 in memory while
  // the save keeps 11, which is why it is assigned directly and not through SetCurrentLevel. With
  // the empty table this gives level 0, the placeholder. In other cases the replay count is set
  // back to 0.
  if (maxLevelPossible < currentLevel) {
    currentLevel = maxLevelPossible;
    replay = SavedStore::GetInt(SavedKeyName::ReplayMaxLevel, replayMaxLevel);
  }
  SetReplayMaxLevel(replay);

  GameEventBus& bus = GameEventBus::Instance();
  // Removing first means that a second run of this method still leaves one listener; two would
  // count each death twice.
  bus.RemoveListener(this, EventID::EnemyDeath, enemyDeathListener_);
  enemyDeathListener_ = bus.RegisterListener(this, EventID::EnemyDeath, [this](const void*) { OnEnemyDeath(); });

  currentData = &levelData->levels[static_cast<std::size_t>(currentLevel)];
  SetupProgressBars();
}

void LevelManager::OnDestroy() {
  // The listener captures this manager, so it has to go before the manager does.
  GameEventBus::Instance().RemoveListener(this, EventID::EnemyDeath, enemyDeathListener_);
  Singleton<LevelManager>::OnDestroy();
}

// With 10 levels, 0 becomes 1, 11 stays and 50 becomes 11. The limits stay in order even for the
// empty table, where both are 1, as std::clamp requires.
int LevelManager::SavedLevelInTable(int saved) const {
  // 1..M are levels to play and M + 1 means "the last level, again"; a
  // hand-edited or damaged save outside that would index past the table.
  const int clamped = std::clamp(saved, 1, maxLevelPossible + 1);
  if (clamped != saved) {
    engine::Log::Warn("level manager: the saved level {} is outside the level table (1 to {}); playing level {}",
                      saved, maxLevelPossible, std::min(clamped, maxLevelPossible));
  }
  return clamped;
}

// Changes memory and save together. OnCreate and Win assign currentLevel directly where the two
// must differ.
void LevelManager::SetCurrentLevel(int level) {
  currentLevel = level;
  SavedStore::SetInt(SavedKeyName::CurrentLevel, level);
}

void LevelManager::SetReplayMaxLevel(int value) {
  replayMaxLevel = value;
  SavedStore::SetInt(SavedKeyName::ReplayMaxLevel, value);
}

// ---------------------------------------------------------------- position

const CheckpointStation& LevelManager::CurrentCheckpoint() const {
  // No range check here or in the two accessors below; HasCurrentTurn is the test to make first
  // when the position is in doubt.
  return currentData->checkpointStations[static_cast<std::size_t>(checkpointIndex)];
}

const Wave& LevelManager::CurrentWave() const { return CurrentCheckpoint().waves[static_cast<std::size_t>(waveIndex)]; }

const Turn& LevelManager::CurrentTurn() const { return CurrentWave().turns[static_cast<std::size_t>(turnIndex)]; }

// Checks one depth at a time, because each accessor may only be called once the index above it is
// known to be valid.
bool LevelManager::HasCurrentTurn() const {
  if (currentData == nullptr || checkpointIndex < 0 ||
      checkpointIndex >= static_cast<int>(currentData->checkpointStations.size())) {
    return false;
  }
  const CheckpointStation& checkpoint = CurrentCheckpoint();
  if (waveIndex < 0 || waveIndex >= static_cast<int>(checkpoint.waves.size())) {
    return false;
  }
  return turnIndex >= 0 && turnIndex < static_cast<int>(CurrentWave().turns.size());
}

bool LevelManager::LastTurn() const {
  if (currentData == nullptr || currentData->checkpointStations.empty()) {
    return true;
  }
  // The size is turned into an int before 1 is taken off, so a wave without turns gives -1 and
  // counts as finished; unsigned arithmetic would wrap to a huge number.
  return turnIndex >= static_cast<int>(CurrentWave().turns.size()) - 1;
}

bool LevelManager::LastWave() const {
  if (currentData == nullptr || currentData->checkpointStations.empty()) {
    return true;
  }
  return waveIndex >= static_cast<int>(CurrentCheckpoint().waves.size()) - 1;
}

bool LevelManager::LastCheckpoint() const {
  if (currentData == nullptr) {
    return true;
  }
  return checkpointIndex >= static_cast<int>(currentData->checkpointStations.size()) - 1;
}

// Counts from 1: indices 1, 0 and 2 give "2_1_3".
std::string LevelManager::CurrentCPWaveTurn() const {
  return std::to_string(checkpointIndex + 1) + "_" + std::to_string(waveIndex + 1) + "_" +
         std::to_string(turnIndex + 1);
}

// Gives "_X2" after two replays and an empty text while there are none.
std::string LevelManager::LastCharMax() const {
  return replayMaxLevel > 0 ? "_X" + std::to_string(replayMaxLevel) : std::string();
}

void LevelManager::SetupProgressBars() {
  if (trainProcessUi != nullptr) {
    trainProcessUi->Setup(static_cast<int>(currentData->checkpointStations.size()));
  }
  if (trainWaveProcess != nullptr) {
    trainWaveProcess->SetUp(*currentData);
  }
}

// ---------------------------------------------------------------- set-up and start

void LevelManager::SetupNewLevel() {
  // Has to come first: a turn routine left from the last run would go on releasing enemies into
  // the new level.
  StopAllRoutines();
  ParallaxManager& parallax = ParallaxManager::Instance();
  parallax.StopMove();
  parallax.CheckToLoadNewBg(currentLevel);
  UiManager::Instance().SetLevelText();
  if (station != nullptr) {
    const engine::Vector3 at = stationPoint != nullptr ? stationPoint->GetTransform().Position() : engine::Vector3{};
    station->SetupStationOrCheckpoint(at, false);
    station->Object().SetActive(true);
  }
  isTrainMovedToBeforeGate = false;
  // Stays null for level 0 or a level outside the table; the preparations that need the level's
  // content are then skipped.
  const Level* setUp = levelData != nullptr && currentLevel > 0 && currentLevel <= levelData->MaxLevel()
                           ? &levelData->levels[static_cast<std::size_t>(currentLevel)]
                           : nullptr;
  if (EnemyPooling* pool = EnemyPooling::Instance(); pool != nullptr && setUp != nullptr) {
    pool->PreCreateFor(*setUp);
  }
  if (setUp != nullptr) {
    // Each turn copies its groups into the release list: room for the largest now.
    enemies.reserve(setUp->MostGroupsInATurn());
  }
  GameManager::Instance().StartGame();
  // Any boss of the last run is removed before the new level's bosses are reserved.
  DestroyBoss();
  if (bossData != nullptr && setUp != nullptr) {
    bossReserve_.Reserve(GetScene(), *setUp, *bossData);
  }
  bossKillCount = 0;
  bossLeftCount = 0;
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->ResetNewLevel();
  }
  isWarningShown = false;
  mineCartTurns = 0;
  crewJoined.clear();  // the checks below note again who is aboard from the start
  // The routines just stopped: a cart or tunnel still loading for them is dropped.
  isMineCartComing_ = false;
  ++mineCartSerial_;
  ++tunnelSerial_;
  GunnerCheck();
  DriverCheck();
  ReserveMineCart();
  ReserveTunnel();
  // Routines start in play all the time (each enemy, each effect): room for
  // twice as many frames of each size at once as ever before.
  engine::RoutineFramePool::ReserveHeadroom();
}

// Puts the position at the first checkpoint, wave and turn. The enemies do not start here but in
// StartMoveAndSpawnEnemy, which this method calls itself only when the tutorial cannot be shown.
void LevelManager::StartLevel() {
  ++startCount;
  GameManager::Instance().screenName = ScreenName::InGame;
  currentData = &levelData->levels[static_cast<std::size_t>(currentLevel)];
  checkpointIndex = 0;
  waveIndex = 0;
  turnIndex = 0;
  SetupProgressBars();

  // The tutorial belongs to level 1 and only until it is noted as shown; every other start offers
  // the ability choice.
  if (currentLevel != 1 || SavedStore::GetInt(SavedKeyName::TutorialShowed, 0) != 0) {
    if (station != nullptr) {
      station->StopFix();
    }
    UiManager::Instance().ShowSelectStartAbilityPopup(true, 0);
  } else {
    // Built hidden now, in the start's own frame; shown when the asset answers.
    engine::SceneObject* built = BuildHidden(GetScene(), kTutorialAsset, UiManager::Instance().inGamePopup);
    // Asset and hidden copy: the copy is shown. Asset alone: it is built now. Copy alone: it is
    // destroyed. The last case, and a build that fails, leave `shown` null and start the level
    // directly.
    GetScene().Assets().LoadAsync(kTutorialAsset, [this, built](const engine::Prefab* prefab) {
      engine::SceneObject* shown = nullptr;
      if (prefab != nullptr && built != nullptr) {
        shown = built;
        shown->SetActive(true);  // its first hooks run now, as if it were built now
      } else if (prefab != nullptr) {
        shown = GetScene().Instantiate(*prefab, UiManager::Instance().inGamePopup);
      } else if (built != nullptr) {
        GetScene().Destroy(*built);
      }
      if (shown != nullptr) {
        return;  // the tutorial starts the first checkpoint when it ends
      }
      // Without its tutorial the first level still has to be playable.
      engine::Log::Warn("level manager: no \"Tutorial\" asset; starting the level without it");
      StartMoveAndSpawnEnemy(true);
    });
  }
  AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_PLAY_", "");
}

// ---------------------------------------------------------------- checkpoint start and travel

void LevelManager::StartMoveAndSpawnEnemy(bool isStartLevel) {
  // Checked before anything moves, since the gate callback reads the current checkpoint without a
  // range check.
  if (currentData == nullptr || currentData->checkpointStations.empty()) {
    engine::Log::Error("level manager: level {} has no checkpoints to play", currentLevel);
    return;
  }
  if (BaseGun* gun = TrainController::Instance().Gun()) {
    gun->ResetAngleShoot();
  }
  UiManager::Instance().ShowBarrier();
  engine::StartDelayed(*this, 0.8, [] { UiManager::Instance().DisableBarrier(); });

  // Runs when the gate has opened, possibly well after this method has returned, so it captures
  // the flag by value and the position changes only here.
  auto gateOpened = [this, isStartLevel] {
    if (!isStartLevel) {
      // StartLevel has already set index 0 for the first checkpoint; later ones move on by one.
      checkpointIndex += 1;
      if (trainWaveProcess != nullptr) {
        trainWaveProcess->NextPoint();
      }
    }
    waveIndex = 0;
    turnIndex = 0;
    isTrainMovedToBeforeGate = false;
    isHasBossInCheckpoint = false;
    // One boss in any wave is enough. While the flag is set, the end of the travel time does not
    // stop the train.
    for (const Wave& wave : CurrentCheckpoint().waves) {
      isHasBossInCheckpoint = isHasBossInCheckpoint || wave.HasBoss();
    }
    if (station != nullptr && stationPoint != nullptr) {
      Station* s = station;
      // The tween is speed based, so its last number is a speed and not a duration. The station is
      // its target, which lets StopBeforeGate end the slide early.
      GetScene()
          .Tweens()
          .MoveX(s->GetTransform(), stationPoint->endPoint.x - s->offset, Common::BaseSpeedMove)
          .SetSpeedBased()
          .SetEase(engine::Ease::Linear)
          .SetTarget(&s->Object())
          .OnComplete([s] { s->Object().SetActive(false); });
    }
    TrainController::Instance().Movement().StartMove();
    // Must follow the index change above, because the timer takes its length from the current
    // checkpoint.
    StartTravelTimer();
    ImpostorScare();
    StartGunnerWalk();
    if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
      boosters->ResetCountSpawned();
    }
    StartTurnRoutine(delayToStartCheckpoint);
  };
  if (station != nullptr) {
    // Without a station there is no gate to wait for, but the start still goes ahead only on the
    // in-game screen.
    station->OpenRightGate(gateOpened);
  } else if (GameManager::Instance().screenName == ScreenName::InGame) {
    gateOpened();
  }
}

void LevelManager::StartTravelTimer() {
  travelElapsed_ = 0.0f;
  isEnoughTimeToStopTrain = false;
  isExecuteStopBeforeGate = false;
  engine::TweenManager& tweens = GetScene().Tweens();
  // A timer left from the previous checkpoint would otherwise call OnTravelTimeUp for this one,
  // and pausing by id would reach both.
  tweens.Kill(TweenID::TrainMoveToCheckpoint);
  tweens.CreateSequence()
      .AppendInterval(static_cast<float>(CurrentCheckpoint().moveToCheckpointDuration))
      .AppendCallback([this] { OnTravelTimeUp(); })
      .SetId(TweenID::TrainMoveToCheckpoint)
      .SetTarget(&Object());
  if (trainProcessUi != nullptr) {
    trainProcessUi->MoveToCheckpoint(checkpointIndex + 1, static_cast<float>(CurrentCheckpoint().moveToCheckpointDuration));
  }
}

// The flag is set even when the stop has to wait. If the time runs out during a boss fight,
// nothing stops here; BossDeath later sees the flag and starts the stop.
void LevelManager::OnTravelTimeUp() {
  isEnoughTimeToStopTrain = true;
  if (!isHasBossInCheckpoint && !GameManager::IsPauseGame()) {
    StartRoutine(StopRoutine());
  }
}

engine::Routine LevelManager::StopRoutine() {
  // Holds the stop back while a tunnel gate is too near the train.
  co_await engine::WaitUntil{[this] { return EnoughDistanceToShowCPWithTunnel(); }};
  StopBeforeGate();
}

void LevelManager::StopBeforeGate() {
  // More than one path can start a stop for the same checkpoint: the timer, a boss's death and the
  // end of the last wave. The first one through acts, and StartTravelTimer opens the way again.
  if (isExecuteStopBeforeGate) {
    return;
  }
  isExecuteStopBeforeGate = true;
  ParallaxManager::Instance().StopMove(startToBeforeBarrierTime);

  auto arrived = [this] {
    GetScene().Tweens().Pause(TweenID::ExpMoveBackX);
    GetScene().Tweens().Kill(TweenID::BreakFxMoveBack);
    // EndOfCheckpointPull waits for this flag, so it is set on arrival and not when the stop
    // begins.
    isTrainMovedToBeforeGate = true;
    GameEventBus::Instance().PostEvent(this, EventID::TrainStopMove);
    TrainController::Instance().SetIdleAnimStopBeforeGate();
  };
  if (station == nullptr || stationPoint == nullptr) {
    // Without a station the arrival still takes the same time, as the ground needs that long to
    // come to rest.
    engine::StartDelayed(*this, startToBeforeBarrierTime, arrived);
    return;
  }
  // A short checkpoint can end before the station has finished sliding away;
  // that slide must not carry (and then hide) the station arriving now.
  GetScene().Tweens().Kill(station->Object());
  station->SetupStationOrCheckpoint(stationPoint->startPoint, !LastCheckpoint());
  station->Object().SetActive(true);
  GetScene()
      .Tweens()
      .MoveX(station->GetTransform(), stationPoint->beforeBarierPoint.x + station->offset, startToBeforeBarrierTime)
      .SetEase(engine::Ease::Linear)
      .SetTarget(&station->Object())
      .OnComplete(arrived);
}

// ---------------------------------------------------------------- turns

void LevelManager::StartTurnRoutine(float delay) { StartRoutine(TurnRoutine(delay)); }

engine::Routine LevelManager::TurnRoutine(float delay) {
  // The position is checked after the wait, not before, as it may change meanwhile.
  co_await engine::WaitSeconds{delay};
  if (!HasCurrentTurn()) {
    co_return;
  }
  // A turn can end while its routine still waits out the gap after its last
  // release (the last enemy killed at once, or a kind that cannot be built).
  // The next turn's routine then owns `enemies`; this one must not wake up
  // and release from it too.
  const int serial = ++turnSerial_;
  // Refers into the level table across all the waits below, so the table must not be rebuilt while
  // a turn runs.
  const Turn& turn = CurrentTurn();
  enemies.clear();
  enemySpawnedCount = 0;
  for (const Enemy& group : turn.enemies) {
    // Copies, because the release loop counts each group down and the table has to keep its
    // numbers for the next play.
    enemies.push_back(group);
    // The number of deaths that end the turn: groups of 5 and 3 give 8. The boss is not part of
    // it.
    enemySpawnedCount += group.count;
  }
  isTurnEnding_ = false;
  isSpawnMineCart = false;
  SetReceiveDriverBlueHpRate(1);

  if (turn.HasBoss()) {
    // Set before the warning's wait, so that NextTurnWhenBossGone holds the turn open although the
    // boss is not on the field yet.
    isHasBossInTurn = true;
    isWarningShown = true;
    co_await engine::WaitSeconds{delayWarning};
    if (serial != turnSerial_) {
      co_return;
    }
  } else {
    isHasBossInTurn = false;
    // A cart comes from level 3 on, while the driver has not been received and none is in the
    // scene. Turns with a boss do not send one.
    if (currentLevel > 2 && SavedStore::GetInt(SavedKeyName::ReceiveBazookaBlue, 0) == 0 &&
        Driver::Instance() == nullptr) {
      isSpawnMineCart = true;
      mineCartTurns += 1;
      SetReceiveDriverBlueHpRate(hpRateMineCart);
    }
  }

  GameEventBus::Instance().PostEvent(this, EventID::StartShoot);
  // Resumes the travel timer that Pull paused; in a checkpoint's first turn it is already running.
  GetScene().Tweens().Play(TweenID::TrainMoveToCheckpoint);
  GetScene().Tweens().Play(TweenID::TrainUIMoveToNextCheckpoint);  // the rail's icon keeps the timer's pace
  AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_P_", "_CP_" + CurrentCPWaveTurn());
  EnemyPooling* pool = EnemyPooling::Instance();
  if (pool != nullptr) {
    pool->ClearAllEnemy();
  }

  engine::Random& random = GetScene().GetRandom();
  while (!enemies.empty()) {
    // Picks among groups, not enemies: groups of 10 and 1 are equally likely until one is used up.
    const int pick = random.Range(0, static_cast<int>(enemies.size()));
    Enemy& group = enemies[static_cast<std::size_t>(pick)];
    EnemySpawner& spawner = EnemySpawner::Instance();
    const engine::Vector3 point = spawner.SpawnPos(group.index);
    if (pool != nullptr) {
      // oldSpawnPos is read after SpawnPos has left the drawn point's number in it, so point and
      // number belong together.
      pool->Show(group, point, spawner.oldSpawnPos);
    }
    // Show can lead to the end of the turn. Once another turn has started, `enemies` is no longer
    // this routine's and `group` must not be touched.
    if (serial != turnSerial_) {
      co_return;
    }
    group.count -= 1;
    if (group.count <= 0) {
      enemies.erase(enemies.begin() + pick);
    }
    if (enemies.empty()) {
      // Everything is out. Acted on now, not after the last gap: the turn
      // may already end during that gap, and its routine with it.
      AfterTurnReleased();
    }
    co_await engine::WaitSeconds{random.Range(0.0f, 0.3f)};
    if (serial != turnSerial_) {
      co_return;
    }
  }

  // The loop does not run for a turn without groups, so the steps after a release are taken here.
  // With groups, the loop has already taken them once.
  if (turn.enemies.empty()) {
    AfterTurnReleased();
  }
  // The boss comes in last, after every group is out and the final gap has passed.
  if (turn.HasBoss()) {
    PlaceBoss(turn.boss);
  }
}

// What follows once a turn's last enemy is out. TurnRoutine calls it once per turn, from inside
// the loop or, without groups, after it.
void LevelManager::AfterTurnReleased() {
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->CheckToShowTnt(true);
  }
  CheckToShowTunnel();
  if (isSpawnMineCart) {
    StartRoutine(MineCartRoutine());
  }
  if (gunner != nullptr && gunner->MovingToTrain()) {
    gunner->MoveToTrainStartPos(false);
  }
}

void LevelManager::PlaceBoss(const Enemy& boss) {
  if (currentBoss != nullptr) {
    return;  // one boss at a time
  }
  const BossTemplate* bossTemplate = bossData != nullptr ? bossData->Find(boss.index) : nullptr;
  engine::SceneObject* object = nullptr;
  // Uses the boss built ahead during set-up if there is one; otherwise one is built from the
  // template on the spot.
  BaseBoss* placed = bossTemplate != nullptr ? bossReserve_.Take(boss.index) : nullptr;
  if (placed != nullptr) {
    object = &placed->Object();
    object->SetActive(true);  // its first hooks run now, as if it were built now
  } else if (bossTemplate != nullptr) {
    object = GetScene().Instantiate(bossTemplate->prefab);
    placed = object != nullptr ? object->GetComponent<BaseBoss>() : nullptr;
  }
  if (placed == nullptr) {
    // A turn waits for its boss to die; a boss that cannot be built must not hold the level forever.
    engine::Log::Warn("level manager: boss template {} cannot be built; the turn goes on without it", boss.index);
    if (object != nullptr) {
      GetScene().Destroy(*object);
    }
    isWarningShown = false;
    // Clears isHasBossInTurn, which NextTurnWhenBossGone is waiting for.
    BossDeath();
    return;
  }
  // The prefab stands where its class enters (off screen right, on its
  // walking line): the spawner's point 5 lies below the screen, where the
  // ground enemies climb in, and a boss only walks along x.
  placed->GetTransform().SetPosition(placed->spawnPos);
  placed->SetStats(*bossTemplate);
  // Set before the HasBoss event goes out, so its listeners already find the boss here.
  currentBoss = placed;
  placed->SetUpBaseData(boss.damageRate, boss.hpRate);
  GameEventBus::Instance().PostEvent(this, EventID::StartShoot);
  isWarningShown = false;
  GameEventBus::Instance().PostEvent(this, EventID::HasBoss);
}

// Counts down from the total TurnRoutine stored; with 8 enemies the eighth death starts the
// ending, whether or not a boss is still alive.
void LevelManager::OnEnemyDeath() {
  enemySpawnedCount -= 1;
  if (enemySpawnedCount > 0 || isTurnEnding_) {
    return;
  }
  // One ending per turn: a stray death while the turn is already ending
  // must not end the next turn before it has begun.
  isTurnEnding_ = true;
  StartRoutine(NextTurnWhenBossGone());
}

engine::Routine LevelManager::NextTurnWhenBossGone() {
  // Enemies and boss may fall in either order; the turn ends when both are gone.
  co_await engine::WaitUntil{[this] { return !isHasBossInTurn; }};
  GameEventBus::Instance().PostEvent(this, EventID::StopShoot);
  NextTurn();
}

// The next turn of a wave starts without a delay and without a pull; seeds are fetched between
// waves.
void LevelManager::NextTurn() {
  if (LastTurn()) {
    NextWave();
    return;
  }
  turnIndex += 1;
  StartTurnRoutine(0.0f);
}

void LevelManager::NextWave() {
  // After the last wave the train must first stand before the gate, so that pull waits. Between
  // waves the seeds can come at once.
  if (LastWave()) {
    StartRoutine(EndOfCheckpointPull());
  } else {
    Pull();
  }
}

void LevelManager::BossDeath() {
  isHasBossInTurn = false;
  isHasBossInCheckpoint = false;
  bossOnItsWayOut = nullptr;  // it destroyed itself
  // If the travel time ran out during the fight, OnTravelTimeUp did not start the stop and will
  // not be called again, so it is started here. Otherwise the running timer takes care of it.
  if (isEnoughTimeToStopTrain && !GameManager::IsPauseGame()) {
    StartRoutine(StopRoutine());
  }
}

void LevelManager::BossDying(BaseBoss& boss) {
  // Ignores a boss that is not the flow's own and one that stays on the field when it dies.
  if (&boss != currentBoss || boss.StaysOnFieldAtDeath()) {
    return;
  }
  ++bossKillCount;
  // The dying boss is no longer current, so aiming, revival and defeat pass it by, but it is still
  // remembered so that DestroyBoss can remove it if the level is left now.
  bossOnItsWayOut = currentBoss;
  currentBoss = nullptr;
}

void LevelManager::BossLeft(BaseBoss& boss) {
  if (&boss == currentBoss) {
    currentBoss = nullptr;
  }
  ++bossLeftCount;
}

void LevelManager::BossPlinketMiniDeath() {
  // dynamic_cast gives null for a null pointer too, so one test covers no boss and a boss of
  // another kind.
  auto* plinket = dynamic_cast<PlinketBoss*>(currentBoss);
  if (plinket == nullptr || !plinket->AllMiniDeath()) {
    return;
  }
  ++bossKillCount;
  // The flow lets go of the boss before the object is destroyed; the local pointer is what
  // DestroyAll is called on.
  currentBoss = nullptr;
  BossDeath();
  plinket->DestroyAll();
}

PlinketMiniBoss* LevelManager::FindBossMini() const {
  // Minions are looked for only while the main boss's own object is switched off; until then the
  // boss itself is the target.
  if (currentBoss == nullptr || currentBoss->Object().ActiveSelf()) {
    return nullptr;
  }
  const auto* plinket = dynamic_cast<const PlinketBoss*>(currentBoss);
  return plinket != nullptr ? plinket->FindBossMini() : nullptr;
}

// Clears every pointer to the boss kept here and in the two crew members, so that none is followed
// after the boss is gone.
void LevelManager::ForgetBoss(const BaseBoss& boss) {
  if (currentBoss == &boss) {
    currentBoss = nullptr;
  }
  if (bossOnItsWayOut == &boss) {
    bossOnItsWayOut = nullptr;
  }
  for (ImpostorAIBase* crew : {static_cast<ImpostorAIBase*>(gunner), static_cast<ImpostorAIBase*>(driver)}) {
    if (crew != nullptr && crew->bossTarget == &boss) {
      crew->bossTarget = nullptr;
    }
  }
}

void LevelManager::DestroyBoss() {
  if (currentBoss != nullptr) {
    BaseBoss* boss = currentBoss;
    // Cleared before DestroyAll, so a call back into this manager during it no longer finds the
    // boss.
    currentBoss = nullptr;
    boss->DestroyAll();
  }
  if (bossOnItsWayOut != nullptr) {
    BaseBoss* boss = bossOnItsWayOut;
    bossOnItsWayOut = nullptr;
    boss->DestroyAll();
  }
}

void LevelManager::TrainLose() {
  if (currentBoss != nullptr) {
    currentBoss->SetIdleTrainLose();
  }
}

void LevelManager::Revival() {
  // Only the shooting is restarted; the routines waiting for the turn's end
  // or the travel time simply go on. A boss already dying is no longer the
  // flow's boss, so a revival neither raises it nor pays it out again.
  if (enemySpawnedCount > 0 || isHasBossInTurn) {
    GameEventBus::Instance().PostEvent(this, EventID::StartShoot);
  }
  if (isHasBossInTurn && currentBoss != nullptr) {
    currentBoss->ContinueAttack();
  }
}

// ---------------------------------------------------------------- wave end

engine::Routine LevelManager::EndOfCheckpointPull() {
  // The last enemy fell before the travel time was up. The timer is killed, so OnTravelTimeUp will
  // not come, and the stop is started from here after a short wait.
  if (!isTrainMovedToBeforeGate) {
    GetScene().Tweens().Kill(TweenID::TrainMoveToCheckpoint);
    co_await engine::WaitSeconds{delayEndWaveToCheckpoint};
    StartRoutine(StopRoutine());
  }
  // The stop runs in a routine of its own; this one goes on when the train has arrived and no boss
  // is left.
  co_await engine::WaitUntil{[this] { return isTrainMovedToBeforeGate && !isHasBossInTurn; }};
  Pull();
}

void LevelManager::Pull() {
  // Fetching the seeds must not use up travel time; TurnRoutine resumes both tweens when the next
  // turn begins.
  GetScene().Tweens().Pause(TweenID::TrainMoveToCheckpoint);
  GetScene().Tweens().Pause(TweenID::TrainUIMoveToNextCheckpoint);
  GameManager& gm = GameManager::Instance();
  if (gm.isHasEgg && IsDriverAboard()) {
    // The driver fetches the egg before the seeds come; with no driver in
    // the level the egg stays where it lies and the seeds come all the same.
    gm.isHasEgg = false;
    // The seeds start from the driver's callback in place of the short delay below, so they come
    // once in either case.
    driver->MoveToClaimEgg([this] { Seeds().RespawnAllAndMoveToTrain(); });
    return;
  }
  engine::StartDelayed(*this, 0.1, [this] { Seeds().RespawnAllAndMoveToTrain(); });
}

ExpsPooling& LevelManager::Seeds() {
  // Made on first use and kept for later pulls.
  if (expsPooling == nullptr) {
    expsPooling = &Object().AddComponent<ExpsPooling>();
  }
  return *expsPooling;
}

void LevelManager::DelayNextWaveOrCheckpoint() {
  // The last wave leads to the checkpoint's end, so waveIndex does not pass the last wave.
  if (LastWave()) {
    EndCheckpoint();
    return;
  }
  if (trainWaveProcess != nullptr) {
    trainWaveProcess->NextPoint();
  }
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(delaySpawnEnemyNextWave)
      .AppendCallback([this] {
        // The position changes only after the delay; until then the current wave is still the
        // finished one. This manager is the sequence's target, so ChangeToHome can cancel it.
        waveIndex += 1;
        turnIndex = 0;
        if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
          boosters->ResetCountSpawned();
        }
        StartTurnRoutine(0.0f);
      })
      .SetId(TweenID::DelayNextWave)
      .SetTarget(&Object());
}

// ---------------------------------------------------------------- checkpoint end

void LevelManager::EndCheckpoint() {
  // Taken back at once, so the next checkpoint's pull has to wait for a new arrival.
  isTrainMovedToBeforeGate = false;
  StartRoutine(EndCheckpointRoutine());
}

engine::Routine LevelManager::EndCheckpointRoutine() {
  co_await engine::WaitSeconds{0.5};
  UiManager::Instance().ShowBarrier();
  if (GameManager::Instance().gunUnlocked.size() > 1) {
    SavedStore::SetInt(SavedKeyName::CanShowSelectGun, 1);
  }
  // Runs when the left gate is open: the train rolls on while the station slides to the centre,
  // and `atCentre` continues once it is there.
  auto gateOpen = [this] {
    if (trainWaveProcess != nullptr) {
      trainWaveProcess->NextPoint();
    }
    if (trainProcessUi != nullptr) {
      trainProcessUi->MoveToCheckpoint(checkpointIndex + 1, startToBeforeBarrierTime);  // rolling into the station
    }
    // A driver who is aboard at a checkpoint's end is kept for good. From then on the saved value
    // stops further mine carts and makes DriverCheck put him on the train.
    if (SavedStore::GetInt(SavedKeyName::ReceiveBazookaBlue, 0) != 1 && IsDriverAboard()) {
      SavedStore::SetInt(SavedKeyName::ReceiveBazookaBlue, 1);
    }
    ImpostorWin();
    TrainController& train = TrainController::Instance();
    train.ContinueMove();
    ParallaxManager::Instance().StartMove();
    // Resumes the tween that was paused when the train stopped before the gate.
    GetScene().Tweens().Play(TweenID::ExpMoveBackX);
    train.Movement().StartSmokeFly();
    train.Movement().StopMove(startToBeforeBarrierTime);
    PlaySound(SingleSoundFx::TrainMoving);
    if (BaseGun* gun = train.Gun()) {
      gun->ResetAngleShoot();
    }
    if (LastCheckpoint()) {
      AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_CP_WIN_", "");
    } else {
      AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_CP_", "_" + std::to_string(checkpointIndex + 1));
    }

    auto atCentre = [this] {
      UiManager::Instance().DisableBarrier();
      ParallaxManager::Instance().StopMove();
      GetScene().Tweens().Pause(TweenID::ExpMoveBackX);
      auto closed = [this] { engine::StartDelayed(*this, 0.2, [this] { NextCheckPoint(); }); };
      if (station != nullptr) {
        station->CloseLeftGate(closed);
      } else {
        closed();
      }
    };
    if (station != nullptr) {
      GetScene()
          .Tweens()
          .MoveX(station->GetTransform(), 0.0f, startToBeforeBarrierTime)
          .SetEase(engine::Ease::Linear)
          .SetTarget(&station->Object())
          .OnComplete(atCentre);
    } else {
      // Keeps the same duration without a station, so the rest of the sequence is unchanged.
      engine::StartDelayed(*this, startToBeforeBarrierTime, atCentre);
    }
  };
  if (station != nullptr) {
    station->OpenLeftGate(gateOpen);
  } else {
    gateOpen();
  }
}

void LevelManager::NextCheckPoint() {
  if (LastCheckpoint()) {
    checkpointIndex = static_cast<int>(currentData->checkpointStations.size()) - 1;
    Win();
    return;
  }
  // Handed to the gift popup when there is one and called directly otherwise.
  auto next = [this] {
    // A level serves either this placement or the one after an ability choice.
    if (const RemoteConfig* config = RemoteConfig::InstanceIfAny();
        config == nullptr || !config->InLevelShowInterChooseAbility()) {
      AdsManager::Instance().CheckAndShowInterstitial(InterAdType::NextStation);
    }
    // checkpointIndex still names the finished checkpoint here; it moves on when the gate opens in
    // StartMoveAndSpawnEnemy.
    AnalyticsEvents::Instance().PushEventVersionAndLevel("LV_NEXT_", "_" + std::to_string(checkpointIndex + 1));
    StartMoveAndSpawnEnemy(false);
  };
  if (AbilityGiftEndCheckpoint* gifts = UiManager::Instance().abilityGiftEndCheckpoint) {
    gifts->Show(next);
  } else {
    next();
  }
}

void LevelManager::Win() {
  ++winCount;
  if (CharacterController* handler = CharacterController::InstanceIfAny()) {
    handler->Win();
  }
  // With 10 levels, winning level 4 stores 5 and shows the progress for 4. Winning level 10 first
  // stores 11, which is past the table, so memory goes back to 10 while the save keeps 11.
  const int m = maxLevelPossible;
  if (currentLevel <= m) {
    SetCurrentLevel(currentLevel + 1);
  }
  GameManager& gm = GameManager::Instance();
  if (currentLevel > m) {
    SetCurrentLevel(m + 1);
    currentLevel = m;
    gm.ShowTrainGunProcess(m);
  } else {
    gm.ShowTrainGunProcess(currentLevel - 1);
  }
  // Asks the save and not currentLevel, which has just been set back to the last level. Each win
  // of the last level adds one replay.
  if (SavedStore::GetInt(SavedKeyName::CurrentLevel, 0) > m) {
    SetReplayMaxLevel(replayMaxLevel + 1);
  }
}

// ---------------------------------------------------------------- leaving

void LevelManager::ChangeToHome() {
  // The routines end first, so that none reacts to the boss and enemies being taken away below.
  StopAllRoutines();
  // The travel timer and the wait for the next wave are this manager's
  // sequences; left running they would start a stop or a wave at home.
  GetScene().Tweens().Kill(Object());
  DestroyBoss();
  enemySpawnedCount = 0;
  GameManager::Instance().screenName = ScreenName::Home;
  DeactivativeSomething();
  if (ObjectPooling* pools = ObjectPooling::InstanceIfAny()) {
    pools->ReturnAllToPool();
  }
}

// ---------------------------------------------------------------- crew

void LevelManager::NoteCrewJoined(const char* who) {
  // A member is noted once, in the order of joining. The comparison is by text, not by pointer.
  for (const std::string& name : crewJoined) {
    if (name == who) {
      return;
    }
  }
  crewJoined.emplace_back(who);
}

// Filters the joined names by who is aboard now, so a member who has left the train is not listed
// although the name stays noted.
std::vector<std::string> LevelManager::CrewAboard() const {
  std::vector<std::string> aboard;
  for (const std::string& name : crewJoined) {
    if ((name == kGunnerName && IsGunnerAboard()) || (name == kDriverName && IsDriverAboard())) {
      aboard.push_back(name);
    }
  }
  return aboard;
}

bool LevelManager::IsGunnerAboard() const { return gunner != nullptr && gunner->IsAboard(); }

bool LevelManager::IsDriverAboard() const { return driver != nullptr && driver->IsAboard(); }

bool LevelManager::GunnerCanShoot() const { return IsGunnerAboard() && gunner->IsReadyShoot(); }

void LevelManager::GunnerCheck() {
  const bool received = SavedStore::GetInt(SavedKeyName::ReceiveGunnerYellow, 0) == 1;
  if (gunner != nullptr) {
    PlaceGunner(received);
    return;
  }
  GetScene().Assets().LoadAsync("GunnerYellow", [this](const engine::Prefab* prefab) {
    // Another load may have delivered a gunner before this answer came; a second one is not built.
    if (prefab == nullptr || gunner != nullptr) {
      return;
    }
    engine::SceneObject* object = GetScene().Instantiate(*prefab);
    gunner = object != nullptr ? object->GetComponent<Gunner>() : nullptr;
    if (gunner == nullptr) {
      engine::Log::Warn("level manager: the \"GunnerYellow\" asset has no gunner; the level goes on without him");
      return;
    }
    // Read again, since the value from the start of the check may be out of date when the asset
    // arrives.
    PlaceGunner(SavedStore::GetInt(SavedKeyName::ReceiveGunnerYellow, 0) == 1);
  });
}

void LevelManager::PlaceGunner(bool isReceived) {
  TrainController& train = TrainController::Instance();
  if (isReceived) {
    // On the train, beside the gun handler, armed.
    gunner->KillAll();
    gunner->PutAboard();
    gunner->SetInitData();
    NoteCrewJoined(kGunnerName);
    train.SetHealPosUp();
    if (station != nullptr && station->IsCrewBesideTrack()) {
      gunner->JumpDownDelayUpgrade(true);  // he arrives after the home moment began
    }
    return;
  }
  // Not received yet: he waits at the boss spawn point until StartGunnerWalk sends him to the
  // train.
  gunner->KillAll();
  gunner->LeaveTrain();
  gunner->GetTransform().SetPosition(EnemySpawner::Instance().SpawnPosition(kBossSpawnPoint));
  gunner->SetIdleEgg();
  train.SetHealPosBot();
}

// Unlike the gunner, the driver is brought in only after he has been received; until then he comes
// by mine cart.
void LevelManager::DriverCheck() {
  if (SavedStore::GetInt(SavedKeyName::ReceiveBazookaBlue, 0) != 1) {
    return;
  }
  if (Driver* existing = Driver::Instance()) {
    driver = existing;
    PlaceDriverAboard();
    return;
  }
  GetScene().Assets().LoadAsync("DriverBlue", [this](const engine::Prefab* prefab) {
    // The same test as before the load, as a driver may have appeared in the meantime.
    if (prefab == nullptr || Driver::Instance() != nullptr) {
      return;
    }
    engine::SceneObject* object = GetScene().Instantiate(*prefab);
    driver = object != nullptr ? object->GetComponent<Driver>() : nullptr;
    if (driver == nullptr) {
      engine::Log::Warn("level manager: the \"DriverBlue\" asset has no driver; the level goes on without him");
      return;
    }
    PlaceDriverAboard();
  });
}

void LevelManager::PlaceDriverAboard() {
  driver->PutAboard();
  driver->SetInitData();
  NoteCrewJoined(kDriverName);
  if (station != nullptr && station->IsCrewBesideTrack()) {
    driver->JumpDownDelayUpgrade(true);  // he arrives after the home moment began
  }
}

void LevelManager::StartGunnerWalk() {
  if (SavedStore::GetInt(SavedKeyName::ReceiveGunnerYellow, 0) == 1 || gunner == nullptr || gunner->IsReadyShoot()) {
    return;
  }
  engine::StartDelayed(*this, 1.0, [this] {
    // Asked again after the second's wait, during which he may have boarded or set off.
    if (gunner != nullptr && !gunner->IsAboard() && !gunner->MovingToTrain()) {
      gunner->MoveToTrainStartPos(true);
    }
  });
}

// As in the other crew calls below, a member who is not aboard is passed over, so a waiting gunner
// does not react to what happens on the train.
void LevelManager::ImpostorStartShoot() {
  if (IsGunnerAboard()) {
    gunner->StartShoot();
  }
  if (IsDriverAboard()) {
    driver->StartShoot();
  }
}

void LevelManager::ImpostorStopShoot() {
  if (IsGunnerAboard()) {
    gunner->StopShoot();
  }
  if (IsDriverAboard()) {
    driver->StopShoot();
  }
}

void LevelManager::ImpostorScare() {
  if (IsGunnerAboard()) {
    gunner->SetScareInTrain();
  }
  if (IsDriverAboard()) {
    driver->SetInitData();
  }
}

// A train reset (a level's start, a revival) sets the crew up again. The
// driver is set up here too, not only at the next checkpoint start: a
// revived train must not carry a driver still lying in his death pose.
void LevelManager::ImpostorInitData() {
  if (SavedStore::GetInt(SavedKeyName::ReceiveGunnerYellow, 0) == 1 && IsGunnerAboard()) {
    // While he carries the egg he must not be reset. ImpostorScare also sets up the driver, so
    // returning here leaves nobody out.
    if (gunner->IsCarryingEgg()) {
      ImpostorScare();
      return;
    }
    gunner->SetInitData();
  }
  if (IsDriverAboard()) {
    driver->SetInitData();
  }
}

void LevelManager::ImpostorLose() {
  if (IsGunnerAboard()) {
    gunner->Death();
  }
  if (IsDriverAboard()) {
    driver->Death();
  }
}

void LevelManager::ImpostorWin() {
  if (IsGunnerAboard()) {
    gunner->Win();
  }
  if (IsDriverAboard()) {
    driver->Win();
  }
}

void LevelManager::ImpostorHit() {
  if (IsGunnerAboard()) {
    gunner->Fall();
  }
  if (IsDriverAboard()) {
    driver->Fall();
  }
}

void LevelManager::ImpostorJumpDownDelayUpgrade(bool isImmediate) {
  if (IsGunnerAboard()) {
    gunner->JumpDownDelayUpgrade(isImmediate);
  }
  if (IsDriverAboard()) {
    driver->JumpDownDelayUpgrade(isImmediate);
  }
}

void LevelManager::ImpostorJumpUpToTrain() {
  if (IsGunnerAboard()) {
    gunner->JumpUpToTrain();
  }
  if (IsDriverAboard()) {
    driver->JumpUpToTrain();
  }
}

void LevelManager::DeactivativeSomething() {
  isWarningShown = false;
  if (gunner != nullptr) {
    gunner->KillAll();
  }
  if (mineCart != nullptr) {
    GetScene().Destroy(mineCart->Object());
    mineCart = nullptr;
  }
  // The new serials make cart and tunnel loads that are still pending drop their answers, so
  // nothing appears after the level has been left.
  isMineCartComing_ = false;
  ++mineCartSerial_;
  ++tunnelSerial_;
  // A driver who was not yet saved as received goes with the abandoned level; a received one
  // stays.
  if (Driver* d = Driver::Instance(); d != nullptr && SavedStore::GetInt(SavedKeyName::ReceiveBazookaBlue, 0) == 0) {
    GetScene().Destroy(d->Object());
    driver = nullptr;
  }
  // Only hidden, because the tunnel is made once and used again by later levels.
  if (tunnel != nullptr && tunnel->IsShowing()) {
    tunnel->Object().SetActive(false);
  }
}

// ---------------------------------------------------------------- mine cart

void LevelManager::ShakeMinecart() {
  if (mineCart != nullptr) {
    mineCart->Shake();
  }
}

engine::Routine LevelManager::MineCartRoutine() {
  // One cart at a time, and none once the driver has joined: a later
  // mine-cart turn of the same checkpoint must not send a second one.
  if (isMineCartComing_ || mineCart != nullptr || Driver::Instance() != nullptr) {
    co_return;
  }
  // Set before the wait, so a second mine-cart turn starting during the delay already finds a cart
  // on its way.
  isMineCartComing_ = true;
  co_await engine::WaitSeconds{delaySpawnMineCart};
  const int serial = ++mineCartSerial_;
  GetScene().Assets().LoadAsync(kMineCartAsset, [this, serial](const engine::Prefab* prefab) {
    if (serial != mineCartSerial_) {
      return;  // the level was left or set up again meanwhile
    }
    if (prefab == nullptr) {
      isMineCartComing_ = false;
      return;
    }
    StartRoutine(PlaceMineCart(prefab, serial));
  });
}

void LevelManager::ReserveMineCart() {
  engine::Scene& scene = GetScene();
  // A cart left unused by the previous set-up is removed before deciding whether this level needs
  // one.
  if (reservedCart_ != nullptr) {
    scene.Destroy(*reservedCart_);
    reservedCart_ = nullptr;
  }
  // The turns send a cart from level 3 on, until the driver has been received.
  if (currentLevel <= 2 || SavedStore::GetInt(SavedKeyName::ReceiveBazookaBlue, 0) != 0 ||
      Driver::Instance() != nullptr) {
    return;
  }
  engine::SceneObject* object = BuildHidden(scene, kMineCartAsset);
  const MineCart* cart = object != nullptr ? object->GetComponent<MineCart>() : nullptr;
  if (object != nullptr && cart == nullptr) {
    scene.Destroy(*object);  // the turn reports the asset when it asks for it
    object = nullptr;
  }
  ObjectPooling* pools = ObjectPooling::InstanceIfAny();
  if (cart != nullptr && cart->breakFx != nullptr && pools != nullptr) {
    // The cart's break effect moves under the pools' object when it breaks.
    engine::SceneObject& holder = pools->Object();
    // Makes room for one more child now, so that the list does not have to grow in the middle of
    // play.
    holder.ReserveChildren(holder.Children().size() + 1);
  }
  reservedCart_ = object;
}

engine::Routine LevelManager::PlaceMineCart(const engine::Prefab* prefab, int serial) {
  co_await engine::NextFrame{};
  isMineCartComing_ = false;
  // A frame has passed since the load was answered, so the level, the cart and the driver are all
  // checked again.
  if (serial != mineCartSerial_ || mineCart != nullptr || Driver::Instance() != nullptr) {
    co_return;
  }
  engine::SceneObject* object = nullptr;
  if (reservedCart_ != nullptr) {
    object = reservedCart_;
    reservedCart_ = nullptr;
    object->SetActive(true);  // its first hooks run now, as if it were built now
  } else {
    object = GetScene().Instantiate(*prefab);
  }
  mineCart = object != nullptr ? object->GetComponent<MineCart>() : nullptr;
  if (mineCart == nullptr) {
    engine::Log::Warn("level manager: the \"MineCart\" asset has no cart; no driver comes this turn");
    if (object != nullptr) {
      GetScene().Destroy(*object);
    }
    co_return;
  }
  const float trainY = TrainController::Instance().GetTransform().Position().y;
  // Starts two units beyond the left edge: with a right border at 9 the cart begins at x = -11, at
  // the train's height plus its own offset.
  mineCart->GetTransform().SetPosition({-(Common::RightBorderX() + 2.0f), trainY + mineCart->offsetWithTrain, 0.0f});
  mineCart->MoveToTrain();
}

// ---------------------------------------------------------------- tunnel

float LevelManager::DrawTunnelDelay(engine::Random& random, float travelSeconds) const {
  // Between the two ends whichever is larger: on a short checkpoint half the
  // travel can be under the minimum delay.
  const float a = minDelayTimeShowTunnel;
  const float b = maxPercentDurationShowTunnel * travelSeconds;
  // With a minimum of 5 and a share of 0.5, a travel of 30 seconds draws from 5 to 15 and one of 6
  // seconds from 3 to 5.
  return random.Range(a < b ? a : b, a < b ? b : a);
}

float LevelManager::TravelShareLeft() const {
  const float duration = static_cast<float>(CurrentCheckpoint().moveToCheckpointDuration);
  // Avoids dividing by zero for a checkpoint without travel time, which has nothing left to
  // travel.
  if (!(duration > 0.0f)) {
    return 0.0f;
  }
  // After 12 of 30 seconds, 0.6 is left. The last frame can overshoot the duration, hence the
  // limits at 0 and 1.
  const float left = 1.0f - travelElapsed_ / duration;
  return left < 0.0f ? 0.0f : (left > 1.0f ? 1.0f : left);
}

void LevelManager::CheckToShowTunnel() {
  // Asked after every turn's release, but a tunnel is due only after the first turn of a
  // checkpoint's first wave.
  if (waveIndex != 0 || turnIndex != 0 || (tunnel != nullptr && tunnel->IsShowing())) {
    return;
  }
  const float travel = static_cast<float>(CurrentCheckpoint().moveToCheckpointDuration);
  const float delay = DrawTunnelDelay(GetScene().GetRandom(), travel);
  // Named through Component because this class has a StopRoutine of its own, which hides the one
  // that cancels a routine.
  engine::Component::StopRoutine(tunnelRoutine_);
  ++tunnelSerial_;  // a load still pending for the cancelled routine answers nobody
  tunnelRoutine_ = StartRoutine(TunnelRoutine(delay));
}

void LevelManager::ReserveTunnel() {
  // Made once and kept for the rest of the run: built ahead only while there is none.
  if (tunnel != nullptr || reservedTunnel_ != nullptr) {
    return;
  }
  engine::SceneObject* object = BuildHidden(GetScene(), kTunnelAsset);
  if (object != nullptr && object->GetComponent<Tunnel>() == nullptr) {
    GetScene().Destroy(*object);  // the first tunnel's routine finds no tunnel in it either
    object = nullptr;
  }
  reservedTunnel_ = object;
}

engine::Routine LevelManager::TunnelRoutine(float delay) {
  co_await engine::WaitSeconds{delay};
  // The tunnel waits until the station has slid out and been switched off, so the two do not share
  // the track.
  co_await engine::WaitUntil{[this] { return station == nullptr || !station->Object().ActiveSelf(); }};
  const float travel = static_cast<float>(CurrentCheckpoint().moveToCheckpointDuration);
  const float share = trainProcessUi != nullptr ? trainProcessUi->DisRemainPercent(checkpointIndex + 1) : TravelShareLeft();
  // Worked out after the waits, so it is the distance still ahead: a share of 0.6 of 30 seconds at
  // speed 5 gives 90.
  const float remaining = share * travel * Common::BaseSpeedMove;
  if (tunnel == nullptr) {
    // Made on first use and kept for the rest of the run.
    bool answered = false;
    bool* answeredFlag = &answered;
    const int serial = ++tunnelSerial_;
    GetScene().Assets().LoadAsync(kTunnelAsset, [this, serial, answeredFlag](const engine::Prefab* prefab) {
      // Tested before anything else, because answeredFlag points into the frame of the routine
      // that asked, and a cancelled routine has no frame any more.
      if (serial != tunnelSerial_) {
        return;  // the routine that asked is gone
      }
      *answeredFlag = true;
      engine::SceneObject* object = nullptr;
      if (prefab != nullptr && reservedTunnel_ != nullptr) {
        // Takes the hidden tunnel and empties the reserve in one step, so it cannot be handed out
        // twice.
        object = std::exchange(reservedTunnel_, nullptr);
        object->SetActive(true);  // its first hooks run now, as if it were built now
      } else if (prefab != nullptr) {
        object = GetScene().Instantiate(*prefab);
      }
      tunnel = object != nullptr ? object->GetComponent<Tunnel>() : nullptr;
      if (tunnel == nullptr) {
        if (object != nullptr) {
          GetScene().Destroy(*object);
        }
        return;
      }
      tunnel->Object().SetActive(false);
      // Parked hidden, far to the right; SetInitData below gives it the distances for this
      // checkpoint.
      tunnel->GetTransform().SetPosition({50.0f, tunnel->GetTransform().Position().y, 0.0f});
    });
    // Loading may answer at once or frames later; the flag covers both, and it is set even if no
    // tunnel came of it.
    co_await engine::WaitUntil{[&answered] { return answered; }};
    if (tunnel == nullptr) {
      co_return;
    }
  }
  const bool isLast = LastCheckpoint();
  tunnel->SetInitData(remaining, isLast, isLast ? 0.0f : Common::BaseSpeedMove * travel);
}

bool LevelManager::EnoughDistanceToShowCPWithTunnel() const {
  // Without a visible tunnel nothing is in the way and the train may stop at once.
  if (tunnel == nullptr || !tunnel->IsShowing()) {
    return true;
  }
  const float trainX = TrainController::Instance().GetTransform().Position().x;
  const float entrance = tunnel->entranceGate != nullptr ? tunnel->entranceGate->Position().x
                                                         : tunnel->GetTransform().Position().x;
  const float exit = tunnel->exitGate != nullptr ? tunnel->exitGate->Position().x : entrance;
  const float toEntrance = std::fabs(entrance - trainX);
  const float toExit = std::fabs(exit - trainX);
  // Judges by the gate nearer to the train. With the train at -3, the entrance at 10 and the exit
  // at 40, that is the entrance, 13 away. A tunnel without an exit marker uses the entrance for
  // both.
  const float gate = toExit < toEntrance ? exit : entrance;
  const float d = std::fabs(gate - trainX);
  // A gate still ahead and one already passed have limits of their own; StopRoutine asks again
  // until the distance is large enough.
  if (trainX < gate) {
    return d >= minDisWithRightGate;
  }
  return d >= minDisWithLeftGate;
}

}  // namespace game
