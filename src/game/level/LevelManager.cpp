#include "game/level/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Delayed.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/BaseGun.h"
#include "game/combat/Driver.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/core/TweenID.h"
#include "game/level/BossData.h"
#include "game/level/EnemySpawner.h"
#include "game/level/ParallaxManager.h"
#include "game/level/Station.h"
#include "game/level/StationPoint.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/TrainProcessUi.h"
#include "game/ui/TrainWaveProcess.h"
#include "game/ui/UiManager.h"

namespace game {

namespace {

SceneStatic<int> g_receiveDriverBlueHpRate;

// Bosses and the waiting gunner appear at this spawn point.
constexpr int kBossSpawnPoint = 5;
// Ground scroll speed, also the speed at which the station slides away.

const LevelData& EmptyTable() {
  static const LevelData table = [] {
    LevelData data;
    data.levels.emplace_back();
    return data;
  }();
  return table;
}

}  // namespace

int LevelManager::ReceiveDriverBlueHpRate() {
  const int rate = g_receiveDriverBlueHpRate.Get();
  return rate <= 0 ? 1 : rate;
}

void LevelManager::SetReceiveDriverBlueHpRate(int rate) { g_receiveDriverBlueHpRate.Set(rate); }

void LevelManager::SetTables(const LevelData* levels, const BossData* bosses) {
  levelData = levels;
  bossData = bosses;
}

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
  if (!isAutoControlGun) {
    return;
  }
  if (curEnemy == nullptr || !curEnemy->Object().ActiveInScene() || curEnemy->isDeath) {
    EnemyPooling* enemies = EnemyPooling::Instance();
    curEnemy = enemies != nullptr ? enemies->FindOneEnemyPossible() : nullptr;
  }
  if (TrainController* train = TrainController::InstanceIfAny()) {
    if (BaseGun* gun = train->Gun()) {
      gun->AutoRotateByEnemy(curEnemy);
    }
  }
}

void LevelManager::OnCreate() {
  Singleton<LevelManager>::OnCreate();
  if (Object().IsDestroyPending()) {
    return;
  }
  if (levelData == nullptr || levelData->levels.empty()) {
    engine::Log::Error("level manager: no level table; the game has no levels to play");
    levelData = &EmptyTable();
  }
  SetReceiveDriverBlueHpRate(1);
  maxLevelPossible = levelData->MaxLevel();

  SetCurrentLevel(SavedLevelInTable(SavedStore::GetInt(SavedKeyName::CurrentLevel, 1)));
  int replay = 0;
  if (maxLevelPossible < currentLevel) {
    currentLevel = maxLevelPossible;
    replay = SavedStore::GetInt(SavedKeyName::ReplayMaxLevel, replayMaxLevel);
  }
  SetReplayMaxLevel(replay);

  GameEventBus& bus = GameEventBus::Instance();
  bus.RemoveListener(this, EventID::EnemyDeath, enemyDeathListener_);
  enemyDeathListener_ = bus.RegisterListener(this, EventID::EnemyDeath, [this](const void*) { OnEnemyDeath(); });

  currentData = &levelData->levels[static_cast<std::size_t>(currentLevel)];
  SetupProgressBars();
}

void LevelManager::OnDestroy() {
  GameEventBus::Instance().RemoveListener(this, EventID::EnemyDeath, enemyDeathListener_);
  Singleton<LevelManager>::OnDestroy();
}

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
  return currentData->checkpointStations[static_cast<std::size_t>(checkpointIndex)];
}

const Wave& LevelManager::CurrentWave() const { return CurrentCheckpoint().waves[static_cast<std::size_t>(waveIndex)]; }

const Turn& LevelManager::CurrentTurn() const { return CurrentWave().turns[static_cast<std::size_t>(turnIndex)]; }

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

std::string LevelManager::CurrentCPWaveTurn() const {
  return std::to_string(checkpointIndex + 1) + "_" + std::to_string(waveIndex + 1) + "_" +
         std::to_string(turnIndex + 1);
}

std::string LevelManager::LastCharMax() const {
  return replayMaxLevel > 0 ? "_X" + std::to_string(replayMaxLevel) : std::string();
}

int LevelManager::WaveMarkerCount() const {
  int markers = 0;
  for (const CheckpointStation& checkpoint : currentData->checkpointStations) {
    markers += static_cast<int>(checkpoint.waves.size()) + 1;  // its waves and the station after them
  }
  return markers;
}

