#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ShippedGame.h"
#include "engine/core/HeadlessDriver.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"
#include "support/TestEnemy.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/PlinketMiniBoss.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/GameEventBus.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneData.h"
#include "game/util/ObjectPooling.h"
#include "game/core/SavedKeyName.h"
#include "game/level/BossData.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/Station.h"
#include "game/level/StationPoint.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/ExpsPooling.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/TrainProcessUi.h"
#include "game/ui/TrainWaveProcess.h"
#include "engine/ui/UiImage.h"
#include "support/ShippedScene.h"

namespace {

using testsupport::ShippedScene;

using game::EventID;
using game::GameEventBus;
using game::SavedKeyName;

// levels[n] gets `checkpoints[n-1]` checkpoints, each with waves of turns of `enemiesPerTurn` kind-1 enemies.
game::LevelData MakeTable(int levelCount, int checkpoints, int waves, int turns, int enemiesPerTurn,
                          int travelSeconds) {
  game::LevelData data;
  data.levels.emplace_back();
  for (int l = 0; l < levelCount; ++l) {
    game::Level level;
    for (int c = 0; c < checkpoints; ++c) {
      game::CheckpointStation checkpoint;
      checkpoint.moveToCheckpointDuration = travelSeconds;
      for (int w = 0; w < waves; ++w) {
        game::Wave wave;
        for (int t = 0; t < turns; ++t) {
          game::Turn turn;
          turn.enemies.emplace_back(1, enemiesPerTurn, 1.0f, 1.0f);
          wave.turns.push_back(turn);
        }
        checkpoint.waves.push_back(wave);
      }
      level.checkpointStations.push_back(checkpoint);
    }
    data.levels.push_back(level);
  }
  data.UpdateName();
  return data;
}

// Every enemy the pool has started so far, over all its copies.
int Released(game::EnemyPooling& pool) {
  int released = 0;
  pool.ForEachCopy([&](game::BaseEnemy& enemy) { released += static_cast<testsupport::TestEnemy&>(enemy).startMoves; });
  return released;
}

// Enemies of the current turn still alive.
int Living(const game::EnemyPooling& pool) { return static_cast<int>(pool.enemies.size()); }

// Shoots the latest live enemy down with one hit of its remaining hit points.
void KillOne(game::EnemyPooling& pool) {
  game::BaseEnemy* enemy = pool.enemies.back();
  enemy->TakeDamage(enemy->currentHp, false);
}

int KillAll(game::EnemyPooling& pool) {
  int kills = 0;
  while (!pool.enemies.empty()) {
    KillOne(pool);
    ++kills;
  }
  return kills;
}

// A player standing in for the popups and the enemies: takes every ability
// offer, leaves every station interlude, and shoots down each released enemy.
struct LevelRun {
  explicit LevelRun(const game::LevelData& table, int storedLevel = 0) {
    if (storedLevel > 0) {
      store.SetInt(SavedKeyName::CurrentLevel, storedLevel);
    }
    refs = game::BuildLevelScene(scene, store, table, nullptr, &ShippedScene(), nullptr, nullptr,
                                 testsupport::WithShippedAbilities());
    GameEventBus::Instance().RegisterListener(nullptr, EventID::StartShoot, [this](const void*) {
      events.push_back("StartShoot");
    });
    GameEventBus::Instance().RegisterListener(nullptr, EventID::StopShoot, [this](const void*) {
      events.push_back("StopShoot");
    });
    GameEventBus::Instance().RegisterListener(nullptr, EventID::TrainStopMove, [this](const void*) {
      events.push_back("TrainStopMove");
    });
  }

  void PlayFrame() {
    if (refs.selectAbilityPopup->IsShowing() && autoChoose) {
      refs.selectAbilityPopup->Choose();
    }
    if (refs.abilityGift->IsShowing() && autoLeaveStation) {
      refs.abilityGift->NextCheckpoint();
    }
    if (killEnemies) {
      kills += KillAll(*refs.enemyPooling);
    }
    driver.Step();
  }

  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    const double end = driver.Seconds() + seconds;
    while (driver.Seconds() < end) {
      if (done()) {
        return true;
      }
      PlayFrame();
    }
    return done();
  }

