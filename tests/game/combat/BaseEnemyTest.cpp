/*
 * Takes a pooled enemy through its life: spawned with damage and hit point rates, walking, being
 * hit, dying or being hidden, and coming back as the same copy. A test builds an EnemyTestScene,
 * gets a live enemy from Spawn, then calls TakeDamage or steps the driver. The outcome is read
 * from the enemy's own fields and from what surrounds it: text pools, seeds, sounds, tweens and
 * the pool's list of live enemies. Managers are reached through shared instances, so coins are
 * compared as a difference and the mine cart rate is put back after use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Renderer2D.h"
#include "engine/ui/TextMesh.h"
#include "game/combat/ChildEnemy.h"
#include "game/combat/DamageChild.h"
#include "game/level/LevelManager.h"
#include "game/ui/HealBar.h"
#include "game/util/EffectPools.h"
#include "game/combat/EnemyTestScene.h"
#include "game/abilities/DeathBombTake.h"

namespace {

using testsupport::EnemyTestScene;
using testsupport::TestEnemy;

// The texts a damage pool shows right now.
std::vector<const game::DamageChild*> Showing(const game::DamageTextActivePooling& pool) {
  // Hidden copies stay in the pool's list for reuse, so the active flag tells a text on screen
  // from a waiting one.
  std::vector<const game::DamageChild*> out;
  for (const game::DamageChild* copy : pool.pools) {
    if (copy->Object().ActiveInScene()) {
      out.push_back(copy);
    }
  }
  return out;
}

// The same rate is passed for damage and hit points, so one expected value serves both.
struct RateCase {
  int base;
  float rate;
  int expected;
};

TEST(BaseEnemy, ScaledValuesRoundHalvesToEven) {
  // Halves tell the rounding modes apart: 12.5 gives 12 and 2.5 gives 2, where rounding up would
  // give 13 and 3, while 13.5 gives 14 and 3.5 gives 4, where cutting off would give 13 and 3.
  const RateCase cases[] = {{10, 1.25f, 12}, {9, 1.5f, 14}, {20, 0.8f, 16}, {5, 0.5f, 2}, {7, 0.5f, 4}, {3, 1.0f, 3}};
  for (const RateCase& c : cases) {
    // A new scene for each row, because the base values have to be in the data before the enemy is
    // spawned from it.
    EnemyTestScene s([&](game::SceneData& d) {
      d.enemies[0].BaseHp = c.base;
      d.enemies[0].BaseDamage = c.base;
    });
    const game::BaseEnemy& enemy = s.Spawn(1, {}, c.rate, c.rate);
    EXPECT_EQ(enemy.currentHp, c.expected) << c.base << " x " << c.rate;
    EXPECT_EQ(enemy.currentDamage, c.expected) << c.base << " x " << c.rate;
    EXPECT_EQ(enemy.healBar->maxHp, c.expected);
  }
}

TEST(BaseEnemy, TheMineCartMultiplierRaisesEveryKindButTheBat) {
  EnemyTestScene s;
  game::LevelManager::SetReceiveDriverBlueHpRate(3);
  EXPECT_EQ(s.Spawn(1, {}, 1.0f, 2.0f).currentHp, 120);  // 20 x 2 = 40, then x 3
  EXPECT_EQ(s.Spawn(5, {}, 1.0f, 2.0f).currentHp, 120);
  // The bat keeps the plain 20 x 2 = 40; the 3 is left out for it.
  EXPECT_EQ(s.Spawn(3, {}, 1.0f, 2.0f).currentHp, 40);
  game::LevelManager::SetReceiveDriverBlueHpRate(1);
  // The multiplier is read at spawn, so an enemy made after the change back to 1 has 40 again.
  EXPECT_EQ(s.Spawn(1, {}, 1.0f, 2.0f).currentHp, 40);
}

TEST(BaseEnemy, StartMoveStoresTheSpawnPointAndStartsWalking) {
  EnemyTestScene s;
  TestEnemy& enemy = s.Spawn(1, {2, 1, 0}, 1.0f, 1.0f, 4);
  EXPECT_EQ(enemy.spawnIndex, 4);
  EXPECT_TRUE(enemy.isCanMove);
  EXPECT_EQ(enemy.skeleton->CurrentAnimationName(0), "Move");
  EXPECT_NEAR(enemy.GetTransform().Position().x, 2.0f, 1e-6);
  s.driver.Step(3);
  EXPECT_EQ(enemy.moveUpdates, 3);
}

TEST(BaseEnemy, AKillingHitShowsTheWholeHitAndRunsTheDeathOnce) {
  EnemyTestScene s;
  TestEnemy& enemy = s.Spawn(1, {1, 2, 0});
  ASSERT_EQ(enemy.currentHp, 20);
  const int coinsBefore = game::GameManager::Instance().coinLostInLevel;
  // Taken before the hit, so that its explosions can serve as a count of how often the death was
  // announced.
  const auto bomb = testsupport::TakeDeathBomb(s.scene, game::AbilitesSystem::Instance());

  enemy.TakeDamage(50, false);
  const auto shown = Showing(*s.objects.damageTextActivePooling);
  ASSERT_EQ(shown.size(), 1u);
  // The text shows the full 50 although 20 hit points were left; the bar below stops at empty
  // instead of going negative.
  EXPECT_EQ(shown[0]->textMesh->Text(), "-50");
  EXPECT_FLOAT_EQ(enemy.healBar->ImmediateFill(), 0.0f);
  EXPECT_EQ(s.deaths, 1);
  EXPECT_TRUE(enemy.isDeath);
  EXPECT_FALSE(enemy.isCanMove);
  EXPECT_FALSE(enemy.Object().ActiveSelf());
  // A death takes the enemy off the live list at once, unlike ReturnAllToPool, which leaves it
  // there.
  EXPECT_TRUE(s.pool->enemies.empty());
  EXPECT_EQ(s.exps->seedsDropped, 3);
  ASSERT_EQ(bomb->Showing().size(), 1u) << "the death reached the on-death abilities";
  EXPECT_NEAR((bomb->Showing()[0] - engine::Vector3{1, 2, 0}).Magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(game::GameManager::Instance().coinLostInLevel - coinsBefore, 5);
  EXPECT_EQ(enemy.deathSounds, 1);
  EXPECT_EQ(enemy.hitSounds, 0);
  // Hidden, it is back in its idle pose.
  EXPECT_EQ(enemy.skeleton->CurrentAnimationName(0), "Idle");

  // The rest of the volley, in the same frame: nothing more.
  enemy.TakeDamage(10, true);
  // Both ways into a second death are tried, a late hit and a direct call. The late hit was
  // critical, so an empty critical pool shows that it did not even put up a text.
  enemy.Death();
  EXPECT_EQ(Showing(*s.objects.damageTextActivePooling).size(), 1u);
  EXPECT_TRUE(Showing(*s.objects.critTextActivePooling).empty());
  EXPECT_EQ(s.deaths, 1);
  EXPECT_EQ(s.exps->seedsDropped, 3);
  EXPECT_EQ(bomb->Showing().size(), 1u) << "one explosion for one death";
  EXPECT_EQ(enemy.deathSounds, 1);
}

TEST(BaseEnemy, AHitThatLeavesHitPointsPlaysTheHitSoundInTheCriticalLook) {
  EnemyTestScene s;
  TestEnemy& enemy = s.Spawn(3);
  enemy.TakeDamage(5, true);
  EXPECT_EQ(enemy.currentHp, 15);
  EXPECT_EQ(enemy.hitSounds, 1);
  EXPECT_EQ(s.deaths, 0);
  // The critical flag picks the pool the text comes from; the wording of the text is the same in
  // both.
  const auto crit = Showing(*s.objects.critTextActivePooling);
  ASSERT_EQ(crit.size(), 1u);
  EXPECT_EQ(crit[0]->textMesh->Text(), "-5");
  EXPECT_TRUE(Showing(*s.objects.damageTextActivePooling).empty());
  EXPECT_FLOAT_EQ(enemy.healBar->ImmediateFill(), 0.75f);
  // Exactly down to 0 is a death.
  enemy.TakeDamage(15, false);
  EXPECT_EQ(s.deaths, 1);
}

TEST(BaseEnemy, TheTemplateScaleIsCapturedOnceAndEachLifeJittersAroundIt) {
  EnemyTestScene s([](game::SceneData& d) { d.enemies[0].scale = 2.0f; });
  game::BaseEnemy* first = nullptr;
  // Several lives are needed to catch drift: if the base scale were read again from the jittered
  // transform, the offsets would add up from life to life.
  for (int life = 0; life < 8; ++life) {
    game::BaseEnemy& enemy = s.Spawn(1);
    if (first == nullptr) {
      first = &enemy;
    }
    ASSERT_EQ(&enemy, first);  // the same copy every life
    EXPECT_FLOAT_EQ(enemy.originScale, 2.0f);
    const engine::Vector3 scale = enemy.GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 2.0f, game::BaseEnemy::kOffsetScaleEnemy + 1e-6f);
    // One offset is used for the three axes, so the enemy changes size without being stretched.
    EXPECT_FLOAT_EQ(scale.y, scale.x);
    EXPECT_FLOAT_EQ(scale.z, scale.x);
    // Killing it hides the copy, which lets the next Spawn hand out the same one.
    enemy.TakeDamage(enemy.currentHp, false);
  }
}

TEST(BaseEnemy, DrawOrderFollowsHeight) {
  EnemyTestScene s;
  TestEnemy& high = s.Spawn(1, {0, 1.05f, 0});
  TestEnemy& low = s.Spawn(1, {0, -0.35f, 0});
  s.driver.Step();
  // The order is the height times -10 with the fraction cut off: 1.05 gives -10.5 and then -10,
  // and -0.35 gives 3.5 and then 3. A lower enemy thus gets the larger order.
  EXPECT_EQ(high.mesh->SortingOrder(), -10);
  EXPECT_EQ(low.mesh->SortingOrder(), 3);
  EXPECT_EQ(game::BaseEnemy::SortingOrderFor(-1.29f), 12);  // truncated, not rounded
  EXPECT_EQ(game::BaseEnemy::SortingOrderFor(0.09f), 0);
}

TEST(BaseEnemy, DeathSmokeDriftsLeftAndAHiddenEnemyStopsIt) {
  EnemyTestScene s;
  s.scene.Prefabs().Register("Smoke", [](engine::SceneObject& root) { root.AddComponent<engine::ParticleEffect>(); });
  auto& fx = s.scene.CreateObject("EnemyDeathFx").AddComponent<game::MultiEffectFxPooling>();
  // The slot index is the enemy kind: 0 is empty and 1 holds the smoke, so kind 3 further down
  // lies past the end.
  fx.miniTemplates = {nullptr, s.scene.Prefabs().Find("Smoke")};
  game::ObjectPooling::Instance().enemyDeathFxPooling = &fx;

  TestEnemy& enemy = s.Spawn(1, {3, 0, 0});
  // The tween is found by this name, built from the instance id, so a copy can stop its own smoke
  // without touching that of another enemy.
  const std::string id(enemy.DeathFxId());
  EXPECT_EQ(id, std::to_string(enemy.Object().GetInstanceID()) + "DeathFx");
  enemy.TakeDamage(100, false);
  ASSERT_TRUE(s.scene.Tweens().IsActive(id));
  engine::ParticleEffect* smoke = fx.poolingDicts.at(1)->pools.front();
  s.driver.StepSeconds(1.0);
  EXPECT_NEAR(smoke->GetTransform().Position().x, 1.0f, 0.05f);  // 2 units per second toward -13

  // A BatCreep has no smoke template: the rest of the death runs all the same.
  TestEnemy& bat = s.Spawn(3);
  bat.TakeDamage(100, false);
  EXPECT_EQ(s.deaths, 2);
  EXPECT_EQ(s.exps->seedsDropped, 6);

  // The same copy dies again: hiding it stops the smoke it left last time.
  TestEnemy& again = s.Spawn(1, {3, 0, 0});
  ASSERT_EQ(&again, &enemy);
  s.pool->ReturnAllToPool();
  // The way from 3 to -13 takes 8 seconds at this speed and one has passed, so the tween was
  // stopped and did not simply run out.
  EXPECT_FALSE(s.scene.Tweens().IsActive(id));
}

TEST(BaseEnemy, ReturningAllHidesWithoutDeathsAndKeepsTheListUntilTheNextTurn) {
  EnemyTestScene s;
  TestEnemy& a = s.Spawn(1);
  TestEnemy& b = s.Spawn(3);
  s.pool->ReturnAllToPool();
  EXPECT_FALSE(a.Object().ActiveSelf());
  EXPECT_FALSE(b.Object().ActiveSelf());
  EXPECT_EQ(s.deaths, 0);
  EXPECT_EQ(s.exps->seedsDropped, 0);
  // The hidden enemies are still listed here, so code walking the list between the two calls meets
  // inactive entries.
  EXPECT_EQ(s.pool->enemies.size(), 2u);
  s.pool->ClearAllEnemy();
  EXPECT_TRUE(s.pool->enemies.empty());
}

TEST(BaseEnemy, TheHitChildForwardsContactsAndCarriesTheEnemyTrigger) {
  EnemyTestScene s;
  TestEnemy& enemy = s.Spawn(5);
  engine::SceneObject* hit = enemy.Object().FindChild("Enemy");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Tag(), "Enemy");
  auto* collider = hit->GetComponent<engine::CircleCollider2D>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->IsTrigger());
  auto* child = hit->GetComponent<game::ChildEnemy>();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->baseEnemy, &enemy);
  // Called by hand with the child's own collider: what is checked is the forwarding to the enemy,
  // without the physics.
  child->OnTriggerEnter(*collider);
  child->OnTriggerExit(*collider);
  EXPECT_EQ(enemy.triggerEnters, 1);
  EXPECT_EQ(enemy.triggerExits, 1);
  EXPECT_TRUE(enemy.healBar->isAutoDeactive);
}

}  // namespace
