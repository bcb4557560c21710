// The critical roll, one hit's damage, the ability hooks' damage steps and
// the bullet pools' hand-out rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/abilities/BouncingBullet.h"
#include "game/abilities/Piercingshot.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletActivePooling.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/GunnerBullet.h"
#include "BulletTestScene.h"

namespace {

using game::BaseBullet;

// Runs the critical roll directly on seeded generators, and the remaining behaviour through
// bullets taken from the pools of a BulletTestScene. The roll tests count hits over thousands of
// draws: exactly where a chance must never or always hit, within a tolerance in between. The
// damage tests take one bullet per table row and compare whole numbers that come from rounding
// halves to even. The pool tests follow a bullet from slot lookup through aiming, flight and
// stopping to being hidden and handed out again. Each of these tests builds its own scene, so
// pooled copies do not carry over.
struct CritCase {
  float critPercent;
  int expectedCrits;  // out of kRolls; -1: not checked exactly
};

// Large enough to expose a wrong edge: if a single value out of 99 gave the wrong answer, all 4000
// rolls would miss it with a chance of only about e^-40.
constexpr int kRolls = 4000;

class BulletCritRoll : public ::testing::TestWithParam<CritCase> {};

TEST_P(BulletCritRoll, HitsCriticallyExactlyWhenTheTableSays) {
  engine::Random random(77);
  int crits = 0;
  for (int i = 0; i < kRolls; ++i) {
    crits += BaseBullet::CanHitCrit(GetParam().critPercent, random) ? 1 : 0;
  }
  EXPECT_EQ(crits, GetParam().expectedCrits) << "critPercent " << GetParam().critPercent;
}

// The edges fit a whole draw from 1 to 99 compared with the whole part of the chance: 0.99 has
// whole part 0 and never hits, while 99 already covers each draw, so 100 and 250 change nothing.
INSTANTIATE_TEST_SUITE_P(Edges, BulletCritRoll,
                         ::testing::Values(CritCase{0.0f, 0}, CritCase{0.5f, 0}, CritCase{0.99f, 0},
                                           CritCase{99.0f, kRolls}, CritCase{100.0f, kRolls},
                                           CritCase{250.0f, kRolls}));

TEST(BulletCrit, FiftyHitsFiftyTimesInNinetyNine) {
  engine::Random random(2024);
  constexpr int kMany = 60000;
  int crits = 0;
  for (int i = 0; i < kMany; ++i) {
    crits += BaseBullet::CanHitCrit(50.0f, random) ? 1 : 0;
  }
  // 50 / 99 is about 0.505. The spread of the ratio over 60000 rolls is about 0.002, so 0.01
  // leaves room for roughly five times the noise.
  EXPECT_NEAR(static_cast<double>(crits) / kMany, 50.0 / 99.0, 0.01);
}

TEST(BulletCrit, AFractionNeedsBothDraws) {
  // 10.5: r <= 10 (10 in 99) and then a value <= 0.5, about 5 in 99 together.
  engine::Random random(5);
  constexpr int kMany = 60000;
  int crits = 0;
  for (int i = 0; i < kMany; ++i) {
    crits += BaseBullet::CanHitCrit(10.5f, random) ? 1 : 0;
  }
  // The expected ratio is about 0.0505. Ignoring the fraction would give 10 / 99, about 0.101,
  // which is far outside the tolerance of 0.006.
  EXPECT_NEAR(static_cast<double>(crits) / kMany, 10.0 / 99.0 * 0.5, 0.006);
}

struct DamageCase {
  int damage;
  float critPercent;
  // A fraction despite its name: 0.5 adds half of the damage on a critical hit and 1.0 doubles it.
  float damageCritPercent;
  int expected;
  bool isCrit;
};

class BulletDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BulletDamage, OneHitDealsTheRolledDamage) {
  testsupport::BulletTestScene s;
  const DamageCase& c = GetParam();
  BaseBullet* bullet = s.FireGun({-8, 6, 0}, {1, 0}, c.damage, c.critPercent, c.damageCritPercent);
  ASSERT_NE(bullet, nullptr);
  // Starts the flag at the opposite of the expected value, so a DameWithCrit that leaves it
  // untouched fails in critical and plain rows alike.
  bullet->isHasCrit = !c.isCrit;
  EXPECT_EQ(bullet->DameWithCrit(), c.expected);
  EXPECT_EQ(bullet->isHasCrit, c.isCrit);
  EXPECT_EQ(bullet->damage, c.damage) << "a hit never changes the bullet's own damage";
}