  void StartLevel() {
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
  }

  // Starts a level past the tutorial and plays it with the enemies left alive.
  game::LevelManager& StartWithEnemiesAlive() {
    store.SetInt(SavedKeyName::TutorialShowed, 1);
    StartLevel();
    killEnemies = false;
    return *refs.levelManager;
  }

  testsupport::TestEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene{7};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
  std::vector<std::string> events;
  bool autoChoose = true;
  bool autoLeaveStation = true;
  bool killEnemies = true;
  int kills = 0;
};

TEST(LevelFlow, OneWaveOneTurnCheckpointsRunFromStartToWin) {
  const game::LevelData table = MakeTable(2, 2, 1, 1, 3, 10);
  LevelRun run(table);
  game::LevelManager& level = *run.refs.levelManager;
  ASSERT_EQ(level.currentLevel, 1);
  run.store.SetInt(SavedKeyName::TutorialShowed, 1);
  run.StartLevel();

  // The start-of-level choice pauses the travel until it is taken.
  EXPECT_TRUE(run.refs.selectAbilityPopup->IsShowing());
  EXPECT_TRUE(run.refs.selectAbilityPopup->IsStartSelect());
  EXPECT_TRUE(game::GameManager::IsPauseGame());

  ASSERT_TRUE(run.PlayUntil([&] { return level.winCount == 1; }, 200.0));
  EXPECT_EQ(run.kills, 6);
  EXPECT_EQ(Released(*run.refs.enemyPooling), 6);
  // One start choice; the last turn of the level opens no choice.
  EXPECT_EQ(run.refs.selectAbilityPopup->ShownCount(), 1);
  EXPECT_EQ(run.refs.expsPooling->pullCount, 2);
  // Each checkpoint opens the right gate to leave and the left gate to arrive; the train sets off from each
  // gate, leaving the checkpoint and rolling on into the station.
  EXPECT_EQ(run.refs.soundManager->PlayCount(game::SingleSoundFx::GateOpen), 4);
  EXPECT_EQ(run.refs.soundManager->PlayCount(game::SingleSoundFx::TrainMoving), 4);
  EXPECT_EQ(run.store.GetInt(SavedKeyName::CurrentLevel, 0), 2);
  EXPECT_EQ(level.currentLevel, 2);
  EXPECT_EQ(game::GameManager::Instance().lastLevelPassed, 1);
  EXPECT_EQ(level.checkpointIndex, 1);
  // Two one-wave checkpoints show three markers: wave, the station between them, wave. The level
  // advances the strip three times (into the station, out into the second checkpoint, into the last
  // station), so every marker ends passed; the last station has no marker of its own, it ends the level.
  const game::TrainWaveProcess& strip = *run.refs.trainWaveProcess;
  ASSERT_EQ(strip.waveUIs.size(), 3u);
  EXPECT_EQ(strip.CurrentPoint(), 3);
  for (const game::WaveUI* marker : strip.waveUIs) {
    EXPECT_EQ(marker->img->Sprite(), strip.passedSprite);
  }
  // The rail's icon rolled into the last station with the train.
  const game::TrainProcessUi& rail = *run.refs.trainProcessUi;
  ASSERT_EQ(rail.allCheckpoints.size(), 3u);
  EXPECT_FLOAT_EQ(rail.train->Position().x, rail.lastCheckPoint->Position().x);

  // Per checkpoint: shooting starts, the turn ends, then the train stops before the gate.
  EXPECT_EQ(run.events, (std::vector<std::string>{"StartShoot", "StopShoot", "TrainStopMove", "StartShoot",
                                                  "StopShoot", "TrainStopMove"}));
  // The start-of-level choice sends one event named after the ability taken, whichever the roll offered.
  std::vector<std::string> analytics;
  for (const auto& e : game::AnalyticsEvents::Instance().logged) {
    analytics.push_back(e.id.starts_with("LEVEL_START_ABILITY_") ? "LEVEL_START_ABILITY_" : e.id + e.suffix);
  }
  // On a new save the gunner runs after the train and boards in the first checkpoint (LEVEL_START_AI_).
  EXPECT_EQ(analytics, (std::vector<std::string>{"LEVEL_PLAY_", "LEVEL_START_ABILITY_", "LEVEL_P__CP_1_1_1",
                                                 "LEVEL_START_AI_", "LEVEL_CP__1", "LV_NEXT__1", "LEVEL_P__CP_2_1_1",
                                                 "LEVEL_CP_WIN_", "LEVEL_WIN_"}));
}

