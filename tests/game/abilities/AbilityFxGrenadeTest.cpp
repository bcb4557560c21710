// The driver's grenade explosion: the crew impact effect named by the scene
// data carries it, it hurts by a share of the driver's grenadeDamage (not the
// gun's), and a thrown grenade landing on one enemy hurts its neighbours too.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "game/abilities/GrenadeImpactFx.h"
#include "game/combat/BulletObjects.h"
#include "game/combat/Driver.h"
#include "game/combat/ImpostorGunType.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/util/EffectPools.h"
#include "AbilityFxTestScene.h"

namespace {

using testsupport::AbilityFxTestScene;

// Each test builds a GrenadeScene, which writes the explosion values into the scene data, builds
// the bullet pools from that data and adds a driver if the case asks for one. The test then spawns
// enemies, shows an impact directly or launches a real grenade, and steps the scene until the
// growing circle is done. Results are read as lost hit points, so the enemies get far more of them
// than a blast can take.
constexpr int kToughEnemy = 100000;
constexpr int kGrenade = static_cast<int>(game::ImpostorGunType::BazookaGrenade);

struct GrenadeScene {
  explicit GrenadeScene(std::optional<int> grenadeDamage, float percentDamage = 0.5f,
                        std::optional<game::ImpostorGunType> carrier = game::ImpostorGunType::BazookaGrenade)
      : s(kToughEnemy, [&](game::SceneData& d) {
          // These values must be in the data before BuildBulletObjects reads it in the constructor
          // body; setting them later would not reach the pools built there.
          d.abilityFx.grenadeImpact.carrier = carrier;
          d.abilityFx.grenadeImpact.explosion = {0.2f, 1.5f, 0.3f, percentDamage};
          d.bullets.effects.copiesMadeInAdvance = 0;
        }) {
    bullets = game::BuildBulletObjects(s.Scene(), s.enemies.data, nullptr, nullptr);
    if (grenadeDamage.has_value()) {
      s.Scene().CreateObject("Driver").AddComponent<game::Driver>().grenadeDamage = *grenadeDamage;
    }
    s.StepSeconds(0.05);
  }

  AbilityFxTestScene s;
  game::BulletObjects bullets;
};

TEST(AbilityFxGrenade, TheGrenadesImpactHurtsByAShareOfTheDriversGrenadeDamage) {
  struct Case {
    std::optional<int> grenadeDamage;
    float percentDamage;
    int expected;
  };
  // 25 * 0.5 is 12.5 and must come out as 12, so the fraction is dropped. The rows with 40 and 30
  // tell the driver's damage from the gun's, which would give 12 and 25.
  const Case cases[] = {
      {40, 0.5f, 20},
      {25, 0.5f, 12},
      {30, 1.0f, 30},
      {std::nullopt, 1.0f, 0},  // no driver in the level
  };
  for (const Case& c : cases) {
    GrenadeScene g(c.grenadeDamage, c.percentDamage);  // the gun's damage is 25 throughout
    // The circle starts at 0.2 and an enemy's is 0.4, so 0.5 away is in reach from the start. The
    // far enemy stays out, since 1.5 + 0.4 = 1.9 is less than 3.0.
    testsupport::TestEnemy& near = g.s.Enemy({0.5f, 0.0f, 0.0f});
    testsupport::TestEnemy& far = g.s.Enemy({3.0f, 0.0f, 0.0f});
    g.s.StepSeconds(0.1);
    g.bullets.impostorImpactPooling->Show(kGrenade, {0.0f, 0.0f, 0.0f});
    g.s.StepSeconds(1.0);
    EXPECT_EQ(AbilityFxTestScene::DamageTaken(near), c.expected) << c.percentDamage;
    EXPECT_EQ(AbilityFxTestScene::DamageTaken(far), 0);
  }
}

TEST(AbilityFxGrenade, OnlyTheCarriersImpactExplodes) {
  struct Case {
    std::optional<game::ImpostorGunType> carrier;
    int shownIndex;
    bool explodes;
  };
  const Case cases[] = {
      {game::ImpostorGunType::BazookaGrenade, kGrenade, true},
      {game::ImpostorGunType::BazookaGrenade, static_cast<int>(game::ImpostorGunType::AK1), false},
      {game::ImpostorGunType::Bazooka, static_cast<int>(game::ImpostorGunType::Bazooka), true},
      {std::nullopt, kGrenade, false},
  };
  for (const Case& c : cases) {
    GrenadeScene g(40, 1.0f, c.carrier);
    testsupport::TestEnemy& enemy = g.s.Enemy({0.5f, 0.0f, 0.0f});
    g.s.StepSeconds(0.1);
    g.bullets.impostorImpactPooling->Show(c.shownIndex, {0.0f, 0.0f, 0.0f});
    g.s.StepSeconds(1.0);
    EXPECT_EQ(AbilityFxTestScene::DamageTaken(enemy), c.explodes ? 40 : 0) << c.shownIndex;
    // Looks for the component itself, so an impact that carries an explosion but happens to do no
    // damage would still fail the cases that expect none.
    std::vector<game::GrenadeImpactFx*> explosions;
    g.s.Scene().FindObjectsOfType(explosions, true);
    EXPECT_EQ(explosions.empty(), !c.explodes) << c.shownIndex;
  }
}

TEST(AbilityFxGrenade, AThrownGrenadeHurtsTheEnemyItHitsAndTheExplosionReachesItsNeighbour) {
  GrenadeScene g(40, 0.5f);
  testsupport::TestEnemy& hit = g.s.Enemy({0.0f, 0.0f, 0.0f});
  // Too far for the grenade to touch, but the blast reaches it once its radius passes 1.2 - 0.4 =
  // 0.8, well before the full 1.5.
  testsupport::TestEnemy& neighbour = g.s.Enemy({1.2f, 0.0f, 0.0f});
  g.s.StepSeconds(0.1);
  game::BaseBullet* grenade =
      g.bullets.impostorBulletPooling->ShowAndReturn(kGrenade, {0.0f, 0.2f, 0.0f}, {}, 40, 0.0f, 0.0f);
  ASSERT_NE(grenade, nullptr);
  g.s.StepSeconds(1.0);
  EXPECT_FALSE(grenade->Object().ActiveInScene());
  // The enemy that was hit takes the grenade's own 40 and then the blast's 40 * 0.5 = 20, while
  // the neighbour takes the blast alone.
  EXPECT_EQ(AbilityFxTestScene::DamageTaken(hit), 40 + 20);
  EXPECT_EQ(AbilityFxTestScene::DamageTaken(neighbour), 20);
}

}  // namespace
