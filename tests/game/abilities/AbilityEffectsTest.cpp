// What taking an ability does to the train and its gun, through the shipped
// level scene: each immediate effect with its level, repeated takes that
// compound, abilities that have no immediate effect, and the fire-period
// floor that keeps bullets leaving however fast the gun is made to fire.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/combat/BaseBullet.h"
#include "game/combat/BaseGun.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/core/GameEventBus.h"
#include "game/util/ObjectPooling.h"
#include "AbilityRig.h"

namespace {

using game::AbilityType;
using testsupport::AbilityRig;
using testsupport::ShippedAbilities;

// Round parameters, so each expectation can be worked out by hand.
game::AbilityCatalogue HandTuned() {
  // Starts from the shipped catalogue and replaces only numbers, so groups, effect lists and the
  // abilities not mentioned here stay as shipped.
  game::AbilityCatalogue c = ShippedAbilities();
  game::AbilityData& d = c.abilityData;
  // Each entry holds the cut in the fire period, then the change in damage. The first take gives
  // 1.0 x 0.9 and 100 x 1.2; the second works on those results. No case takes a third, so the last
  // entry is neutral.
  d.multishot.shootAndDamagelevels = {{0.1f, 0.2f}, {0.5f, -0.5f}, {0.0f, 0.0f}};
  // Taken twice, 100 becomes 110 and then 110 x 1.3 = 143, as the second entry applies to the
  // already raised damage.
  d.douBullet.baseDamagePercentLevels = {0.1f, 0.3f, 0.0f};
  d.diagonalBullet = {20.0f, 5, 0.1f};
  d.attackBoost.baseDamagePercent = 0.25f;
  d.attackSpeedBoost.shootDurrationPercent = 0.1f;
  d.criticalMaster = {0.5f, 1.0f};
  d.heal.restoreHpPercent = 0.25f;
  d.hpBoost.baseMaxHp = 0.5f;
  return c;
}

// What the gun should look like after the takes. The cases fill it by position, so changing the
// order of the fields would silently change their meaning. An untouched gun has 1 volley, 1 row
// and 1 direction.
struct GunState {
  int damage;
  float period;
  int volleys;
  int rows;
  int directions;
};

struct EffectCase {
  std::string name;
  // Applied in this order, and repeats matter: each take raises the ability's level and builds on
  // the result of the one before.
  std::vector<AbilityType> takes;
  GunState after;
};

class ImmediateEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(ImmediateEffect, ChangesTheGunAsTheAbilityAndItsLevelSay) {
  AbilityRig rig(HandTuned());
  game::BaseGun& gun = *rig.Train().Gun();
  // Set after the rig has built the level, replacing the shipped gun's values, so every case
  // starts from 100 damage and a period of 1.
  gun.currentInfo.damage = 100;
  gun.currentInfo.shootDuration = 1.0f;
  // No frame is stepped here, so an immediate effect must be complete when the call returns.
  for (AbilityType type : GetParam().takes) {
    rig.Abilities().ChooseAbility(type);
  }
  const GunState& want = GetParam().after;
  EXPECT_EQ(gun.currentInfo.damage, want.damage);
  // Compared with a tolerance because shares such as 0.1 have no exact float form; the other
  // values are whole numbers and must match exactly.
  EXPECT_NEAR(gun.currentInfo.shootDuration, want.period, 1e-5f);
  EXPECT_EQ(gun.MultiShootCount(), want.volleys);
  EXPECT_EQ(gun.DoubleShootCount(), want.rows);
  EXPECT_EQ(gun.DiagonalBulletCount(), want.directions);
}

INSTANTIATE_TEST_SUITE_P(
    Takes, ImmediateEffect,
    ::testing::Values(
        EffectCase{"MultishotOnce", {AbilityType::Multishot}, {120, 0.9f, 2, 1, 1}},
        // Entry 1 on top of entry 0: 120 - 60, 0.9 - 0.45.
        EffectCase{"MultishotTwice", {AbilityType::Multishot, AbilityType::Multishot}, {60, 0.45f, 3, 1, 1}},
        EffectCase{"DouBulletOnce", {AbilityType::DouBullet}, {110, 1.0f, 1, 2, 1}},
        EffectCase{"DouBulletTwice", {AbilityType::DouBullet, AbilityType::DouBullet}, {143, 1.0f, 1, 3, 1}},
        // The fan stays at its five directions; the damage rises twice.
        EffectCase{"DiagonalTwice", {AbilityType::DiagonalBullet, AbilityType::DiagonalBullet}, {121, 1.0f, 1, 1, 5}},
        // 100 -> 125 -> 156 (31.25 rounds to 31) -> 195.
        EffectCase{"AttackBoostThrice",
                   {AbilityType::AttackBoost, AbilityType::AttackBoost, AbilityType::AttackBoost},
                   {195, 1.0f, 1, 1, 1}},
        EffectCase{"AttackSpeedTwice", {AbilityType::AttackSpeedBoost, AbilityType::AttackSpeedBoost},
                   {100, 0.81f, 1, 1, 1}},
        // On-hit and on-death abilities do nothing when taken.
        EffectCase{"OnHitAndOnDeath", {AbilityType::Piercingshot, AbilityType::BouncingBullet, AbilityType::DeathBomb},
                   {100, 1.0f, 1, 1, 1}}),
    [](const auto& info) { return info.param.name; });

// The two shares differ so that mixing them up would show: the chance grows by half, 10 to 15 to
// 22.5, while the factor doubles, 0.5 to 1 to 2.
TEST(AbilityEffects, CriticalMasterRaisesChanceAndFactorByTheirOwnShare) {
  AbilityRig rig(HandTuned());
  game::BaseGun& gun = *rig.Train().Gun();
  gun.currentInfo.critPercent = 10.0f;
  gun.currentInfo.damageCritPercent = 0.5f;
  rig.Abilities().ChooseAbility(AbilityType::CriticalMaster);
  EXPECT_FLOAT_EQ(gun.currentInfo.critPercent, 15.0f);
  EXPECT_FLOAT_EQ(gun.currentInfo.damageCritPercent, 1.0f);
  rig.Abilities().ChooseAbility(AbilityType::CriticalMaster);
  EXPECT_FLOAT_EQ(gun.currentInfo.critPercent, 22.5f);
  EXPECT_FLOAT_EQ(gun.currentInfo.damageCritPercent, 2.0f);
}

TEST(AbilityEffects, HealRestoresAShareOfTheMaximumAndHpBoostRaisesIt) {
  AbilityRig rig(HandTuned());
  game::TrainController& train = rig.Train();
  // The hand-worked numbers below rest on the shipped maximum of 600, so a change to it stops the
  // test here.
  ASSERT_EQ(train.BaseInfo().hp, 600);
  train.SetCurrentHp(300);
  rig.Abilities().ChooseAbility(AbilityType::Heal);
  // A quarter of the maximum, 150, is added to 300; a quarter of the current health would give
  // only 375.
  EXPECT_EQ(train.CurrentHp(), 450);
  rig.Abilities().ChooseAbility(AbilityType::HpBoost);
  EXPECT_EQ(train.CurrentInfo().hp, 900);
  // 450 of 600 is 75 %, and 75 % of 900 is 675.
  EXPECT_EQ(train.CurrentHp(), 675) << "the same share of the larger maximum";
  rig.Abilities().ChooseAbility(AbilityType::Heal);  // a quarter of 900
  // 675 + 225 = 900. A heal still based on the old maximum would add 150 and stop at 825.
  EXPECT_EQ(train.CurrentHp(), 900);
}

// Counts over every sub-pool, whichever bullet the gun fires. Pools keep hidden copies as well, so
// only active ones are live.
int LiveGunBullets() {
  int live = 0;
  for (const auto& [index, sub] : game::ObjectPooling::Instance().playerBulletPooling->poolingDicts) {
    for (game::BaseBullet* b : sub->pools) {
      live += b->Object().ActiveInScene() ? 1 : 0;
    }
  }
  return live;
}

// The floor is derived from the gun's own shoot animation. With a shorter period the next shot
// would begin before the Fire event that releases the bullet.
TEST(AbilityEffects, AttackSpeedNeverTakesThePeriodBelowTheShootAnimationsFireEvent) {
  game::AbilityCatalogue c = HandTuned();
  c.abilityData.attackSpeedBoost.shootDurrationPercent = 0.5f;
  AbilityRig rig(c);
  game::BaseGun& gun = *rig.Train().Gun();
  const float floor = game::AbilitesSystem::MinShootDuration(gun);
  ASSERT_GT(floor, 0.0f) << "the shipped gun's shoot animation has a Fire event";
  // Unlimited, twelve halvings would cut the period to 1/4096 of its start, so the floor has to be
  // what stops it.
  for (int i = 0; i < 12; ++i) {
    rig.Abilities().ChooseAbility(AbilityType::AttackSpeedBoost);
  }
  EXPECT_FLOAT_EQ(gun.currentInfo.shootDuration, floor);
  // And at that period every shot still lets its bullet out.
  game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::StartShoot);
  int most = 0;
  for (int frame = 0; frame < 30; ++frame) {
    rig.driver.Step();
    // Keeps the peak, since bullets that are gone by the last frame would otherwise be missed.
    most = std::max(most, LiveGunBullets());
  }
  EXPECT_GE(most, 3) << "bullets leave at the shortened period";
}

// The floor limits how far a take may cut the period; it must not pull a faster gun up to it.
// Starting from half the floor, the period has to stay exactly there: neither raised to the floor
// nor cut by another tenth.
TEST(AbilityEffects, AGunWhosePeriodIsAlreadyBelowTheFloorIsNotSlowedDown) {
  AbilityRig rig(HandTuned());
  game::BaseGun& gun = *rig.Train().Gun();
  const float floor = game::AbilitesSystem::MinShootDuration(gun);
  gun.currentInfo.shootDuration = floor / 2.0f;
  rig.Abilities().ChooseAbility(AbilityType::AttackSpeedBoost);
  EXPECT_FLOAT_EQ(gun.currentInfo.shootDuration, floor / 2.0f);
}

}  // namespace