TEST(LevelFlow, ATurnEndsOnlyWhenAllItsEnemiesHaveDied) {
  const game::LevelData table = MakeTable(1, 1, 1, 2, 4, 60);
  LevelRun run(table);
  game::LevelManager& level = run.StartWithEnemiesAlive();
  ASSERT_TRUE(run.PlayUntil([&] { return Living(*run.refs.enemyPooling) == 4; }, 30.0));
  EXPECT_EQ(level.enemySpawnedCount, 4);
  for (int i = 0; i < 3; ++i) {
    KillOne(*run.refs.enemyPooling);
  }
  run.driver.StepSeconds(1.0);
  EXPECT_EQ(level.turnIndex, 0);
  KillOne(*run.refs.enemyPooling);
  // A stray extra death while the turn ends must not skip the next turn.
  GameEventBus::Instance().PostEvent(nullptr, EventID::EnemyDeath);
  run.driver.StepSeconds(0.5);
  EXPECT_EQ(level.turnIndex, 1);
  EXPECT_EQ(level.enemySpawnedCount, 4);
}

TEST(LevelFlow, LastWaveEndingBeforeTheTravelTimeAddsThreeSecondsOfTravel) {
  const game::LevelData table = MakeTable(1, 1, 1, 1, 1, 60);
  LevelRun run(table);
  game::LevelManager& level = run.StartWithEnemiesAlive();
  ASSERT_TRUE(run.PlayUntil([&] { return Living(*run.refs.enemyPooling) == 1; }, 30.0));
  KillOne(*run.refs.enemyPooling);
  const double lastDeath = run.driver.Seconds();
  ASSERT_TRUE(run.PlayUntil([&] { return level.isExecuteStopBeforeGate; }, 10.0));
  EXPECT_NEAR(run.driver.Seconds() - lastDeath, 3.0, 0.05);
  EXPECT_FALSE(level.isEnoughTimeToStopTrain);  // the travel timer never ran out
  ASSERT_TRUE(run.PlayUntil([&] { return level.isTrainMovedToBeforeGate; }, 5.0));
  EXPECT_NEAR(run.driver.Seconds() - lastDeath, 3.0 + level.startToBeforeBarrierTime, 0.05);
  // The station left only seconds ago and was still sliding away; it stands before the train all the same.
  EXPECT_TRUE(run.refs.station->Object().ActiveSelf());
  EXPECT_NEAR(run.refs.station->GetTransform().Position().x,
              run.refs.stationPoint->beforeBarierPoint.x + run.refs.station->offset, 1e-3);
  // Then the train rolls into it: the station comes to the centre and stays shown.
  ASSERT_TRUE(run.PlayUntil([&] { return level.winCount == 1; }, 30.0));
  EXPECT_TRUE(run.refs.station->Object().ActiveSelf());
  EXPECT_NEAR(run.refs.station->GetTransform().Position().x, 0.0f, 1e-3);
}

TEST(LevelFlow, TravelTimeRunningOutStopsTheTrainWhileTheFightGoesOn) {
  const game::LevelData table = MakeTable(1, 1, 1, 1, 2, 4);
  LevelRun run(table);
  game::LevelManager& level = run.StartWithEnemiesAlive();
  ASSERT_TRUE(run.PlayUntil([&] { return level.isTrainMovedToBeforeGate; }, 30.0));
  EXPECT_TRUE(level.isEnoughTimeToStopTrain);
  EXPECT_EQ(level.enemySpawnedCount, 2);  // the enemies are still alive
  // The pull waits for the turn; it comes once the enemies die.
  EXPECT_EQ(run.refs.expsPooling->pullCount, 0);
  run.killEnemies = true;
  ASSERT_TRUE(run.PlayUntil([&] { return level.winCount == 1; }, 60.0));
  EXPECT_EQ(run.refs.expsPooling->pullCount, 1);
}

