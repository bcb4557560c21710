// The death bomb explosion and its pools in a bare scene: what its growing
// circle hurts and by how much, when the circle is live, which colliders it
// leaves alone, and how the pools show and take back their copies.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/abilities/AbilityActivePooling.h"
#include "game/combat/TntBooster.h"
#include "game/combat/BaseBoss.h"
#include "AbilityFxTestScene.h"

namespace {

using testsupport::AbilityFxTestScene;
using testsupport::SmallDeathBomb;

constexpr int kToughEnemy = 100000;

TEST(AbilityFxExplosion, EveryOrdinaryEnemyTheCircleReachesTakesTheRoundedShareOfTheGunsDamageOnce) {
  struct Case {
    float percentDamage;
    std::optional<int> gunDamage;
    int expected;
  };
  const Case cases[] = {
      {1.0f, 25, 25},
      {0.5f, 25, 12},  // 12.5: halves go to the even neighbour
      {0.5f, 27, 14},  // 13.5
      {1.5f, 25, 38},  // 37.5
      // Halves as the data writes them: 0.1 x 25 is 2.5 and 0.7 x 5 is 3.5, and
      // the fractions' float error must not tip them to the other neighbour.
      {0.1f, 25, 2},
      {0.7f, 5, 4},
      {0.5f, std::nullopt, 0},  // no gun mounted: nothing to take a share of
  };
  for (const Case& c : cases) {
    AbilityFxTestScene s(
        kToughEnemy, [&](game::SceneData& d) { d.abilityFx.effects[0] = SmallDeathBomb(c.percentDamage); },
        c.gunDamage);
    testsupport::TestEnemy& centre = s.Enemy({0.0f, 0.0f, 0.0f});
    testsupport::TestEnemy& edge = s.Enemy({1.7f, 0.0f, 0.0f});      // reached late in the growth
    testsupport::TestEnemy& beyond = s.Enemy({-2.2f, 0.0f, 0.0f});   // 1.8 from the rim
    s.StepSeconds(0.1);
    s.pool->Show(game::AbilityFxType::DeathBomb, {0.0f, 0.0f, 0.0f});
    s.StepSeconds(1.5);
    EXPECT_EQ(AbilityFxTestScene::DamageTaken(centre), c.expected) << c.percentDamage;
    EXPECT_EQ(AbilityFxTestScene::DamageTaken(edge), c.expected) << c.percentDamage;
    EXPECT_EQ(AbilityFxTestScene::DamageTaken(beyond), 0) << c.percentDamage;
    EXPECT_EQ(centre.deathSounds + edge.deathSounds, 0);
  }
}

TEST(AbilityFxExplosion, TheGunsDamageIsReadWhenTheCircleReachesAnEnemy) {
  AbilityFxTestScene s(kToughEnemy);
  testsupport::TestEnemy& enemy = s.Enemy({0.0f, 0.0f, 0.0f});
  s.StepSeconds(0.1);
  s.gun->currentInfo.damage = 40;  // a damage ability taken since the level began
  s.pool->Show(game::AbilityFxType::DeathBomb, {0.0f, 0.0f, 0.0f});
  s.StepSeconds(0.5);
  EXPECT_EQ(AbilityFxTestScene::DamageTaken(enemy), 40);
}

TEST(AbilityFxExplosion, TheCircleGrowsOutCubicThenSwitchesOffWhileTheEffectStillShows) {
  AbilityFxTestScene s(kToughEnemy);
  s.pool->Show(game::AbilityFxType::DeathBomb, {0.0f, 0.0f, 0.0f});
  ASSERT_EQ(s.Bombs().size(), 1u);
  auto& bomb = static_cast<game::DeathBombFx&>(*s.Bombs()[0]);
  engine::CircleCollider2D* circle = bomb.CircleCollider();
  ASSERT_NE(circle, nullptr);  // taken from the object
  EXPECT_TRUE(circle->IsEnabled());
  EXPECT_FLOAT_EQ(circle->Radius(), 0.2f);

  s.StepSeconds(0.15);
  // Out-cubic is past seven eighths of the way at half time; linear would be at half.
  EXPECT_GT(circle->Radius(), 0.2f + 0.8f * 1.3f);
  EXPECT_LT(circle->Radius(), 1.5f);

  s.StepSeconds(0.2);
  EXPECT_FALSE(circle->IsEnabled());
  EXPECT_FALSE(circle->IsInWorld());
  EXPECT_TRUE(bomb.Object().ActiveInScene());

  // An enemy walking into the spent blast is not hurt.
  testsupport::TestEnemy& late = s.Enemy({0.3f, 0.0f, 0.0f});
  s.StepSeconds(0.3);
  EXPECT_EQ(AbilityFxTestScene::DamageTaken(late), 0);
}

TEST(AbilityFxExplosion, BossesBoostersAndStrayEnemyTagsAreLeftAlone) {
  AbilityFxTestScene s(kToughEnemy);
  // Each collider's parent carries an ordinary enemy, so only the tag can keep them safe.
  auto makeHolder = [&](const char* name) -> testsupport::TestEnemy& {
    engine::SceneObject& holder = s.Scene().CreateObject(name);
    auto& enemy = holder.AddComponent<testsupport::TestEnemy>();
    enemy.currentHp = 100;
    return enemy;
  };
  auto addCollider = [&](engine::SceneObject* parent, const char* tag, float x) -> engine::SceneObject& {
    engine::SceneObject& obj = s.Scene().CreateObject(tag, parent);
    obj.SetTag(tag);
    obj.GetTransform().SetPosition({x, 0.0f, 0.0f});
    obj.AddComponent<engine::CircleCollider2D>(0.4f).SetTrigger(true);
    return obj;
  };
  testsupport::TestEnemy& bossHolder = makeHolder("BossHolder");
  auto& boss = addCollider(&bossHolder.Object(), "Boss", 0.5f).AddComponent<game::BaseBoss>();
  boss.currentHp = 100;
  testsupport::TestEnemy& boosterHolder = makeHolder("BoosterHolder");
  auto& booster = addCollider(&boosterHolder.Object(), "Booster", -0.5f).AddComponent<game::TntBooster>();
  booster.currentHp = 100;
  addCollider(nullptr, "Enemy", 0.0f);  // an "Enemy" collider with no enemy above it
  testsupport::TestEnemy& ordinary = s.Enemy({0.0f, 0.5f, 0.0f});
  s.StepSeconds(0.1);

  s.pool->Show(game::AbilityFxType::DeathBomb, {0.0f, 0.0f, 0.0f});
  s.StepSeconds(1.5);
  EXPECT_EQ(AbilityFxTestScene::DamageTaken(ordinary), 25);
  EXPECT_EQ(boss.currentHp, 100);
  EXPECT_EQ(booster.currentHp, 100);
  EXPECT_EQ(bossHolder.currentHp, 100);
  EXPECT_EQ(boosterHolder.currentHp, 100);
}

TEST(AbilityFxExplosion, AShownCopyPlaysAndGoesBackAfterItsEffectsDurationThenIsReused) {
  AbilityFxTestScene s(kToughEnemy);
  s.pool->Show(game::AbilityFxType::DeathBomb, {2.0f, 1.0f, 0.0f});
  ASSERT_EQ(s.Bombs().size(), 1u);
  game::BaseFx* first = s.Bombs()[0];
  ASSERT_NE(first->fx, nullptr);
  EXPECT_TRUE(first->fx->IsPlaying());
  EXPECT_EQ(first->GetTransform().Position(), (engine::Vector3{2.0f, 1.0f, 0.0f}));
  EXPECT_EQ(first->Object().Name(), "AbilityFx_DeathBomb");
  EXPECT_EQ(first->Object().Parent()->Name(), "AbilityFx_DeathBomb_Pooling");

  s.StepSeconds(0.9);
  EXPECT_TRUE(first->Object().ActiveInScene());
  s.StepSeconds(0.2);
  EXPECT_FALSE(first->Object().ActiveInScene());

  s.pool->Show(static_cast<int>(game::AbilityFxType::DeathBomb), {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
  ASSERT_EQ(s.Bombs().size(), 1u);
  EXPECT_TRUE(first->Object().ActiveInScene());
  EXPECT_EQ(first->GetTransform().Position(), (engine::Vector3{-1.0f, 0.0f, 0.0f}));
  EXPECT_NEAR(first->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
}

TEST(AbilityFxExplosion, ACopyHandedToTheCallerStaysUntilReturnedAndReturningStopsItsEffect) {
  AbilityFxTestScene s(kToughEnemy);
  game::AbilityActivePooling* sub = s.pool->CheckAndAddPooling(static_cast<int>(game::AbilityFxType::DeathBomb));
  ASSERT_NE(sub, nullptr);
  game::BaseFx* copy = sub->ShowAndReturn({0.0f, 0.0f, 0.0f});
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->fx->IsPlaying());
  s.StepSeconds(2.0);
  EXPECT_TRUE(copy->Object().ActiveInScene());
  sub->ReturnToPool(copy);
  EXPECT_FALSE(copy->Object().ActiveInScene());
  EXPECT_FALSE(copy->fx->IsPlaying());
}

TEST(AbilityFxExplosion, ACopyHiddenMidGrowthStartsAFreshGrowthWhenShownAgain) {
  AbilityFxTestScene s(kToughEnemy);
  game::AbilityActivePooling* sub = s.pool->CheckAndAddPooling(static_cast<int>(game::AbilityFxType::DeathBomb));
  game::BaseFx* copy = sub->ShowAndReturn({0.0f, 0.0f, 0.0f});
  s.StepSeconds(0.2);
  sub->ReturnToPool(copy);
  ASSERT_EQ(sub->ShowAndReturn({5.0f, 0.0f, 0.0f}), copy);
  auto* circle = static_cast<game::DeathBombFx*>(copy)->CircleCollider();
  EXPECT_FLOAT_EQ(circle->Radius(), 0.2f);
  // The first growth would have ended (and switched the circle off) by now.
  s.StepSeconds(0.2);
  EXPECT_TRUE(circle->IsEnabled());
  testsupport::TestEnemy& enemy = s.Enemy({6.6f, 0.0f, 0.0f});  // placed while the new circle still grows
  s.StepSeconds(0.3);
  EXPECT_EQ(AbilityFxTestScene::DamageTaken(enemy), 25);
}

TEST(AbilityFxExplosion, AnIndexWithoutATemplateShowsNothingAndBuildsNoSubPool) {
  {
    AbilityFxTestScene s(kToughEnemy, [](game::SceneData& d) { d.abilityFx.effects[0].reset(); });
    s.pool->Show(game::AbilityFxType::DeathBomb, {0.0f, 0.0f, 0.0f});
    s.StepSeconds(0.1);
    EXPECT_TRUE(s.pool->poolingDicts.empty());
    std::vector<game::BaseFx*> shown;
    s.Scene().FindObjectsOfType(shown, true);
    EXPECT_TRUE(shown.empty());
  }
  AbilityFxTestScene s(kToughEnemy);
  for (int index : {-1, 1, 7}) {
    s.pool->Show(index, {0.0f, 0.0f, 0.0f});
    s.pool->Show(index, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 45.0f});
  }
  s.StepSeconds(0.1);
  EXPECT_EQ(s.pool->poolingDicts.size(), 1u);  // the death bomb's, built with the pool
  std::vector<game::BaseFx*> shown;
  s.Scene().FindObjectsOfType(shown, true);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