// The last row separates the flag from the damage: a critical hit with a zero share still counts
// as critical although 10 stays 10.
INSTANTIATE_TEST_SUITE_P(Table, BulletDamage,
                         ::testing::Values(DamageCase{33, 100.0f, 0.5f, 49, true},  // 16.5 -> 16
                                           DamageCase{35, 100.0f, 0.5f, 53, true},  // 17.5 -> 18
                                           DamageCase{33, 0.0f, 0.5f, 33, false},
                                           DamageCase{33, 0.5f, 0.5f, 33, false},
                                           DamageCase{10, 99.0f, 1.0f, 20, true},
                                           DamageCase{10, 100.0f, 0.0f, 10, true}));

TEST(BulletDamage, NoChanceDrawsNothingFromTheScenesGenerator) {
  testsupport::BulletTestScene s;
  BaseBullet* bullet = s.FireGun({-8, 6, 0}, {1, 0}, 10, 0.0f, 1.0f);
  ASSERT_NE(bullet, nullptr);
  // Copied after firing, so draws made while the bullet was set up do not matter. If DameWithCrit
  // drew even once, the scene's generator would be ahead of the copy and the next values would
  // differ.
  engine::Random copy = s.Scene().GetRandom();
  bullet->DameWithCrit();
  EXPECT_EQ(s.Scene().GetRandom().NextU64(), copy.NextU64());
}

struct StepCase {
  int damage;
  float percent;
  int expected;
};

class BulletAbilityDamage : public ::testing::TestWithParam<StepCase> {};

TEST_P(BulletAbilityDamage, EachHookAddsItsShareOfTheCurrentDamage) {
  testsupport::BulletTestScene s;
  const StepCase& c = GetParam();
  // The gunner's bullet has the base hooks: both only add damage, and it keeps flying.
  BaseBullet* bullet = s.bullets.impostorBulletPooling->ShowAndReturn(0, {-8, 6, 0}, {}, c.damage, 0.0f, 0.0f);
  ASSERT_NE(bullet, nullptr);
  bullet->UpdatePiercingshotAbility(game::Piercingshot{c.percent});
  EXPECT_EQ(bullet->damage, c.expected);
  // Puts the damage back before the second hook, because each hook works on the current damage.
  // Without this, 10 at 0.25 would go on from 12, add 3 and end at 15 instead of 12.
  bullet->SetInfo(c.damage);
  bullet->UpdateBouncingBulletAbility(game::BouncingBullet{1, c.percent});
  EXPECT_EQ(bullet->damage, c.expected);
  EXPECT_TRUE(bullet->Object().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, BulletAbilityDamage,
                         ::testing::Values(StepCase{10, 0.25f, 12},  // 2.5 -> 2
                                           StepCase{14, 0.25f, 18},  // 3.5 -> 4
                                           StepCase{10, 0.0f, 10}, StepCase{7, 1.0f, 14}));

TEST(BulletPools, AnEmptySlotFiresNothingAndBuildsNoSubPool) {
  testsupport::BulletTestScene s;
  game::PlayerBulletActivePooling& pool = *s.bullets.playerBulletPooling;
  // Each way of firing must refuse the index, because a sub-pool created for a bad slot would stay
  // in poolingDicts for later calls to find.
  for (int index : {0, -1, 99}) {
    pool.Show(index, {}, 10, 0.0f, 0.0f);
    pool.Show(index, {}, {}, 10, 0.0f, 0.0f);
    EXPECT_EQ(pool.ShowAndReturn(index, {}, {}, 10, 0.0f, 0.0f), nullptr) << index;
  }
  s.bullets.enemyBulletFxPooling->Show(7, {}, 10, 0.0f, 1.0f);
  EXPECT_TRUE(pool.poolingDicts.empty());
  EXPECT_TRUE(s.bullets.enemyBulletFxPooling->poolingDicts.empty());
}

TEST(BulletPools, ShowAimsPlacesLoadsAndPlaysTheTrail) {
  testsupport::BulletTestScene s;
  BaseBullet* bullet = s.bullets.playerBulletPooling->ShowAndReturn(1, {2, 3, 0}, {0, 0, 90}, 12, 5.0f, 0.5f);
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->isCanMove);
  EXPECT_EQ(bullet->damage, 12);
  EXPECT_FLOAT_EQ(bullet->critPercent, 5.0f);
  EXPECT_FLOAT_EQ(bullet->damageCritPercent, 0.5f);
  EXPECT_NEAR(bullet->GetTransform().Position().x, 2.0f, 1e-5);
  EXPECT_NEAR(bullet->GetTransform().EulerAngles().z, 90.0f, 1e-3);
  ASSERT_NE(bullet->fx, nullptr);
  EXPECT_TRUE(bullet->fx->IsPlaying());
  // Sub-pools are keyed by the slot index that was fired, and at() throws if index 1 never got
  // one.
  EXPECT_EQ(s.bullets.playerBulletPooling->poolingDicts.at(1)->Object().Name(), "Bullet_AF1_Pooling");
}