TEST(LevelFlow, TheTravelPauseHoldsTheTimerUntilTheChoiceIsTaken) {
  const game::LevelData table = MakeTable(1, 1, 2, 1, 1, 60);
  LevelRun run(table);
  run.store.SetInt(SavedKeyName::TutorialShowed, 1);
  game::LevelManager& level = *run.refs.levelManager;
  run.StartLevel();
  run.autoChoose = false;
  run.driver.StepSeconds(5.0);
  EXPECT_TRUE(run.refs.selectAbilityPopup->IsShowing());
  EXPECT_FALSE(run.scene.Tweens().IsActive("TrainMoveToCheckpoint"));
  run.autoChoose = true;
  ASSERT_TRUE(run.PlayUntil([&] { return level.waveIndex == 1; }, 60.0));
  EXPECT_TRUE(run.scene.Tweens().IsActive("TrainMoveToCheckpoint"));
  EXPECT_FALSE(game::GameManager::IsPauseGame());
}

TEST(LevelFlow, RightGateCompletingOnTheHomeScreenStartsNothing) {
  const game::LevelData table = MakeTable(1, 1, 1, 1, 1, 10);
  LevelRun run(table);
  game::LevelManager& level = *run.refs.levelManager;
  game::GameManager::Instance().screenName = game::ScreenName::InGame;
  level.StartMoveAndSpawnEnemy(true);
  level.ChangeToHome();
  run.driver.StepSeconds(10.0);
  EXPECT_FALSE(run.refs.station->isRightGateOpen);
  EXPECT_FALSE(run.scene.Tweens().IsActive("TrainMoveToCheckpoint"));
  EXPECT_EQ(Released(*run.refs.enemyPooling), 0);
  EXPECT_TRUE(run.events.empty());
}

TEST(LevelFlow, WinningTheLastLevelKeepsThePlayerThereAndCountsReplays) {
  const game::LevelData table = MakeTable(2, 1, 1, 1, 1, 5);
  {
    LevelRun run(table, 2);
    game::LevelManager& level = *run.refs.levelManager;
    run.StartLevel();
    ASSERT_TRUE(run.PlayUntil([&] { return level.winCount == 1; }, 120.0));
    EXPECT_EQ(run.store.GetInt(SavedKeyName::CurrentLevel, 0), 3);
    EXPECT_EQ(level.currentLevel, 2);
    EXPECT_EQ(level.ReplayMaxLevel(), 1);
    EXPECT_EQ(level.LastCharMax(), "_X1");
    EXPECT_EQ(game::GameManager::Instance().lastLevelPassed, 2);

    run.StartLevel();
    ASSERT_TRUE(run.PlayUntil([&] { return level.winCount == 2; }, 120.0));
    EXPECT_EQ(level.currentLevel, 2);
    EXPECT_EQ(run.store.GetInt(SavedKeyName::ReplayMaxLevel, 0), 2);

    // The next launch plays level 2 again with the replay counter kept.
    engine::MemoryStore& saved = run.store;
    engine::Scene next;
    game::LevelScene again = game::BuildLevelScene(next, saved, table, nullptr, &testsupport::DefaultSceneWithShippedCrew(), nullptr, nullptr,
                                                     testsupport::WithShippedAbilities());
    EXPECT_EQ(again.levelManager->currentLevel, 2);
    EXPECT_EQ(again.levelManager->ReplayMaxLevel(), 2);
  }
  // A table grown past the stored level resets the replay counter.
  const game::LevelData longer = MakeTable(4, 1, 1, 1, 1, 5);
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentLevel, 3);
  store.SetInt(SavedKeyName::ReplayMaxLevel, 2);
  engine::Scene scene;
  game::LevelScene refs = game::BuildLevelScene(scene, store, longer, nullptr, &testsupport::DefaultSceneWithShippedCrew(), nullptr, nullptr,
                                                  testsupport::WithShippedAbilities());
  EXPECT_EQ(refs.levelManager->currentLevel, 3);
  EXPECT_EQ(refs.levelManager->ReplayMaxLevel(), 0);
  EXPECT_EQ(store.GetInt(SavedKeyName::ReplayMaxLevel, -1), 0);
}

