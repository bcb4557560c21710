// What each bullet kind does when it touches something, run through the
// physics of a bare scene: whom it hurts, what it shows and plays, and when
// it hides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/abilities/BouncingBullet.h"
#include "game/abilities/Piercingshot.h"
#include "game/audio/SingleSoundFx.h"
#include "game/combat/TntBooster.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/Bullet.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/ImpostorGunType.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "game/level/LevelManager.h"
#include "game/level/MineCart.h"
#include "support/ShippedGame.h"
#include "game/util/EffectPools.h"
#include "BulletTestScene.h"
#include "game/abilities/OnHitAbilityTakes.h"

namespace {

using game::BaseBullet;

// A mine cart on the field, with the shipped cart skeleton, known to the
// level flow; `shakes` counts the shake animations it starts.
game::MineCart& CartOnField(testsupport::BulletTestScene& s, int& shakes) {
  // The skeleton sits on a child object and is handed to the cart by hand. Its data is set before
  // an animation is asked for, because the animation is looked up by name in that data.
  engine::SceneObject& object = s.Scene().CreateObject("MineCart");
  game::MineCart& cart = object.AddComponent<game::MineCart>();
  engine::SceneObject& body = s.Scene().CreateObject("Body", &object);
  cart.skeleton = &body.AddComponent<engine::SkeletonAnimation>();
  cart.skeleton->SetSkeletonData(testsupport::ShippedSkeletons().Find("MineCart"));
  cart.skeleton->SetAnimation(0, "Move_Normal", true);
  // The listener keeps a reference to the caller's counter, so that int has to stay alive while
  // the scene is stepped. Starts of other animations, such as the looping move above, add 0.
  cart.skeleton->State().AddStartListener([&shakes](engine::TrackEntry& entry) {
    shakes += entry.AnimationName() == "Move_2" ? 1 : 0;
  });
  // The level manager is one shared instance holding a plain pointer, so each test that needs a
  // cart registers its own before the grenade lands.
  game::LevelManager::Instance().mineCart = &cart;
  return cart;
}

bool Shown(const BaseBullet* b) { return b->Object().ActiveSelf(); }

// Copies an effect pool has made for `index` (each shown once at least).
int MadeCopies(game::MultiEffectFxPooling& pool, int index) {
  // A lookup with find leaves the pool as it was, so asking about an effect that was not shown
  // gives 0 and adds no entry.
  auto it = pool.poolingDicts.find(index);
  return it == pool.poolingDicts.end() ? 0 : static_cast<int>(it->second->pools.size());
}

TEST(BulletHit, WithoutOnHitAbilitiesAGunBulletHurtsOneEnemyAndHides) {
  testsupport::BulletTestScene s;
  // Both enemies stand on the bullet's line. The piercing test below reaches x = 3 within 0.6
  // seconds, so a full second without damage to the far one means the bullet really stopped.
  auto& first = s.Enemy({0, 0, 0});
  auto& behind = s.Enemy({3, 0, 0});
  BaseBullet* bullet = s.FireGun({-6, 0, 0}, {1, 0}, 17);
  s.StepSeconds(1.0);
  EXPECT_EQ(s.DamageTaken(first), 17);
  EXPECT_EQ(s.Hits(first), 1);
  EXPECT_EQ(s.DamageTaken(behind), 0);
  EXPECT_FALSE(Shown(bullet));
}

TEST(BulletHit, PiercingKeepsFlyingAndGrowsItsDamageAtEachEnemy) {
  testsupport::BulletTestScene s;
  testsupport::TakeOnHitAbilities(*s.abilities, {game::Piercingshot{0.5f}});
  auto& first = s.Enemy({0, 0, 0});
  auto& second = s.Enemy({3, 0, 0});
  BaseBullet* bullet = s.FireGun({-6, 0, 0}, {1, 0}, 10);
  // The time is a window: long enough to pass the enemy at x = 3, short enough that the boundary
  // has not yet hidden the bullet.
  s.StepSeconds(0.6);
  // Growth comes after the hurt, so the first enemy takes the fired 10 and the next takes 10 +
  // round(5) = 15.
  EXPECT_EQ(s.DamageTaken(first), 10);
  EXPECT_EQ(s.DamageTaken(second), 15);
  EXPECT_TRUE(Shown(bullet));
  EXPECT_EQ(bullet->damage, 23);  // 15 + round(7.5), the half to the even 8
  s.StepSeconds(1.0);
  EXPECT_FALSE(Shown(bullet)) << "a piercing bullet hides at the boundary";
}

struct OrderCase {
  std::vector<testsupport::OnHitAbility> abilities;
  int damageAfterHit;
};

class BulletAbilityOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BulletAbilityOrder, BothOnHitAbilitiesRunInTheOrderHeld) {
  testsupport::BulletTestScene s;
  testsupport::TakeOnHitAbilities(*s.abilities, GetParam().abilities);
  s.Enemy({0, 0, 0});
  s.Enemy({0, 5, 0});  // a second live enemy for the bounce to turn to
  BaseBullet* bullet = s.FireGun({-6, 0, 0}, {1, 0}, 10);
  // Stop after the first hit but before the bounced bullet reaches the enemy at y = 5, since
  // another hit would change both the damage and the bounce count.
  s.StepSeconds(0.35);
  EXPECT_TRUE(Shown(bullet));
  EXPECT_EQ(bullet->damage, GetParam().damageAfterHit);
  // The bounce count belongs to the derived class, so this cast relies on the gun pool handing out
  // game::Bullet copies.
  EXPECT_EQ(static_cast<game::Bullet*>(bullet)->bouncingBulletCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BulletAbilityOrder,
    ::testing::Values(
        // 10 -> 15 -> 15 + round(3.75) = 19
        OrderCase{{game::BouncingBullet{3, 0.5f}, game::Piercingshot{0.25f}}, 19},
        // 10 -> 10 + round(2.5) = 12 -> 18
        OrderCase{{game::Piercingshot{0.25f}, game::BouncingBullet{3, 0.5f}}, 18}));

TEST(BulletHit, ABoosterIsHurtAndTheBulletHidesEvenWhenPiercing) {
  testsupport::BulletTestScene s;
  testsupport::TakeOnHitAbilities(*s.abilities, {game::Piercingshot{0.5f}});
  auto& booster = s.Target<game::TntBooster>("Booster", {0, 0, 0});
  booster.currentHp = 100;
  auto& behind = s.Enemy({3, 0, 0});
  // The last two arguments make the hit critical for certain and double it, so 9 hurts for 18 and
  // the booster is left with 82.
  BaseBullet* bullet = s.FireGun({-6, 0, 0}, {1, 0}, 9, 100.0f, 1.0f);
  s.StepSeconds(1.0);
  EXPECT_EQ(booster.currentHp, 100 - 18) << "one critical hit";
  // The critical doubles what the target takes and leaves the bullet's own damage alone. Had
  // piercing run, this would have grown past 9.
  EXPECT_EQ(bullet->damage, 9) << "no ability ran";
  EXPECT_FALSE(Shown(bullet));
  EXPECT_EQ(s.DamageTaken(behind), 0);
  // The key appears when the effect is first used, so a count of 1 says it was shown, not how many
  // times.
  EXPECT_EQ(s.bullets.anyEffectFxPooling->poolingDicts.count(static_cast<int>(game::MultiFxType::HitBooster)), 1u);
}

TEST(BulletHit, ABossIsHurtOnItsOwnColliderAndTheAbilitiesDecide) {
  testsupport::BulletTestScene s;
  auto& boss = s.Target<game::BaseBoss>("Boss", {0, 0, 0});
  boss.currentHp = 100;
  // No ability is taken here, so the bullet hides after the boss just as it does after an ordinary
  // enemy.
  BaseBullet* bullet = s.FireGun({-6, 0, 0}, {1, 0}, 30);
  s.StepSeconds(1.0);
  EXPECT_EQ(boss.currentHp, 70);
  EXPECT_FALSE(Shown(bullet));
}

TEST(BulletHit, TheGunnersBulletStopsAtTheFirstEnemyAndShowsTheCrewImpact) {
  testsupport::BulletTestScene s;
  auto& first = s.Enemy({0, 0, 0});
  auto& behind = s.Enemy({3, 0, 0});
  // The bullet comes straight from the crew pool, with no gunner in the scene. The pool returns
  // null for a slot without a template, hence the assert before it is used.
  BaseBullet* bullet = s.bullets.impostorBulletPooling->ShowAndReturn(
      static_cast<int>(game::ImpostorGunType::AK1), {-6, 0, 0}, {}, 8, 0.0f, 0.0f);
  ASSERT_NE(bullet, nullptr);
  s.StepSeconds(1.0);
  EXPECT_EQ(s.DamageTaken(first), 8);
  EXPECT_EQ(s.DamageTaken(behind), 0);
  EXPECT_FALSE(Shown(bullet));
  EXPECT_EQ(MadeCopies(*s.bullets.impostorImpactPooling, 0), 1);
}

TEST(BulletHit, ARocketFacesAlongItsArcAndBurstsOnOneEnemyOnly) {
  testsupport::BulletTestScene s;
  auto& target = s.Enemy({0, 0, 0});
  // The second enemy stands close enough that the rocket could touch both at nearly the same
  // moment.
  auto& near = s.Enemy({0.9f, 0, 0});
  BaseBullet* rocket = s.bullets.impostorBulletPooling->ShowAndReturn(
      static_cast<int>(game::ImpostorGunType::Bazooka), {-4, 0, 0}, {}, 25, 0.0f, 0.0f);
  ASSERT_NE(rocket, nullptr);
  // The pool is given no launch speed, so the test sets the arc itself: 8 across and 2 up, a
  // heading of about 14 degrees.
  rocket->rb->SetVelocity({8.0f, 2.0f});
  // A few steps let gravity bend the path while the rocket, about 0.3 units on, is still far from
  // its target.
  s.StepSeconds(0.04);
  const engine::Vector2 v = rocket->rb->Velocity();
  EXPECT_LT(v.y, 2.0f) << "gravity carries it";
  EXPECT_NEAR(rocket->GetTransform().EulerAngles().z, std::atan2(v.y, v.x) * engine::kRadToDeg, 3.0f);
  s.StepSeconds(1.5);
  // Either enemy may be the one hit, so the sum is checked: 25 means exactly one was hurt, 50
  // would mean both.
  EXPECT_EQ(s.DamageTaken(target) + s.DamageTaken(near), 25);
  EXPECT_FALSE(Shown(rocket));
  EXPECT_EQ(s.sounds->PlayCount(game::SingleSoundFx::RocketBazookaExplision), 1);
  EXPECT_EQ(MadeCopies(*s.bullets.impostorImpactPooling, 1), 1);
}

TEST(BulletHit, AGrenadeOnTheMineCartGroundShakesItAndHurtsNobody) {
  testsupport::BulletTestScene s;
  auto& bystander = s.Enemy({4, 0, 0});
  int shakes = 0;
  CartOnField(s, shakes);
  // The ground lies straight below the grenade, which falls onto it, while the bystander is 4
  // units to the side.
  s.Collider("MineCartGround", {0, -2, 0}, 0.6f);
  BaseBullet* grenade = s.bullets.impostorBulletPooling->ShowAndReturn(
      static_cast<int>(game::ImpostorGunType::BazookaGrenade), {0, 0, 0}, {}, 40, 0.0f, 0.0f);
  ASSERT_NE(grenade, nullptr);
  s.StepSeconds(1.0);
  EXPECT_FALSE(Shown(grenade));
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(s.DamageTaken(bystander), 0);
  EXPECT_EQ(MadeCopies(*s.bullets.impostorImpactPooling, 2), 1);
}

TEST(BulletHit, AGrenadeOnAnEnemyHurtsItAndShakes) {
  testsupport::BulletTestScene s;
  // There is no cart ground in this scene, so the one shake has to come from the contact with the
  // enemy.
  auto& enemy = s.Enemy({0, -1.5f, 0});
  int shakes = 0;
  CartOnField(s, shakes);
  BaseBullet* grenade = s.bullets.impostorBulletPooling->ShowAndReturn(
      static_cast<int>(game::ImpostorGunType::BazookaGrenade), {0, 0, 0}, {}, 40, 0.0f, 0.0f);
  s.StepSeconds(1.0);
  EXPECT_FALSE(Shown(grenade));
  EXPECT_EQ(s.DamageTaken(enemy), 40);
  EXPECT_EQ(shakes, 1);
}

TEST(BulletHit, EnemyBulletsIgnoreEnemiesBoostersAndBosses) {
  testsupport::BulletTestScene s;
  auto& enemy = s.Enemy({0, 0, 0});
  auto& booster = s.Target<game::TntBooster>("Booster", {2, 0, 0});
  booster.currentHp = 100;
  auto& boss = s.Target<game::BaseBoss>("Boss", {4, 0, 0});
  boss.currentHp = 100;
  // The shot starts left of all three targets and has two seconds to cross them, so unchanged hit
  // points mean it was ignored, not that it fell short.
  s.bullets.enemyBulletFxPooling->Show(0, {-3, 0, 0}, {}, 5, 0.0f, 1.0f);
  s.StepSeconds(2.0);
  EXPECT_EQ(s.DamageTaken(enemy), 0);
  EXPECT_EQ(booster.currentHp, 100);
  EXPECT_EQ(boss.currentHp, 100);
}

struct SideCase {
  engine::Vector2 heading;
};

class BulletBoundary : public ::testing::TestWithParam<SideCase> {};

TEST_P(BulletBoundary, ReachingTheEdgeOfThePlayFieldHides) {
  testsupport::BulletTestScene s;
  BaseBullet* bullet = s.FireGun({0, 0, 0}, GetParam().heading, 1);
  // Still being shown here rules out a bullet that hides at once for some other reason.
  s.StepSeconds(0.2);
  EXPECT_TRUE(Shown(bullet));
  s.StepSeconds(1.5);
  EXPECT_FALSE(Shown(bullet));
  // A hidden bullet keeps the position where it stopped, so these limits also prove that it hid
  // near the edge and not far outside the field.
  const engine::Vector3 at = bullet->GetTransform().Position();
  EXPECT_LT(std::fabs(at.x), 13.0f);
  EXPECT_LT(std::fabs(at.y), 8.5f);
}

INSTANTIATE_TEST_SUITE_P(Sides, BulletBoundary,
                         ::testing::Values(SideCase{{1, 0}}, SideCase{{-1, 0}}, SideCase{{0, 1}}, SideCase{{0, -1}}));

}  // namespace
