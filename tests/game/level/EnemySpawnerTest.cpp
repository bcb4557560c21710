/*
 * Checks how the spawner picks a point for an enemy kind: a draw from the range its rule gives,
 * both ends included, avoiding the point used last. The tests build a small scene with known
 * points and rules, call SpawnPos, and read the choice back from oldSpawnPos, which carries over
 * from one call to the next whatever the kind. They also cover rules that leave no other choice,
 * kinds without a rule, an empty ring and the shipped data.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/flow/SceneData.h"
#include "game/level/EnemySpawner.h"
#include "support/LogCapture.h"

namespace {

struct SpawnerScene {
  explicit SpawnerScene(int points = 12) {
    for (int i = 0; i < points; ++i) {
      data.spawnPoses.emplace_back(static_cast<float>(i), static_cast<float>(-i), 2.5f);
      data.percentDirs.push_back(1.0f + 0.1f * static_cast<float>(i));
    }
    // Each rule is kind, first point, last point, and sits at the position of its kind. Kind 2 has
    // the single point 4, which the repeat test needs.
    data.enemySpawnPoses = {{0, 0, 11}, {1, 1, 7}, {2, 4, 4}, {3, 0, 11}, {4, 0, 11}, {5, 2, 6}};
    engine::Scene::BuildScope build(scene);
    spawner = &scene.CreateObject("EnemySpawner").AddComponent<game::EnemySpawner>();
    spawner->SetUp(data);
  }

  game::EnemySpawnerSceneData data;
  engine::Scene scene{5};
  // Declared after the scene because it is built from it; members are constructed in this order
  // and destroyed in reverse.
  engine::HeadlessDriver driver{scene};
  game::EnemySpawner* spawner = nullptr;
};

TEST(EnemySpawner, PointsComeFromTheChildrenAndLoseTheirDepthOneFrameLater) {
  SpawnerScene s;
  ASSERT_EQ(s.spawner->spawnPoses.size(), 12u);
  // No frame has run yet, so the depth of 2.5 is still there; the step below clears it.
  EXPECT_FLOAT_EQ(s.spawner->SpawnPosition(3).z, 2.5f);
  s.driver.Step();
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(s.spawner->SpawnPosition(i), (engine::Vector3{static_cast<float>(i), static_cast<float>(-i), 0.0f}));
  }
  EXPECT_EQ(s.spawner->SpawnPosition(12), engine::Vector3{});
  EXPECT_EQ(s.spawner->SpawnPosition(-1), engine::Vector3{});
  // Point 5 was given 1 + 0.1 * 5 = 1.5, while an index past the end falls back to 1.
  EXPECT_FLOAT_EQ(s.spawner->PercentDir(5), 1.5f);
  EXPECT_FLOAT_EQ(s.spawner->PercentDir(40), 1.0f);
}

TEST(EnemySpawner, ConsecutiveSpawnsStayInTheirRangeAndNeverRepeatAPoint) {
  SpawnerScene s;
  // Mixing kinds with overlapping ranges tests the no-repeat rule across kinds too. Kind 2 is left
  // out, since its one point would have to repeat. Kind 1 comes up 6 times in 10, so 120 draws
  // cover its 7 points.
  const int kinds[] = {1, 5, 1, 3, 1, 5, 0, 1, 1, 1};
  int previous = -1;
  std::set<int> used;
  for (int round = 0; round < 200; ++round) {
    const int kind = kinds[round % 10];
    const engine::Vector3 at = s.spawner->SpawnPos(kind);
    const int point = s.spawner->oldSpawnPos;
    const game::EnemySpawnPos& rule = s.spawner->enemySpawnPoses[static_cast<std::size_t>(kind)];
    EXPECT_GE(point, rule.startSpawnHour);
    EXPECT_LE(point, rule.endSpawnHour);
    EXPECT_NE(point, previous) << "round " << round;
    EXPECT_EQ(at, s.spawner->SpawnPosition(point));
    previous = point;
    if (kind == 1) {
      used.insert(point);
    }
  }
  EXPECT_EQ(used.size(), 7u);  // every point of kind 1's range comes up
}

TEST(EnemySpawner, GuardedRulesNeverHang) {
  testsupport::LogCapture log;
  SpawnerScene s;
  // A single-point rule whose point was used last keeps its point.
  s.spawner->SpawnPos(2);
  EXPECT_EQ(s.spawner->oldSpawnPos, 4);
  s.spawner->SpawnPos(2);
  EXPECT_EQ(s.spawner->oldSpawnPos, 4);
  // A kind without a rule draws from every point, still avoiding the last one.
  for (int i = 0; i < 30; ++i) {
    const int before = s.spawner->oldSpawnPos;
    s.spawner->SpawnPos(9);
    EXPECT_NE(s.spawner->oldSpawnPos, before);
    EXPECT_GE(s.spawner->oldSpawnPos, 0);
    EXPECT_LT(s.spawner->oldSpawnPos, 12);
  }
  s.spawner->SpawnPos(-3);
  const std::string text = log.Text();
  const auto first = text.find("no spawn rule for enemy kind 9");
  ASSERT_NE(first, std::string::npos) << text;
  // Thirty draws of kind 9 may log only one warning, but kind -3 still gets its own.
  EXPECT_EQ(text.find("no spawn rule for enemy kind 9", first + 1), std::string::npos);
  EXPECT_NE(text.find("no spawn rule for enemy kind -3"), std::string::npos);
  // A rule past the points or turned around is clipped to them.
  s.spawner->enemySpawnPoses[1] = {1, 30, 10};
  // With 12 points, 30 is cut to 11 and the ends are then put in order, leaving points 10 and 11.
  for (int i = 0; i < 10; ++i) {
    s.spawner->SpawnPos(1);
    EXPECT_GE(s.spawner->oldSpawnPos, 10);
    EXPECT_LE(s.spawner->oldSpawnPos, 11);
  }
  // Clipped to one point that was used last: it keeps that point.
  s.spawner->enemySpawnPoses[1] = {1, 11, 40};
  // The range 11 to 40 shrinks to point 11. The first call makes it the last used point, so the
  // second one tests the repeat.
  s.spawner->SpawnPos(1);
  s.spawner->SpawnPos(1);
  EXPECT_EQ(s.spawner->oldSpawnPos, 11);
}

TEST(EnemySpawner, WithoutPointsEveryAnswerIsTheOrigin) {
  SpawnerScene s(0);
  EXPECT_TRUE(s.spawner->spawnPoses.empty());
  EXPECT_EQ(s.spawner->SpawnPos(1), engine::Vector3{});
  EXPECT_EQ(s.spawner->oldSpawnPos, 0);
}

TEST(EnemySpawner, TheShippedRingHasTwelvePointsAndARuleForEveryKind) {
  game::SceneData data;
  std::string error;
  ASSERT_TRUE(data.LoadFromFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", error)) << error;
  EXPECT_EQ(data.enemySpawner.spawnPoses.size(), 12u);
  EXPECT_EQ(data.enemySpawner.percentDirs.size(), 12u);
  ASSERT_EQ(data.enemySpawner.enemySpawnPoses.size(), 6u);
  for (const game::SpawnRuleSceneData& rule : data.enemySpawner.enemySpawnPoses) {
    // With only one point, a kind spawning twice in a row would have to reuse it.
    EXPECT_LT(rule.startSpawnHour, rule.endSpawnHour) << "kind " << rule.index;  // two points at least
  }
}

}  // namespace
