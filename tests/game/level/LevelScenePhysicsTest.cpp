// The level scene's collision layers: enemies, bullets and ability effects
// on the layers scene.json names, and the pairs nobody reacts to switched
// off, while every pair a hit needs still meets.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemoryStore.h"
#include "game/level/LevelScene.h"
#include "support/ShippedGame.h"

namespace game {
namespace {

TEST(LevelScenePhysics, ActorsSitOnTheirLayersAndOnlyPairsSomeoneHearsMeet) {
  const GameData& data = testsupport::ShippedGameData();
  const ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene(3);
  BuildLevelScene(scene, store, data);
  const engine::PhysicsWorld& world = engine::PhysicsWorld::For(scene);
  const int enemy = world.NameToLayer("Enemy");
  const int bullet = world.NameToLayer("Bullet");
  const int fx = world.NameToLayer("AbilityFx");
  EXPECT_EQ(enemy, data.scene.physics.enemyLayer);
  EXPECT_EQ(bullet, data.scene.physics.bulletLayer);
  EXPECT_EQ(fx, data.scene.physics.abilityFxLayer);
  EXPECT_EQ(world.NameToLayer("NoSuchLayer"), 0);

  // What a hit needs.
  EXPECT_TRUE(world.LayersCollide(bullet, enemy));
  EXPECT_TRUE(world.LayersCollide(fx, enemy));
  EXPECT_TRUE(world.LayersCollide(enemy, 0));   // the train, the gates
  EXPECT_TRUE(world.LayersCollide(bullet, 0));  // the train, boundaries, boosters
  // What nobody hears.
  EXPECT_FALSE(world.LayersCollide(enemy, enemy));
  EXPECT_FALSE(world.LayersCollide(bullet, bullet));
  EXPECT_FALSE(world.LayersCollide(fx, fx));
  EXPECT_FALSE(world.LayersCollide(bullet, fx));

  ASSERT_FALSE(data.scene.enemies.empty());
  engine::SceneObject* spider = scene.Instantiate(data.scene.enemies.front().name);
  ASSERT_NE(spider, nullptr);
  engine::SceneObject* hit = spider->FindChild("Enemy");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Layer(), enemy);
}

}  // namespace
}  // namespace game
