// Damage shares written as decimal fractions in data (0.1, 0.05) are exact
// halves on paper: 25 x 0.1 = 2.5 must round to the even 2, however the
// float fraction happens to sit in binary.
#include <gtest/gtest.h>

#include "game/abilities/BouncingBullet.h"
#include "game/abilities/Piercingshot.h"
#include "game/combat/BaseBullet.h"
#include "BulletTestScene.h"

namespace {

using game::BaseBullet;

struct DecimalCase {
  int damage;
  float fraction;
  int expected;  // damage + the share rounded halves to even
};

// 2.5 -> 2, 4.5 -> 4, 0.5 -> 0, 3.5 -> 4, 1.1 -> 1.
constexpr DecimalCase kDecimalCases[] = {{25, 0.1f, 27}, {45, 0.1f, 49}, {10, 0.05f, 10}, {35, 0.1f, 39}, {11, 0.1f, 12}};

TEST(BulletReview, ACriticalHitAddsTheDecimalShareRoundedHalvesToEven) {
  for (const DecimalCase& c : kDecimalCases) {
    testsupport::BulletTestScene s;
    BaseBullet* bullet = s.FireGun({-8, 6, 0}, {1, 0}, c.damage, 100.0f, c.fraction);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->DameWithCrit(), c.expected) << c.damage << " x " << c.fraction;
    EXPECT_TRUE(bullet->isHasCrit);
  }
}

TEST(BulletReview, PiercingAndBouncingAddTheDecimalShareRoundedHalvesToEven) {
  for (const DecimalCase& c : kDecimalCases) {
    testsupport::BulletTestScene s;
    // The train gun's bullet: piercing adds its share and keeps flying; a
    // bounce with no second enemy alive adds its share and then hides.
    BaseBullet* bullet = s.FireGun({-8, 6, 0}, {1, 0}, c.damage);
    ASSERT_NE(bullet, nullptr);
    bullet->UpdatePiercingshotAbility(game::Piercingshot{c.fraction});
    EXPECT_EQ(bullet->damage, c.expected) << c.damage << " x " << c.fraction;
    bullet->SetInfo(c.damage);
    bullet->UpdateBouncingBulletAbility(game::BouncingBullet{3, c.fraction});
    EXPECT_EQ(bullet->damage, c.expected) << c.damage << " x " << c.fraction;
    // The gunner's bullet has the base hooks.
    BaseBullet* gunner = s.bullets.impostorBulletPooling->ShowAndReturn(0, {-8, 6, 0}, {}, c.damage, 0.0f, 0.0f);
    ASSERT_NE(gunner, nullptr);
    gunner->UpdateBouncingBulletAbility(game::BouncingBullet{1, c.fraction});
    EXPECT_EQ(gunner->damage, c.expected) << c.damage << " x " << c.fraction;
  }
}

}  // namespace
