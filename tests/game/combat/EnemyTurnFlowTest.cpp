// The enemies through the real level flow: the turn routine spawns through the
// spawner and the pool, the test player shoots enemies down with TakeDamage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ShippedGame.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/SavedKeyName.h"
#include "game/flow/SceneData.h"
#include "game/level/EnemySpawner.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/Station.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/util/RoundHalfEven.h"
#include "support/TestEnemy.h"
#include "support/ShippedScene.h"

namespace {

using testsupport::ShippedScene;

using game::SavedKeyName;

// `levels` levels of one checkpoint, one wave, one turn with these groups; the
// boss (template number) on every turn when given.
game::LevelData OneTurnLevels(int levels, const std::vector<game::Enemy>& groups, int boss = 0) {
  game::LevelData data;
  // Levels are counted from 1, so an empty entry fills index 0.
  data.levels.emplace_back();
  for (int l = 0; l < levels; ++l) {
    game::Turn turn;
    turn.enemies = groups;
    // Without a boss the entry keeps template 0 with a count of 0, so none is sent.
    turn.boss = game::Enemy(boss, boss != 0 ? 1 : 0, 1.0f, 1.0f);
    game::Wave wave;
    wave.turns.push_back(turn);
    game::CheckpointStation checkpoint;
    checkpoint.moveToCheckpointDuration = 60;
    checkpoint.waves.push_back(wave);
    game::Level level;
    level.checkpointStations.push_back(checkpoint);
    data.levels.push_back(level);
  }
  data.UpdateName();
  return data;
}

// A snapshot taken in the frame an enemy came out. The values are copied because the enemy itself
// may later move, lose hit points or be reused.
struct Release {
  double time;
  int spawnIndex;
  game::EnemyName name;
  int currentHp;
  int turnCount;  // the turn's count of enemies not yet dead, after this one came
  engine::Vector3 position;
};

// Plays one level of the given table on the shipped scene. Leaving a kind out of `kindsWithClass`
// makes its releases count as missing templates.
struct TurnRun {
  TurnRun(const game::LevelData& levels, int level, std::initializer_list<int> kindsWithClass = {1, 2, 3, 5})
      : kinds(kindsWithClass), table(levels) {
    // The level number and the tutorial mark are stored before the scene is built and the level
    // set up, so the run starts on the wanted level.
    store.SetInt(SavedKeyName::CurrentLevel, level);
    store.SetInt(SavedKeyName::TutorialShowed, 1);
    refs = game::BuildLevelScene(scene, store, table, nullptr, &ShippedScene(), nullptr, nullptr,
                                 testsupport::WithShippedAbilities());
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
  }

  // Adds up the starts of all copies, hidden ones included, so an enemy that died or was reused
  // still counts once per life. Releases of kinds that could not be built have no copy and are
  // added from the pool's own counter.
  int Released() {
    int released = 0;
    refs.enemyPooling->ForEachCopy(
        [&](game::BaseEnemy& e) { released += static_cast<testsupport::TestEnemy&>(e).startMoves; });
    return released + refs.enemyPooling->missingTemplateReleases;
  }

  // Plays frames, noting every release, until `count` enemies came out.
  bool PlayUntilReleased(int count, double seconds) {
    int seen = Released();
    const double end = driver.Seconds() + seconds;
    while (driver.Seconds() < end && seen < count) {
      // An open ability popup waits for a choice, so one is made at once to keep the turns coming.
      if (refs.selectAbilityPopup->IsShowing()) {
        refs.selectAbilityPopup->Choose();
      }
      driver.Step();
      const int now = Released();
      // At most one release per frame is also what makes back() below the enemy that belongs to
      // this frame.
      EXPECT_LE(now - seen, 1) << "two enemies in one frame";
      // A kind that cannot be built raises the count without joining the list. With an empty list
      // there is nothing to note, so `releases` can end up shorter than the count.
      if (now > seen && !refs.enemyPooling->enemies.empty()) {
        const game::BaseEnemy& e = *refs.enemyPooling->enemies.back();
        releases.push_back({driver.Seconds(), e.spawnIndex, e.enemyName, e.currentHp,
                            refs.levelManager->enemySpawnedCount,
                            e.GetTransform().Position()});
      }
      seen = now;
    }
    return seen >= count;
  }