// A save edited by hand or damaged may hold any integer as the level: it is
// brought into the table (1..M, or M + 1 for "the last level again"), written
// back, and warned about, so the level manager never indexes past the table.
TEST(LevelFlow, ASavedLevelOutsideTheTableIsClampedAndWrittenBack) {
  const game::LevelData table = MakeTable(3, 1, 1, 1, 1, 5);
  struct Case {
    int saved;
    int playing;
    int stored;
    bool warned;
  };
  const Case cases[] = {
      {-2147483647 - 1, 1, 1, true}, {-2, 1, 1, true}, {-1, 1, 1, true},     {0, 1, 1, true},
      {1, 1, 1, false},              {3, 3, 3, false}, {4, 3, 4, false},     {5, 3, 4, true},
      {99999, 3, 4, true},           {2147483647, 3, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    engine::MemoryStore store;
    store.SetInt(SavedKeyName::CurrentLevel, c.saved);
    testsupport::LogCapture log;
    engine::Scene scene;
    game::LevelScene refs = game::BuildLevelScene(scene, store, table, nullptr, &testsupport::DefaultSceneWithShippedCrew(), nullptr, nullptr,
                                                    testsupport::WithShippedAbilities());
    EXPECT_EQ(refs.levelManager->currentLevel, c.playing);
    EXPECT_EQ(store.GetInt(SavedKeyName::CurrentLevel, -1), c.stored);
    EXPECT_EQ(log.Text().find("outside the level table") != std::string::npos, c.warned) << log.Text();
    // The level it sets up is one of the table's, never the empty placeholder.
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
    EXPECT_FALSE(refs.levelManager->currentData->checkpointStations.empty());
  }
}

TEST(LevelFlow, PositionTexts) {
  const game::LevelData table = MakeTable(1, 2, 2, 3, 1, 5);
  engine::MemoryStore store;
  engine::Scene scene;
  game::LevelScene refs = game::BuildLevelScene(scene, store, table, nullptr, &testsupport::DefaultSceneWithShippedCrew(), nullptr, nullptr,
                                                  testsupport::WithShippedAbilities());
  game::LevelManager& level = *refs.levelManager;
  level.checkpointIndex = 0;
  level.waveIndex = 1;
  level.turnIndex = 2;
  EXPECT_EQ(level.CurrentCPWaveTurn(), "1_2_3");
  EXPECT_TRUE(level.LastTurn());
  EXPECT_TRUE(level.LastWave());
  EXPECT_FALSE(level.LastCheckpoint());
  EXPECT_FALSE(level.LastAfterAll());
  level.checkpointIndex = 1;
  EXPECT_TRUE(level.LastAfterAll());
  EXPECT_EQ(level.LastCharMax(), "");
}

TEST(LevelFlow, MineCartTurnsFromLevelThreeWhileNoDriverHasJoined) {
  const game::LevelData table = MakeTable(3, 1, 1, 1, 1, 30);
  LevelRun run(table, 3);
  game::LevelManager& level = *run.refs.levelManager;
  run.StartLevel();
  run.killEnemies = false;
  ASSERT_TRUE(run.PlayUntil([&] { return Living(*run.refs.enemyPooling) == 1; }, 30.0));
  EXPECT_TRUE(level.isSpawnMineCart);
  EXPECT_EQ(game::LevelManager::ReceiveDriverBlueHpRate(), 20);
}

}  // namespace

