// Pooled enemies, smoke and texts used again and again: what one life leaves
// behind must not reach the next, and a steady fight builds nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/fx/ParticleEffect.h"
#include "game/util/EffectPools.h"
#include "support/AllocationCounter.h"
#include "game/combat/EnemyTestScene.h"

namespace {

using testsupport::EnemyTestScene;
using testsupport::TestEnemy;

// Death smoke for kind 1 that hides itself once its particles are gone.
game::MultiEffectFxPooling& AddSmoke(EnemyTestScene& s, float seconds) {
  s.scene.Prefabs().Register("Smoke", [seconds](engine::SceneObject& root) {
    auto& fx = root.AddComponent<engine::ParticleEffect>();
    fx.main.duration = seconds;
    fx.main.startLifetime = engine::ParticleRange::Constant(0.1f);
    fx.main.stopAction = engine::ParticleStopAction::Disable;
  });
  auto& fx = s.scene.CreateObject("EnemyDeathFx").AddComponent<game::MultiEffectFxPooling>();
  fx.miniTemplates = {nullptr, s.scene.Prefabs().Find("Smoke"), nullptr, s.scene.Prefabs().Find("Smoke")};
  game::ObjectPooling::Instance().enemyDeathFxPooling = &fx;
  return fx;
}

TEST(EnemyReuse, ASmokeCopyHandedOutAgainDriftsOnlyForItsNewDeath) {
  EnemyTestScene s;
  game::MultiEffectFxPooling& fx = AddSmoke(s, 0.5f);
  // Two spiders alive at once; the far one's drift to -13 takes 8 s, the near one's 1 s.
  TestEnemy& far = s.Spawn(1, {3, 0, 0});
  TestEnemy& near = s.Spawn(1, {-11, 0, 0});
  ASSERT_NE(&far, &near);
  far.TakeDamage(100, false);
  engine::ParticleEffect* smoke = fx.poolingDicts.at(1)->pools.front();
  s.driver.StepSeconds(1.0);
  ASSERT_FALSE(smoke->Object().ActiveSelf());  // its particles are gone; the copy is free

  near.TakeDamage(100, false);
  ASSERT_TRUE(smoke->Object().ActiveSelf());  // the same copy, handed out again
  smoke->main.loop = true;  // keep it in sight to watch where it goes
  s.driver.StepSeconds(2.0);
  EXPECT_NEAR(smoke->GetTransform().Position().x, -13.0f, 1e-3f);
}

TEST(EnemyReuse, SpawnHitAndDeathCyclesAllocateNothingOnceWarm) {
  EnemyTestScene s([](game::SceneData& d) {
    d.damageText.amount = 8;
    d.damageText.critAmount = 8;
    d.damageText.coinAmount = 8;
  });
  AddSmoke(s, 0.3f);
  s.driver.StepSeconds(0.6);  // the text pools make their copies
  auto cycle = [&s] {
    s.pool->ClearAllEnemy();
    for (int i = 0; i < 4; ++i) {
      TestEnemy& e = s.Spawn(i % 2 == 0 ? 1 : 3, {static_cast<float>(i), 1, 0}, 1.0f, 1.0f, i);
      s.driver.Step();
      e.TakeDamage(5, i % 2 == 0);
      s.driver.Step();
      e.TakeDamage(100, false);
    }
    s.driver.StepSeconds(1.5);
  };
  cycle();
  cycle();
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 3; ++i) {
    cycle();
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