  // The kinds have to be registered before the scene is built, and the driver needs the scene, so
  // the order of these members matters.
  testsupport::TestEnemyKinds kinds;
  game::LevelData table;  // the level manager reads it for as long as the scene lives
  engine::MemoryStore store;
  engine::Scene scene{21};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
  std::vector<Release> releases;
};

TEST(EnemyTurnFlow, ATurnReleasesItsGroupsOneByOneAtChangingPoints) {
  const game::LevelData levels =
      OneTurnLevels(1, {game::Enemy(1, 3, 1.0f, 1.0f), game::Enemy(3, 2, 1.0f, 1.0f), game::Enemy(5, 1, 1.0f, 1.0f)});
  for (int attempt = 0; attempt < 3; ++attempt) {
    TurnRun run(levels, 1);
    // Each attempt gets its own fixed seed, 100 to 102, so the orders and points differ between
    // attempts but repeat from run to run.
    run.scene.GetRandom().Reseed(100 + static_cast<std::uint64_t>(attempt));
    ASSERT_TRUE(run.PlayUntilReleased(6, 30.0));
    run.driver.StepSeconds(1.0);
    EXPECT_EQ(run.Released(), 6);  // and no more
    ASSERT_EQ(run.releases.size(), 6u);
    // The turn's count is 3 + 2 + 1 = 6 from the first release on. If it grew one by one, killing
    // the first enemy early could end the turn.
    EXPECT_EQ(run.releases.front().turnCount, 6);  // counted in full as the first one comes
    EXPECT_EQ(run.refs.levelManager->enemySpawnedCount, 6);
    int spiders = 0;
    int bats = 0;
    int marrowicks = 0;
    const double frame = run.driver.FrameDelta();
    const game::EnemySpawner& spawner = game::EnemySpawner::Instance();
    for (std::size_t i = 0; i < run.releases.size(); ++i) {
      const Release& r = run.releases[i];
      spiders += r.name == game::EnemyName::SpiderCreep1;
      bats += r.name == game::EnemyName::BatCreep;
      marrowicks += r.name == game::EnemyName::Marrowick;
      EXPECT_EQ(r.position, spawner.SpawnPosition(r.spawnIndex));
      EXPECT_FLOAT_EQ(r.position.z, 0.0f);
      // The spawn rules are indexed by kind number, and the index drawn must lie within the kind's
      // range, both ends included.
      const game::EnemySpawnPos& rule = spawner.enemySpawnPoses[static_cast<std::size_t>(r.name)];
      EXPECT_GE(r.spawnIndex, rule.startSpawnHour);
      EXPECT_LE(r.spawnIndex, rule.endSpawnHour);
      if (i > 0) {
        const double gap = r.time - run.releases[i - 1].time;
        EXPECT_GE(gap, frame - 1e-6);
        // Releases are only seen at frame ends, so a wait of up to 0.3 s can read as one frame
        // more. The small slack is for rounding.
        EXPECT_LE(gap, 0.3 + frame + 1e-6);
        EXPECT_NE(r.spawnIndex, run.releases[i - 1].spawnIndex);
      }
    }
    EXPECT_EQ(spiders, 3);
    EXPECT_EQ(bats, 2);
    EXPECT_EQ(marrowicks, 1);
    EXPECT_EQ(run.refs.enemyPooling->enemies.size(), 6u);
  }
}

TEST(EnemyTurnFlow, FromLevelThreeWithoutADriverOrdinaryTurnsAreMineCartTurns) {
  const std::vector<game::Enemy> groups = {game::Enemy(1, 2, 1.0f, 1.5f), game::Enemy(3, 2, 1.0f, 1.5f)};
  // The expected value uses the game's own rounding, where halves go to the even number: a base of
  // 21 gives 31.5 and so 32, a base of 23 gives 34.5 and so 34.
  const int spiderHp = game::RoundHalfEven(ShippedScene().FindEnemy(1)->BaseHp * 1.5);
  const int batHp = game::RoundHalfEven(ShippedScene().FindEnemy(3)->BaseHp * 1.5);
  struct Case {
    int level;
    int boss;
    bool mineCart;
  };
  // Levels 3 and 4 without a boss are mine cart turns. Level 2 comes too early, and on level 3 a
  // boss rules it out.
  for (const Case c : {Case{3, 0, true}, Case{4, 0, true}, Case{2, 0, false}, Case{3, 1, false}}) {
    TurnRun run(OneTurnLevels(4, groups, c.boss), c.level);
    ASSERT_TRUE(run.PlayUntilReleased(4, 30.0)) << "level " << c.level;
    EXPECT_EQ(run.refs.levelManager->isSpawnMineCart, c.mineCart) << "level " << c.level << " boss " << c.boss;
    for (const Release& r : run.releases) {
      if (r.name == game::EnemyName::BatCreep) {
        EXPECT_EQ(r.currentHp, batHp);
      } else {
        // In a mine cart turn a spider has twenty times its usual hit points, on top of the 1.5
        // rate. The bat's stay the same in all four cases.
        EXPECT_EQ(r.currentHp, c.mineCart ? spiderHp * 20 : spiderHp) << "level " << c.level;
      }
    }
  }
}

// Only kind 1 has a class here, so the three enemies of kind 2 can neither appear nor be shot. If
// they did not count as dead, the turn would wait for them until the 300 seconds ran out.
TEST(EnemyTurnFlow, AKindTheSceneCannotBuildNeverHoldsTheLevel) {
  const game::LevelData levels = OneTurnLevels(1, {game::Enemy(1, 2, 1.0f, 1.0f), game::Enemy(2, 3, 1.0f, 1.0f)});
  TurnRun run(levels, 1, {1});
  game::LevelManager& level = *run.refs.levelManager;
  const bool won = run.driver.StepUntil(
      [&] {
        // Both the ability choice and the gift at the checkpoint's end wait for the player, so
        // they are answered in each frame.
        if (run.refs.selectAbilityPopup->IsShowing()) run.refs.selectAbilityPopup->Choose();
        if (run.refs.abilityGift->IsShowing()) run.refs.abilityGift->NextCheckpoint();
        // TakeDamage removes the dead enemy from the list, so taking the last one until none is
        // left avoids walking a list that changes.
        while (!run.refs.enemyPooling->enemies.empty()) {
          game::BaseEnemy* e = run.refs.enemyPooling->enemies.back();
          e->TakeDamage(e->currentHp, false);
        }
        return level.winCount == 1;
      },
      300.0);
  EXPECT_TRUE(won);
  EXPECT_EQ(run.refs.enemyPooling->missingTemplateReleases, 3);
  // Two spiders that started and three releases without a template.
  EXPECT_EQ(run.Released(), 5);
}

}  // namespace