namespace {

class TestBoss : public game::BaseBoss {};

struct BossRun {
  explicit BossRun(bool registerPrefab) {
    game::BossTemplate placeholder;
    game::BossTemplate boss;
    boss.bossName = game::BossName::Gorvak;
    boss.prefab = "TestBoss";
    boss.Hp = 100;
    boss.BaseDamage = 10;
    boss.speedMove = 100.0f;  // its death slide is over in a moment
    bosses.baseBoss = {placeholder, boss};
    // One checkpoint, one wave: a boss turn with two enemies, then an ordinary turn.
    table = MakeTable(1, 1, 1, 2, 2, 5);
    game::Turn& bossTurn = table.levels[1].checkpointStations[0].waves[0].turns[0];
    bossTurn.boss = game::Enemy(1, 1, 1.5f, 3.0f);
    store.SetInt(SavedKeyName::TutorialShowed, 1);
    refs = game::BuildLevelScene(scene, store, table, &bosses, &ShippedScene(), nullptr, nullptr,
                                 testsupport::WithShippedAbilities());
    if (registerPrefab) {
      scene.Prefabs().Register("TestBoss", [](engine::SceneObject& root) { root.AddComponent<TestBoss>(); });
    }
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
    EXPECT_TRUE(testsupport::ChooseWhenReelsStop(driver, *refs.selectAbilityPopup));
  }

  void KillLiving() { KillAll(*refs.enemyPooling); }

  testsupport::TestEnemyKinds kinds;
  game::BossData bosses;
  game::LevelData table;
  engine::MemoryStore store;
  engine::Scene scene{3};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
};

TEST(LevelFlowBoss, WarningThenEnemiesThenTheBossAndTheTurnWaitsForBoth) {
  BossRun run(true);
  game::LevelManager& level = *run.refs.levelManager;
  ASSERT_TRUE(run.driver.StepUntil([&] { return level.isWarningShown; }, 20.0));
  EXPECT_TRUE(level.isHasBossInTurn);
  EXPECT_TRUE(level.isHasBossInCheckpoint);
  EXPECT_EQ(Released(*run.refs.enemyPooling), 0);  // the warning shows first
  const double warned = run.driver.Seconds();
  ASSERT_TRUE(run.driver.StepUntil([&] { return Released(*run.refs.enemyPooling) > 0; }, 10.0));
  EXPECT_NEAR(run.driver.Seconds() - warned, level.delayWarning, 0.05);
  ASSERT_TRUE(run.driver.StepUntil([&] { return level.currentBoss != nullptr; }, 10.0));
  EXPECT_EQ(Released(*run.refs.enemyPooling), 2);
  EXPECT_FALSE(level.isWarningShown);
  EXPECT_EQ(level.currentBoss->totalHp, 300);
  EXPECT_EQ(level.currentBoss->currentDamage, 15);

  // Enemies dead but the boss alive: the turn holds.
  run.KillLiving();
  run.driver.StepSeconds(2.0);
  EXPECT_EQ(level.turnIndex, 0);
  // The travel time ran out meanwhile; with a boss in the checkpoint the train keeps going.
  run.driver.StepSeconds(5.0);
  EXPECT_TRUE(level.isEnoughTimeToStopTrain);
  EXPECT_FALSE(level.isExecuteStopBeforeGate);

  level.currentBoss->TakeDamage(300, false);
  EXPECT_EQ(level.currentBoss, nullptr) << "a dying boss is no target";
  EXPECT_TRUE(level.isHasBossInTurn) << "the turn waits for its death slide";
  run.driver.StepSeconds(0.5);
  EXPECT_EQ(level.turnIndex, 1);
  EXPECT_TRUE(level.isExecuteStopBeforeGate);  // the boss death starts the stop
  EXPECT_EQ(level.bossKillCount, 1);
}

TEST(LevelFlowBoss, ABossThatCannotBeBuiltDoesNotHoldTheLevel) {
  BossRun run(false);
  game::LevelManager& level = *run.refs.levelManager;
  ASSERT_TRUE(run.driver.StepUntil([&] { return Released(*run.refs.enemyPooling) == 2; }, 20.0));
  run.driver.StepSeconds(0.5);
  EXPECT_FALSE(level.isHasBossInTurn);
  run.KillLiving();
  run.driver.StepSeconds(0.1);
  EXPECT_EQ(level.turnIndex, 1);
}

}  // namespace

