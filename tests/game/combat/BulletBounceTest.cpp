// The bouncing train-gun bullet: it turns to another live enemy after a hit,
// grows its damage at each hit, hides after its last bounce, and a reused
// copy starts from a fresh state.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/abilities/BouncingBullet.h"
#include "game/combat/Bullet.h"
#include "BulletTestScene.h"
#include "game/abilities/OnHitAbilityTakes.h"

namespace {

using game::BouncingBullet;
using game::Bullet;

// The cast is unchecked. It relies on FireGun handing out a Bullet, the type that holds the bounce
// count and the old target.
Bullet* AsBullet(game::BaseBullet* b) { return static_cast<Bullet*>(b); }

// The heading a straight bullet takes at its next fixed step.
engine::Vector2 Heading(const Bullet& b) {
  // A template with dirBullet -1 flies against its own right axis, so without the sign this would
  // point away from the target.
  const engine::Vector3 right = b.GetTransform().Rotation() * engine::Vector3{1, 0, 0};
  return {right.x * static_cast<float>(b.dirBullet), right.y * static_cast<float>(b.dirBullet)};
}

TEST(BulletBounce, TurnsToALiveEnemyOtherThanTheLastTargetAndHidesAfterTheLastBounce) {
  testsupport::BulletTestScene s;
  // The choice among the enemies is not fixed here, so the test asks whether the target is one of
  // these and not which one.
  std::set<const engine::Transform*> live;
  for (const engine::Vector3& at : {engine::Vector3{3, 4, 0}, engine::Vector3{-4, 3, 0}, engine::Vector3{5, -2, 0}}) {
    live.insert(&s.Enemy(at).GetTransform());
  }
  Bullet* bullet = AsBullet(s.FireGun({0, 0, 0}, {1, 0}, 10));
  const BouncingBullet b{3, 0.5f};

  bullet->UpdateBouncingBulletAbility(b);
  // The first hit adds half of 10, so 10 becomes 15.
  EXPECT_EQ(bullet->damage, 15);
  EXPECT_EQ(bullet->bouncingBulletCount, 1);
  const engine::Transform* firstTarget = bullet->OldEnemy();
  ASSERT_TRUE(live.count(firstTarget));
  const engine::Vector2 toFirst = (firstTarget->Position() - bullet->GetTransform().Position()).XY().Normalized();
  // The dot product of two unit vectors is 1 when they point the same way.
  EXPECT_NEAR(engine::Vector2::Dot(Heading(*bullet), toFirst), 1.0f, 1e-4) << "heads for the new target";
  // The turn is about z alone; a tilt about x or y would take the flight out of the plane.
  EXPECT_NEAR(bullet->GetTransform().EulerAngles().x, 0.0f, 1e-4);
  EXPECT_NEAR(bullet->GetTransform().EulerAngles().y, 0.0f, 1e-4);

  bullet->UpdateBouncingBulletAbility(b);
  EXPECT_EQ(bullet->damage, 23);  // 15 + round(7.5), the half to the even 8
  ASSERT_TRUE(live.count(bullet->OldEnemy()));
  // The last target is left out of the choice, or the bullet could be sent straight back into the
  // enemy it is touching.
  EXPECT_NE(bullet->OldEnemy(), firstTarget);
  EXPECT_TRUE(bullet->Object().ActiveSelf());

  bullet->UpdateBouncingBulletAbility(b);
  // The damage still grows on the hit that ends the flight, so the growth does not depend on a
  // bounce being left.
  EXPECT_EQ(bullet->damage, 35);  // 23 + round(11.5)
  EXPECT_FALSE(bullet->Object().ActiveSelf()) << "the third hit was the last";
}

TEST(BulletBounce, WithFewerThanTwoLiveEnemiesTheBulletHides) {
  testsupport::BulletTestScene s;
  s.Enemy({3, 4, 0});
  Bullet* bullet = AsBullet(s.FireGun({0, 0, 0}, {1, 0}, 10));
  // Five bounces are allowed, so it is the lack of another enemy that hides the bullet and not the
  // count.
  bullet->UpdateBouncingBulletAbility(BouncingBullet{5, 0.0f});
  EXPECT_FALSE(bullet->Object().ActiveSelf());
}

TEST(BulletBounce, ThroughThePhysicsABulletOfThreeBouncesHitsAtMostThreeTimes) {
  // Different seeds lead to different choices of target, so several flight paths are covered.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    testsupport::BulletTestScene s;
    s.Scene().GetRandom().Reseed(seed);
    testsupport::TakeOnHitAbilities(*s.abilities, {BouncingBullet{3, 0.5f}});
    std::vector<testsupport::TestEnemy*> enemies = {&s.Enemy({0, 0, 0}), &s.Enemy({0, 4, 0}),
                                                    &s.Enemy({4, -3, 0}), &s.Enemy({-4, -3, 0})};
    Bullet* bullet = AsBullet(s.FireGun({-6, 0, 0}, {1, 0}, 10));
    s.StepSeconds(4.0);
    int hits = 0;
    int dealt = 0;
    for (auto* e : enemies) {
      // Summed over the four enemies, because a bullet may come back to one it hit earlier, as
      // long as that was not its last target.
      hits += s.Hits(*e);
      dealt += s.DamageTaken(*e);
    }
    EXPECT_FALSE(bullet->Object().ActiveSelf()) << "seed " << seed;
    // The first enemy stands straight in the line of fire, so one hit is certain; the later ones
    // depend on the path.
    EXPECT_GE(hits, 1) << "seed " << seed;
    EXPECT_LE(hits, 3) << "seed " << seed;
    // Hits deal 10, 15, 23 in turn.
    const int expected[] = {0, 10, 25, 48};
    EXPECT_EQ(dealt, expected[hits]) << "seed " << seed;
  }
}

TEST(BulletBounce, AReusedCopyFliesStraightWithAFreshState) {
  testsupport::BulletTestScene s;
  s.Enemy({3, 4, 0});
  s.Enemy({-4, 3, 0});
  Bullet* bullet = AsBullet(s.FireGun({0, 0, 0}, {1, 0}, 10, 0.0f, 0.0f));
  // Leaves a count, an old target, a turned heading and doubled damage on the copy, so there is
  // something to reset.
  bullet->UpdateBouncingBulletAbility(BouncingBullet{3, 1.0f});
  ASSERT_NE(bullet->OldEnemy(), nullptr);
  bullet->Hide();

  // Position, damage and critical values differ from the first shot, so a leftover value would
  // show.
  Bullet* again = AsBullet(s.FireGun({0, -6, 0}, {1, 0}, 7, 2.0f, 0.25f));
  ASSERT_EQ(again, bullet) << "the pool hands out the hidden copy";
  EXPECT_EQ(again->bouncingBulletCount, 0);
  EXPECT_EQ(again->OldEnemy(), nullptr);
  EXPECT_EQ(again->damage, 7);
  EXPECT_FLOAT_EQ(again->critPercent, 2.0f);
  EXPECT_TRUE(again->isCanMove);
  s.StepSeconds(0.2);
  const engine::Vector3 at = again->GetTransform().Position();
  // A rotation kept from the bounce would carry the bullet off this height.
  EXPECT_NEAR(at.y, -6.0f, 1e-4);
  EXPECT_GT(at.x, 3.0f);
  EXPECT_NEAR(again->rb->Velocity().x, again->speedMove, 1e-3);
}

}  // namespace