// A turn that ends on its last release (here a kind the scene cannot build
// dies at once) hands the release list to the next turn while its own
// routine still waits out its gap; that old routine must not release too.
TEST(EnemyTurnFlow, ATurnEndingOnItsLastReleaseLeavesTheNextTurnToItsOwnRoutine) {
  game::LevelData levels;
  levels.levels.emplace_back();
  game::Wave wave;
  game::Turn instant;
  // Both enemies die as they are released, so the second release ends the turn while its routine
  // is still running.
  instant.enemies = {game::Enemy(2, 2, 1.0f, 1.0f)};
  game::Turn next;
  // A long second turn leaves plenty of releases during which the first routine could wake up and
  // add one of its own.
  next.enemies = {game::Enemy(1, 24, 1.0f, 1.0f)};
  wave.turns = {instant, next};
  game::CheckpointStation checkpoint;
  checkpoint.moveToCheckpointDuration = 60;
  checkpoint.waves.push_back(wave);
  game::Level level;
  level.checkpointStations.push_back(checkpoint);
  levels.levels.push_back(level);
  levels.UpdateName();
  for (int attempt = 0; attempt < 3; ++attempt) {
    TurnRun run(levels, 1, {1});
    run.scene.GetRandom().Reseed(300 + static_cast<std::uint64_t>(attempt));
    ASSERT_TRUE(run.PlayUntilReleased(26, 30.0));
    // One more second gives a leftover routine the time to release something extra, which the
    // count of 26 = 2 + 24 would reveal.
    run.driver.StepSeconds(1.0);
    EXPECT_EQ(run.Released(), 26);
    // The spiders are not shot, so the level has to stay in its second turn.
    EXPECT_EQ(run.refs.levelManager->turnIndex, 1);
    // The first two releases left the list empty and were not noted, so only the 24 spiders are
    // here.
    ASSERT_EQ(run.releases.size(), 24u);
    for (std::size_t i = 1; i < run.releases.size(); ++i) {
      EXPECT_GE(run.releases[i].time - run.releases[i - 1].time, run.driver.FrameDelta() - 1e-6);
      EXPECT_NE(run.releases[i].spawnIndex, run.releases[i - 1].spawnIndex) << i;
    }
  }
}