namespace {

// The shipped tables run the flow end to end: every level of the table can be
// played to its win by a player who kills every enemy as it comes. One case
// per level, so each runs (and fails) on its own.
constexpr int kShippedLevelCases = 16;

TEST(LevelFlowShipped, TheLevelCasesCoverTheShippedTable) {
  const int levels = testsupport::ShippedGameData().levels.levelData.MaxLevel();
  EXPECT_GE(levels, 12);
  EXPECT_LE(levels, kShippedLevelCases) << "raise kShippedLevelCases so every shipped level is played";
}

class LevelFlowShippedLevel : public testing::TestWithParam<int> {};

TEST_P(LevelFlowShippedLevel, RunsToAWin) {
  const game::GameData& data = testsupport::ShippedGameData();
  const int n = GetParam();
  if (n > data.levels.levelData.MaxLevel()) {
    GTEST_SKIP() << "the shipped table has no level " << n;
  }
  testsupport::TestEnemyKinds kinds;
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentLevel, n);
  store.SetInt(SavedKeyName::TutorialShowed, 1);
  engine::Scene scene(static_cast<std::uint64_t>(n));
  engine::HeadlessDriver driver(scene);
  game::LevelScene refs = game::BuildLevelScene(scene, store, data);
  // Every boss (and each of Plinket's minions) is shot down as soon as it is there.
  refs.levelManager->SetupNewLevel();
  refs.levelManager->StartLevel();
  EXPECT_EQ(refs.levelManager->currentLevel, n);
  const bool won = driver.StepUntil(
      [&] {
        if (refs.selectAbilityPopup->IsShowing()) refs.selectAbilityPopup->Choose();
        if (refs.abilityGift->IsShowing()) refs.abilityGift->NextCheckpoint();
        KillAll(*refs.enemyPooling);
        game::LevelManager& level = *refs.levelManager;
        if (level.currentBoss != nullptr && level.currentBoss->Object().ActiveInScene()) {
          level.currentBoss->TakeDamage(level.currentBoss->currentHp, false);
        }
        if (game::BaseBoss* mini = level.FindBossMini(); mini != nullptr && mini->currentHp > 0) {
          mini->TakeDamage(mini->currentHp, false);
        }
        return refs.levelManager->winCount == 1;
      },
      3600.0);
  EXPECT_TRUE(won) << "level " << n;
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentLevel, 0), n + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFlowShippedLevel, testing::Range(1, kShippedLevelCases + 1));

}  // namespace

namespace {

// While a turn plays out (enemies released one by one and shot down, their
// damage numbers floating, the travel timer and the station's slide
// running), frames touch no heap once the pools have warmed up.
TEST(LevelFlowAllocation, FramesInsideATurnAllocateNothing) {
  const game::LevelData table = MakeTable(1, 1, 1, 1, 90, 120);
  LevelRun run(table);
  game::LevelManager& level = run.StartWithEnemiesAlive();
  run.killEnemies = true;
  ASSERT_TRUE(run.PlayUntil([&] { return Released(*run.refs.enemyPooling) >= 12; }, 30.0));
  // A burst of hits, more at once than the turn will see: the texts and the
  // tweens that move them have all the room the measured frames need.
  for (int i = 0; i < 40; ++i) {
    game::ObjectPooling::Instance().ShowDamage({0, 0, 0}, 10, i % 2 == 0, 0.0f);
  }
  run.PlayUntil([] { return false; }, 1.0);
  const int before = Released(*run.refs.enemyPooling);
  testsupport::AllocationCounter counter;
  for (int frame = 0; frame < 240; ++frame) {
    run.PlayFrame();
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(Released(*run.refs.enemyPooling) - before, 15);  // the turn went on meanwhile
  EXPECT_GT(run.kills, 25);
  EXPECT_EQ(level.turnIndex, 0);
}

}  // namespace