TEST(BulletPools, AStraightBulletFliesAlongRightTimesItsSign) {
  testsupport::BulletTestScene s;
  // Rotation 90: right is +y. The gun's bullets (-1) go down, the gunner's (+1) up.
  BaseBullet* gun = s.bullets.playerBulletPooling->ShowAndReturn(1, {-6, 0, 0}, {0, 0, 90}, 1, 0.0f, 0.0f);
  BaseBullet* gunner = s.bullets.impostorBulletPooling->ShowAndReturn(0, {6, 0, 0}, {0, 0, 90}, 1, 0.0f, 0.0f);
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(gunner, nullptr);
  s.StepSeconds(0.1);
  EXPECT_NEAR(gun->rb->Velocity().y, -gun->speedMove, 1e-3);
  EXPECT_NEAR(gun->rb->Velocity().x, 0.0f, 1e-3);
  // Starting from y = 0, passing -1 within 0.1 seconds needs a speedMove above about 10, so slower
  // bullet data would fail here even with the right direction.
  EXPECT_LT(gun->GetTransform().Position().y, -1.0f);
  EXPECT_NEAR(gunner->rb->Velocity().y, gunner->speedMove, 1e-3);
  EXPECT_GT(gunner->GetTransform().Position().y, 1.0f);
}

TEST(BulletPools, StopMoveStillsTheBodyAndMoveResumes) {
  testsupport::BulletTestScene s;
  BaseBullet* bullet = s.FireGun({-8, 6, 0}, {1, 0}, 1);
  ASSERT_NE(bullet, nullptr);
  s.StepSeconds(0.05);
  bullet->StopMove();
  EXPECT_FALSE(bullet->isCanMove);
  // Checked with no step in between: StopMove has to clear the velocity itself and not leave it to
  // the next physics update.
  EXPECT_EQ(bullet->rb->Velocity(), (engine::Vector2{0, 0}));
  const float x = bullet->GetTransform().Position().x;
  s.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(bullet->GetTransform().Position().x, x);
  bullet->Move();
  s.StepSeconds(0.1);
  EXPECT_GT(bullet->GetTransform().Position().x, x);
}

TEST(BulletPools, HiddenCopiesAreHandedOutAgainInCreationOrder) {
  testsupport::BulletTestScene s;
  BaseBullet* a = s.FireGun({-8, 6, 0}, {1, 0}, 1);
  BaseBullet* b = s.FireGun({-8, 5, 0}, {1, 0}, 1);
  ASSERT_NE(a, b);
  // While a is in flight the second shot needed its own copy. Hiding a makes it the one free copy,
  // so the third shot must return it and the sub-pool must stay at two.
  a->Hide();
  EXPECT_EQ(s.FireGun({-8, 4, 0}, {1, 0}, 2), a);
  EXPECT_EQ(s.bullets.playerBulletPooling->poolingDicts.at(1)->pools.size(), 2u);
}

}  // namespace