void LevelManager::SetupProgressBars() {
  if (trainProcessUi != nullptr) {
    trainProcessUi->Setup(static_cast<int>(currentData->checkpointStations.size()));
  }
  if (trainWaveProcess != nullptr) {
    trainWaveProcess->SetUp(WaveMarkerCount());
  }
}

// ---------------------------------------------------------------- set-up and start

void LevelManager::SetupNewLevel() {
  StopAllRoutines();
  ParallaxManager& parallax = ParallaxManager::Instance();
  parallax.StopMove();
  parallax.LoadBg(currentLevel);
  UiManager::Instance().SetLevelText();
  if (station != nullptr) {
    const engine::Vector3 at = stationPoint != nullptr ? stationPoint->GetTransform().Position() : engine::Vector3{};
    station->SetupStationOrCheckpoint(at, false);
    station->Object().SetActive(true);
  }
  isTrainMovedToBeforeGate = false;
  GameManager::Instance().StartGame();
  DestroyBoss();
  isWarningShown = false;
}

void LevelManager::StartLevel() {
  GameManager::Instance().screenName = ScreenName::InGame;
  currentData = &levelData->levels[static_cast<std::size_t>(currentLevel)];
  checkpointIndex = 0;
  waveIndex = 0;
  turnIndex = 0;
  SetupProgressBars();

  if (currentLevel != 1 || SavedStore::GetInt(SavedKeyName::TutorialShowed, 0) != 0) {
    if (station != nullptr) {
      station->StopFix();
    }
    UiManager::Instance().ShowSelectStartAbilityPopup(true, 0);
  } else {
    GetScene().Assets().LoadAsync("Tutorial", [this](const engine::Prefab* prefab) {
      if (prefab != nullptr && GetScene().Instantiate(*prefab) != nullptr) {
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
  if (currentData == nullptr || currentData->checkpointStations.empty()) {
    engine::Log::Error("level manager: level {} has no checkpoints to play", currentLevel);
    return;
  }
  if (BaseGun* gun = TrainController::Instance().Gun()) {
    gun->ResetAngleShoot();
  }
  UiManager::Instance().ShowBarrier();
  engine::StartDelayed(*this, 0.8, [] { UiManager::Instance().DisableBarrier(); });

  auto gateOpened = [this, isStartLevel] {
    if (!isStartLevel) {
      checkpointIndex += 1;
      if (trainWaveProcess != nullptr) {
        trainWaveProcess->NextPoint();
      }
    }
    waveIndex = 0;
    turnIndex = 0;
    isTrainMovedToBeforeGate = false;
    isHasBossInCheckpoint = false;
    for (const Wave& wave : CurrentCheckpoint().waves) {
      isHasBossInCheckpoint = isHasBossInCheckpoint || wave.HasBoss();
    }
    if (station != nullptr && stationPoint != nullptr) {
      Station* s = station;
      GetScene()
          .Tweens()
          .MoveX(s->GetTransform(), stationPoint->endPoint.x - s->offset, Common::BaseSpeedMove)
          .SetSpeedBased()
          .SetEase(engine::Ease::Linear)
          .SetTarget(&s->Object())
          .OnComplete([s] { s->Object().SetActive(false); });
    }
    TrainController::Instance().Movement().StartMove();
    StartTravelTimer();
    StartTurnRoutine(delayToStartCheckpoint);
  };
  if (station != nullptr) {
    station->OpenRightGate(gateOpened);
  } else if (GameManager::Instance().screenName == ScreenName::InGame) {
    gateOpened();
  }
}

void LevelManager::StartTravelTimer() {
  isEnoughTimeToStopTrain = false;
  isExecuteStopBeforeGate = false;
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(TweenID::TrainMoveToCheckpoint);
  tweens.CreateSequence()
      .AppendInterval(static_cast<float>(CurrentCheckpoint().moveToCheckpointDuration))
      .AppendCallback([this] { OnTravelTimeUp(); })
      .SetId(TweenID::TrainMoveToCheckpoint)
      .SetTarget(&Object());
}

void LevelManager::OnTravelTimeUp() {
  isEnoughTimeToStopTrain = true;
  if (!isHasBossInCheckpoint && !GameManager::IsPauseGame()) {
    StartRoutine(StopRoutine());
  }
}

engine::Routine LevelManager::StopRoutine() {
  co_await engine::WaitUntil{[this] { return EnoughDistanceToShowCPWithTunnel(); }};
  StopBeforeGate();
}

void LevelManager::StopBeforeGate() {
  if (isExecuteStopBeforeGate) {
    return;
  }
  isExecuteStopBeforeGate = true;
  ParallaxManager::Instance().StopMove(startToBeforeBarrierTime);

  auto arrived = [this] {
    GetScene().Tweens().Pause(TweenID::ExpMoveBackX);
    isTrainMovedToBeforeGate = true;
    GameEventBus::Instance().PostEvent(this, EventID::TrainStopMove);
    TrainController::Instance().SetIdleAnimStopBeforeGate();
  };
  if (station == nullptr || stationPoint == nullptr) {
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
  co_await engine::WaitSeconds{delay};
  if (!HasCurrentTurn()) {
    co_return;
  }
  // A turn can end while its routine still waits out the gap after its last
  // release (the last enemy killed at once, or a kind that cannot be built).
  // The next turn's routine then owns `enemies`; this one must not wake up
  // and release from it too.
  const int serial = ++turnSerial_;
  const Turn& turn = CurrentTurn();
  enemies.clear();
  enemySpawnedCount = 0;
  for (const Enemy& group : turn.enemies) {
    enemies.push_back(group);
    enemySpawnedCount += group.count;
  }
  isTurnEnding_ = false;
  isSpawnMineCart = false;
  SetReceiveDriverBlueHpRate(1);

  if (turn.HasBoss()) {
    isHasBossInTurn = true;
    isWarningShown = true;
    co_await engine::WaitSeconds{delayWarning};
    if (serial != turnSerial_) {
      co_return;
    }
  } else {
    isHasBossInTurn = false;
    if (currentLevel > 2 && SavedStore::GetInt(SavedKeyName::ReceiveBazookaBlue, 0) == 0 &&
        Driver::Instance() == nullptr) {
      isSpawnMineCart = true;
      SetReceiveDriverBlueHpRate(hpRateMineCart);
    }
  }

  GameEventBus::Instance().PostEvent(this, EventID::StartShoot);
  GetScene().Tweens().Play(TweenID::TrainMoveToCheckpoint);
  AnalyticsEvents::Instance().PushEventVersionAndLevel("LEVEL_P_", "_CP_" + CurrentCPWaveTurn());
  EnemyPooling* pool = EnemyPooling::Instance();
  if (pool != nullptr) {
    pool->ClearAllEnemy();
  }

  engine::Random& random = GetScene().GetRandom();
  while (!enemies.empty()) {
    const int pick = random.Range(0, static_cast<int>(enemies.size()));
    Enemy& group = enemies[static_cast<std::size_t>(pick)];
    EnemySpawner& spawner = EnemySpawner::Instance();
    const engine::Vector3 point = spawner.SpawnPos(group.index);
    if (pool != nullptr) {
      pool->Show(group, point, spawner.oldSpawnPos);
    }
    if (serial != turnSerial_) {
      co_return;
    }
    group.count -= 1;
    if (group.count <= 0) {
      enemies.erase(enemies.begin() + pick);
    }
    co_await engine::WaitSeconds{random.Range(0.0f, 0.3f)};
    if (serial != turnSerial_) {
      co_return;
    }
  }

  if (turn.HasBoss()) {
    PlaceBoss(turn.boss);
  }
}

void LevelManager::PlaceBoss(const Enemy& boss) {
  if (currentBoss != nullptr) {
    return;  // one boss at a time
  }
  const BossTemplate* bossTemplate = bossData != nullptr ? bossData->Find(boss.index) : nullptr;
  engine::SceneObject* object = nullptr;
  if (bossTemplate != nullptr) {
    object = GetScene().Instantiate(bossTemplate->prefab);
  }
  BaseBoss* placed = object != nullptr ? object->GetComponent<BaseBoss>() : nullptr;
  if (placed == nullptr) {
    // A turn waits for its boss to die; a boss that cannot be built must not hold the level forever.
    engine::Log::Warn("level manager: boss template {} cannot be built; the turn goes on without it", boss.index);
    if (object != nullptr) {
      GetScene().Destroy(*object);
    }
    isWarningShown = false;
    BossDeath();
    return;
  }
  placed->GetTransform().SetPosition(EnemySpawner::Instance().SpawnPosition(kBossSpawnPoint));
  placed->SetUp(boss.damageRate, boss.hpRate);
  currentBoss = placed;
  GameEventBus::Instance().PostEvent(this, EventID::StartShoot);
  isWarningShown = false;
  GameEventBus::Instance().PostEvent(this, EventID::HasBoss);
}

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
  co_await engine::WaitUntil{[this] { return !isHasBossInTurn; }};
  GameEventBus::Instance().PostEvent(this, EventID::StopShoot);
  NextTurn();
}

void LevelManager::NextTurn() {
  if (LastTurn()) {
    NextWave();
    return;
  }
  turnIndex += 1;
  StartTurnRoutine(0.0f);
}

void LevelManager::NextWave() {
  if (LastWave()) {
    StartRoutine(EndOfCheckpointPull());
  } else {
    Pull();
  }
}

void LevelManager::BossDeath() {
  isHasBossInTurn = false;
  isHasBossInCheckpoint = false;
  if (isEnoughTimeToStopTrain && !GameManager::IsPauseGame()) {
    StartRoutine(StopRoutine());
  }
}

void LevelManager::DestroyBoss() {
  if (currentBoss != nullptr) {
    BaseBoss* boss = currentBoss;
    currentBoss = nullptr;
    boss->DestroyAll();
  }
}

void LevelManager::TrainLose() {
  if (currentBoss != nullptr) {
    currentBoss->SetIdle();
  }
}

void LevelManager::Revival() {
  // Only the shooting is restarted; the routines waiting for the turn's end
  // or the travel time simply go on.
  if (enemySpawnedCount > 0 || isHasBossInTurn) {
    GameEventBus::Instance().PostEvent(this, EventID::StartShoot);
  }
  if (isHasBossInTurn && currentBoss != nullptr) {
    currentBoss->ContinueAttack();
  }
}

// ---------------------------------------------------------------- wave end

engine::Routine LevelManager::EndOfCheckpointPull() {
  if (!isTrainMovedToBeforeGate) {
    GetScene().Tweens().Kill(TweenID::TrainMoveToCheckpoint);
    co_await engine::WaitSeconds{delayEndWaveToCheckpoint};
    StartRoutine(StopRoutine());
  }
  co_await engine::WaitUntil{[this] { return isTrainMovedToBeforeGate && !isHasBossInTurn; }};
  Pull();
}

void LevelManager::Pull() {
  GetScene().Tweens().Pause(TweenID::TrainMoveToCheckpoint);
  GameManager& gm = GameManager::Instance();
  if (gm.isHasEgg && Driver::Instance() != nullptr) {
    // The driver fetches the egg before the seeds come; with no driver in
    // the level the egg stays where it lies and the seeds come all the same.
    gm.isHasEgg = false;
  }
  engine::StartDelayed(*this, 0.1, [this] { Seeds().RespawnAllAndMoveToTrain(); });
}

ExpsPooling& LevelManager::Seeds() {
  if (expsPooling == nullptr) {
    expsPooling = &Object().AddComponent<ExpsPooling>();
  }
  return *expsPooling;
}

void LevelManager::DelayNextWaveOrCheckpoint() {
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
        waveIndex += 1;
        turnIndex = 0;
        StartTurnRoutine(0.0f);
      })
      .SetId(TweenID::DelayNextWave)
      .SetTarget(&Object());
}

// ---------------------------------------------------------------- checkpoint end

void LevelManager::EndCheckpoint() {
  isTrainMovedToBeforeGate = false;
  StartRoutine(EndCheckpointRoutine());
}

engine::Routine LevelManager::EndCheckpointRoutine() {
  co_await engine::WaitSeconds{0.5};
  UiManager::Instance().ShowBarrier();
  if (GameManager::Instance().gunUnlocked.size() > 1) {
    SavedStore::SetInt(SavedKeyName::CanShowSelectGun, 1);
  }
  auto gateOpen = [this] {
    if (trainWaveProcess != nullptr) {
      trainWaveProcess->NextPoint();
    }
    if (SavedStore::GetInt(SavedKeyName::ReceiveBazookaBlue, 0) != 1 && Driver::Instance() != nullptr) {
      SavedStore::SetInt(SavedKeyName::ReceiveBazookaBlue, 1);
    }
    TrainController& train = TrainController::Instance();
    train.ContinueMove();
    ParallaxManager::Instance().StartMove();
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
  auto next = [this] {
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
  if (SavedStore::GetInt(SavedKeyName::CurrentLevel, 0) > m) {
    SetReplayMaxLevel(replayMaxLevel + 1);
  }
}

// ---------------------------------------------------------------- leaving

void LevelManager::ChangeToHome() {
  StopAllRoutines();
  DestroyBoss();
  enemySpawnedCount = 0;
  GameManager::Instance().screenName = ScreenName::Home;
}

}  // namespace game
