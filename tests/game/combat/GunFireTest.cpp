// The train gun's firing: the fire loop and its restarts, the shot layouts
// (double shot, fan, multishot) on real pooled bullets, the "Fire" event as
// the only trigger, the ability hooks and what a change of gun carries over,
// the loop under the two kinds of pause, and steady firing without heap use.
#include <gtest/gtest.h>

#include <cmath>

#include "GunTestRig.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "support/AllocationCounter.h"

namespace {

using guntest::ExpectNear;
using guntest::ExpectSameAngle;
using guntest::GunRig;
using guntest::ProbeBullet;

// One frame at 60 Hz, used as the tolerance for times that can only fall on frame boundaries.
constexpr double kFrame = 1.0 / 60.0;

// Fires one shot and returns its first volley.
std::vector<ProbeBullet*> FirstVolley(GunRig& rig) {
  // Callers set a period of 5 s, so this start yields a single shot however long the wait below
  // takes.
  rig.StartShoot();
  // Stepping ends on the frame where bullets first appear, so later volleys of a multishot are not
  // in the result. The 1 s limit turns a gun that never fires into a failure instead of an endless
  // loop.
  EXPECT_TRUE(rig.driver.StepUntil([&] { return !rig.Bullets().empty(); }, 1.0));
  // Stopping ends the loop but not the shot in progress: its remaining volleys still come, and a
  // test that wants them must step on and read rig.Bullets() again.
  rig.StopShoot();
  return rig.Bullets();
}

TEST(GunFire, TheFirstShotIsAtOnceAndBulletsLeaveOnlyOnTheFireEvent) {
  GunRig rig;
  // The whole test lasts under 0.4 s, so with a 1 s period no second shot can disturb the counts.
  rig.entry.shootDuration = 1.0f;
  rig.Mount();
  rig.StartShoot();
  EXPECT_TRUE(rig.gun->IsShooting());
  EXPECT_EQ(rig.Shots(), 1);  // the shoot animation starts before StartShoot returns
  EXPECT_EQ(rig.gun->Object().GetComponent<engine::SkeletonAnimation>()->CurrentAnimationName(), "Fire");
  rig.driver.Step(2);  // past the "Smoke" event (0.02 s), before "Fire" (0.05 s)
  EXPECT_TRUE(rig.Bullets().empty());
  // Two frames plus 0.05 s is about 0.083 s, just past the "Fire" event.
  rig.driver.StepSeconds(0.05);
  ASSERT_EQ(rig.Bullets().size(), 1u);
  EXPECT_EQ(rig.MuzzleFlashes(), 1u);
  ProbeBullet& bullet = *rig.Bullets()[0];
  EXPECT_EQ(bullet.damage, 10);
  EXPECT_FLOAT_EQ(bullet.critPercent, 5.0f);
  EXPECT_FLOAT_EQ(bullet.damageCritPercent, 0.5f);
  // After the shoot animation the idle one follows.
  rig.driver.StepSeconds(0.3);
  EXPECT_EQ(rig.gun->Object().GetComponent<engine::SkeletonAnimation>()->CurrentAnimationName(), "Idle");
}

TEST(GunFire, AShootAnimationWithoutAFireEventShootsNothing) {
  GunRig rig;
  rig.entry = rig.Entry(game::GunType::AF1, 10, 0.3f, "Gun_Mute");
  rig.Mount();
  rig.StartShoot();
  rig.driver.StepSeconds(1.0);
  // Shots counts shoot animations, not bullets. With a 0.3 s period they start at 0, 0.3, 0.6 and
  // 0.9, so the loop is shown to run while nothing leaves the barrel.
  EXPECT_GE(rig.Shots(), 3);
  EXPECT_TRUE(rig.Bullets().empty());
  EXPECT_EQ(rig.MuzzleFlashes(), 0u);
}

TEST(GunFire, MountingAgainKeepsOneEventListenerSoOneEventIsOneVolley) {
  GunRig rig;
  // No second shot falls due within the test, so an extra bullet could only come from a second
  // listener answering the same event.
  rig.entry.shootDuration = 5.0f;
  rig.Mount();
  rig.Mount();
  rig.Mount(true);
  FirstVolley(rig);
  // FirstVolley returns as soon as a bullet shows; the extra time lets late ones appear before
  // counting.
  rig.driver.StepSeconds(0.3);
  EXPECT_EQ(rig.Bullets().size(), 1u);
}

TEST(GunFire, DoubleShotRowsAreSpacedAlongTheSpawnPointsLocalY) {
  struct Case {
    int count;
    float pivotAngle;
    std::vector<float> offsets;  // along the spawn point's local y
  };
  // Rows are centred with 0.2 between neighbours: bullet k of n stands at (k - (n - 1) / 2) * 0.2.
  // For two that gives -0.1 and 0.1, for three -0.2, 0 and 0.2.
  const Case cases[] = {
      {1, 0.0f, {0.0f}},
      {2, 0.0f, {-0.1f, 0.1f}},
      {3, 0.0f, {-0.2f, 0.0f, 0.2f}},
      {3, 30.0f, {-0.2f, 0.0f, 0.2f}},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps bullets and counts of the case before out of the result.
    GunRig rig;
    rig.entry.shootDuration = 5.0f;
    rig.Mount();
    rig.gun->ChangeDouBulletCount(c.count);
    // The offset has to be zero here, because even a single direction is turned by minus the
    // offset.
    rig.gun->ChangeDiagonalBulletCount(1, 0.0f);
    rig.gun->Pivot()->SetLocalEulerAngles({0.0f, 0.0f, c.pivotAngle});
    const std::vector<ProbeBullet*> shot = FirstVolley(rig);
    ASSERT_EQ(shot.size(), c.offsets.size()) << c.count;
    const float a = c.pivotAngle * engine::kDegToRad;
    // The spawn point lies one unit along the pivot's local x. At 30 degrees it is (0.866, 0.5)
    // from the mount and local y is (-0.5, 0.866), so the bullet at -0.2 is shifted by (0.1,
    // -0.173).
    const engine::Vector3 spawn = guntest::kMount + engine::Vector3{std::cos(a), std::sin(a), 0.0f};
    const engine::Vector3 localY{-std::sin(a), std::cos(a), 0.0f};
    for (std::size_t k = 0; k < shot.size(); ++k) {
      ExpectNear(shot[k]->GetTransform().Position(), spawn + localY * c.offsets[k]);
      ExpectSameAngle(shot[k]->GetTransform().EulerAngles().z, c.pivotAngle);
    }
  }
}

TEST(GunFire, AFanOfThreeAimsMinusZeroAndPlusTheAngleEachWithItsOwnRow) {
  GunRig rig;
  rig.entry.shootDuration = 5.0f;
  rig.Mount();
  rig.gun->ChangeDiagonalBulletCount(3, 15.0f);
  rig.gun->ChangeDouBulletCount(2);
  rig.gun->Pivot()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  const std::vector<ProbeBullet*> shot = FirstVolley(rig);
  ASSERT_EQ(shot.size(), 6u);
  const float a = 30.0f * engine::kDegToRad;
  const engine::Vector3 spawn = guntest::kMount + engine::Vector3{std::cos(a), std::sin(a), 0.0f};
  const engine::Vector3 localY{-std::sin(a), std::cos(a), 0.0f};
  // World angles: the pivot's 30 degrees plus -15, 0 and +15.
  const float directions[] = {15.0f, 30.0f, 45.0f};
  for (int j = 0; j < 3; ++j) {
    // Bullets come direction by direction, a full row each: 0 and 1 at 15 degrees, 2 and 3 at 30,
    // 4 and 5 at 45.
    ProbeBullet& first = *shot[static_cast<std::size_t>(2 * j)];
    ProbeBullet& second = *shot[static_cast<std::size_t>(2 * j + 1)];
    ExpectSameAngle(first.GetTransform().EulerAngles().z, directions[j]);
    ExpectSameAngle(second.GetTransform().EulerAngles().z, directions[j]);
    // Each row starts across the spawn point; its next bullet stands across the one before.
    ExpectNear(first.GetTransform().Position(), spawn - localY * 0.1f);
    // The step within a row follows the bullet's own direction, not the gun's. At 15 degrees the
    // second bullet is (-0.052, 0.193) from the first.
    const float d = directions[j] * engine::kDegToRad;
    ExpectNear(second.GetTransform().Position(),
               first.GetTransform().Position() + engine::Vector3{-std::sin(d), std::cos(d), 0.0f} * 0.2f);
  }
}

TEST(GunFire, OneDirectionWithAnAngleOffsetFiresAtMinusTheOffset) {
  GunRig rig;
  rig.entry.shootDuration = 5.0f;
  rig.Mount();
  // Directions count up from minus the offset, so a single one is not centred: it gets -10, where
  // a fan of three would get -10, 0 and 10.
  rig.gun->ChangeDiagonalBulletCount(1, 10.0f);
  const std::vector<ProbeBullet*> shot = FirstVolley(rig);
  ASSERT_EQ(shot.size(), 1u);
  ExpectSameAngle(shot[0]->GetTransform().EulerAngles().z, -10.0f);
}

TEST(GunFire, MultishotVolleysComeDelayApartAndOverlapTheNextShot) {
  GunRig rig;
  // Period 0.15 s, three volleys 0.1 s apart: the second shot's volleys
  // begin while the first shot's are still coming.
  rig.entry.shootDuration = 0.15f;
  rig.entry.delayMultishot = 0.1f;
  rig.Mount();
  rig.gun->ChangeMultiShootCount(3);
  const double start = rig.Now();
  rig.StartShoot();
  // Shots start at 0 and 0.15; stopping at 0.25 comes before the one due at 0.30.
  rig.driver.StepSeconds(0.25);
  rig.StopShoot();  // before the third shot; fired shots finish their volleys
  rig.driver.StepSeconds(0.5);
  EXPECT_EQ(rig.Shots(), 2);
  const std::vector<ProbeBullet*> shown = rig.Bullets();
  // Fire event 0.05 s into each shot; shots at 0 and 0.15.
  const double expected[] = {0.05, 0.15, 0.20, 0.25, 0.30, 0.40};
  ASSERT_EQ(shown.size(), std::size(expected));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The slack of 1.5 frames is 0.025 s, half the smallest gap between neighbouring volleys, so a
    // swapped or missing volley still fails.
    EXPECT_NEAR(shown[i]->shownAt - start, expected[i], 1.5 * kFrame) << i;
  }
}

TEST(GunFire, EveryVolleyUsesTheDamageAndCountsOfItsMoment) {
  GunRig rig;
  rig.entry.shootDuration = 5.0f;
  // The 0.2 s gap leaves room to change the gun between the two volleys of one shot.
  rig.entry.delayMultishot = 0.2f;
  rig.Mount();
  rig.gun->ChangeMultiShootCount(2);
  FirstVolley(rig);
  rig.gun->ChangeBaseDamagePercent(1.0f);
  rig.gun->ChangeDouBulletCount(3);
  rig.driver.StepSeconds(0.3);
  const std::vector<ProbeBullet*> shown = rig.Bullets();
  // One bullet from the first volley and three from the second, which reads the raised count and
  // the doubled damage when it leaves.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0]->damage, 10);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(shown[i]->damage, 20);
  }
  // The centring was fixed when the shot began (one bullet: none), so the
  // wider second row starts on the spawn point.
  ExpectNear(shown[1]->GetTransform().Position(), guntest::kMount + engine::Vector3{1.0f, 0.0f, 0.0f});
}

TEST(GunFire, StartShootWhileFiringRestartsTheLoopWithAShotAtOnce) {
  GunRig rig;
  rig.entry.shootDuration = 1.0f;
  rig.Mount();
  rig.StartShoot();
  rig.driver.StepSeconds(0.3);
  EXPECT_EQ(rig.Shots(), 1);
  rig.StartShoot();
  EXPECT_EQ(rig.Shots(), 2);
  rig.driver.StepSeconds(0.1);
  EXPECT_EQ(rig.Bullets().size(), 2u);
  // The restarted loop counts its period from the restart.
  rig.driver.StepSeconds(0.85);
  EXPECT_EQ(rig.Shots(), 2);
  rig.driver.StepSeconds(0.1);
  EXPECT_EQ(rig.Shots(), 3);
}

TEST(GunFire, StopShootEndsTheLoopAndHidingTheGunEndsItToo) {
  GunRig rig;
  rig.entry.shootDuration = 0.2f;
  rig.Mount();
  rig.StartShoot();
  rig.driver.StepSeconds(0.3);
  rig.StopShoot();
  EXPECT_FALSE(rig.gun->IsShooting());
  const int shots = rig.Shots();
  rig.driver.StepSeconds(1.0);
  EXPECT_EQ(rig.Shots(), shots);

  rig.StartShoot();
  // Deactivating is tested with the loop running, so it has to end the loop itself, without
  // StopShoot.
  rig.gun->Object().SetActive(false);
  EXPECT_FALSE(rig.gun->IsShooting());
  rig.gun->Object().SetActive(true);
  rig.gun->Object().SetActive(false);
  rig.gun->Object().SetActive(true);
  // Re-enabling registers anew without doubling up, and does not restart the loop.
  EXPECT_EQ(game::GameEventBus::Instance().ListenerCount(game::EventID::StartShoot), 1u);
  EXPECT_FALSE(rig.gun->IsShooting());
  rig.StartShoot();
  // One shot came from the start before hiding and one from this start; switching the object on
  // and off added none.
  EXPECT_EQ(rig.Shots(), shots + 2);
}

TEST(GunFire, TheLoopStandsStillAtTimeScaleZero) {
  GunRig rig;
  rig.entry.shootDuration = 0.2f;
  rig.Mount();
  rig.StartShoot();
  rig.driver.StepSeconds(0.5);
  const int shots = rig.Shots();
  const std::size_t bullets = rig.Bullets().size();
  rig.scene.GetTime().SetTimeScale(0.0f);
  // At normal speed these 2 s would hold ten shots.
  rig.driver.StepSeconds(2.0);
  EXPECT_EQ(rig.Shots(), shots);
  EXPECT_EQ(rig.Bullets().size(), bullets);
  rig.scene.GetTime().SetTimeScale(1.0f);
  rig.driver.StepSeconds(0.5);
  EXPECT_GT(rig.Shots(), shots);
}

TEST(GunFire, EachShotPlaysTheGunsOwnSoundRecord) {
  GunRig rig;
  rig.entry.shootDuration = 0.25f;
  rig.Mount();
  rig.StartShoot();
  EXPECT_NEAR(rig.gun->currentInfo.shootSound.lastPlayTime, rig.Now(), 1e-4);
  rig.driver.StepSeconds(0.3);
  // The second shot at 0.25 has stamped the record again, and the third at 0.5 is not yet due.
  EXPECT_NEAR(rig.gun->currentInfo.shootSound.lastPlayTime, 0.25, kFrame);
  // The catalogue's record is left alone.
  EXPECT_FLOAT_EQ(rig.entry.shootSound.lastPlayTime, -5.0f);
}

TEST(GunAbilities, PercentagesCompoundOnTheFiringCopy) {
  struct Case {
    const char* what;
    void (game::BaseGun::*change)(float);
    float percent;
    int times;
    float game::GunInfo::*field;
    float expected;
  };
  // Each change multiplies the current value: 0.5 * 0.8 * 0.8 = 0.32 and 5 * 1.5 * 1.5 = 11.25.
  // Adding the percentages up first would give 0.3 and 10.
  const Case cases[] = {
      {"period -20% twice", &game::BaseGun::ChangeShootDurationPercent, 0.2f, 2, &game::GunInfo::shootDuration, 0.32f},
      {"crit +50% twice", &game::BaseGun::ChangeCritPercent, 0.5f, 2, &game::GunInfo::critPercent, 11.25f},
      {"crit damage +10%", &game::BaseGun::ChangeDamageCritPercent, 0.1f, 1, &game::GunInfo::damageCritPercent, 0.55f},
  };
  for (const Case& c : cases) {
    GunRig rig;
    rig.Mount();
    for (int i = 0; i < c.times; ++i) {
      (rig.gun->*c.change)(c.percent);
    }
    EXPECT_NEAR(rig.gun->currentInfo.*c.field, c.expected, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(rig.entry.shootDuration, 0.5f) << c.what;
  }
}

TEST(GunAbilities, DamageAddsTheRoundedShareHalvesToEven) {
  struct Case {
    int damage;
    std::vector<float> percents;
    int expected;
  };
  // The 2.5 row tells half-to-even from rounding halves up, the 3.5 row from rounding them down.
  // In the repeated rows the second share is taken of the damage already raised.
  const Case cases[] = {
      {10, {0.5f}, 15},
      {10, {0.25f}, 12},        // 2.5 rounds to 2
      {14, {0.25f}, 18},        // 3.5 rounds to 4
      {10, {0.5f, 0.5f}, 23},   // 15 + round(7.5) = 15 + 8
      {10, {0.1f, 0.1f}, 12},   // 11 + round(1.1)
  };
  for (const Case& c : cases) {
    GunRig rig;
    // Mounting copies the entry into currentInfo, so the damage must be set first.
    rig.entry.damage = c.damage;
    rig.Mount();
    for (float p : c.percents) {
      rig.gun->ChangeBaseDamagePercent(p);
    }
    EXPECT_EQ(rig.gun->currentInfo.damage, c.expected) << c.damage;
  }
}

TEST(GunAbilities, AShorterPeriodMeansMoreShots) {
  GunRig rig;
  rig.entry.shootDuration = 0.5f;
  rig.Mount();
  rig.gun->ChangeShootDurationPercent(0.2f);
  rig.gun->ChangeShootDurationPercent(0.2f);
  EXPECT_NEAR(rig.gun->currentInfo.shootDuration, 0.5f * 0.64f, 1e-6f);
  rig.StartShoot();
  // The next shot is due at 0.96. The unchanged 0.5 s period would have given only two.
  rig.driver.StepSeconds(0.9);  // shots at 0, 0.32, 0.64
  EXPECT_EQ(rig.Shots(), 3);
}

TEST(GunAbilities, AChangeOfGunKeepsTheBuiltUpFactorsAndCountsButNotTheCrits) {
  GunRig rig;
  rig.Mount();
  rig.gun->ChangeBaseDamagePercent(0.5f);
  rig.gun->ChangeShootDurationPercent(0.2f);
  rig.gun->ChangeCritPercent(1.0f);
  rig.gun->ChangeDamageCritPercent(1.0f);
  rig.gun->ChangeMultiShootCount(3);
  rig.gun->ChangeDouBulletCount(2);
  rig.gun->ChangeDiagonalBulletCount(3, 15.0f);
  rig.gun->Pivot()->SetLocalEulerAngles({0.0f, 0.0f, 40.0f});

  game::GunInfo next = rig.Entry(game::GunType::AF1, 12, 0.3f, "Gun_AF1");
  next.critPercent = 8.0f;
  next.damageCritPercent = 0.4f;
  rig.gun->InitInfo(next, true);
  // The built-up factors apply to the new gun's own numbers: 12 * 1.5 = 18 damage and 0.3 * 0.8 =
  // 0.24 s. The crit values are taken from the new entry as they are.
  EXPECT_EQ(rig.gun->currentInfo.damage, 18);
  EXPECT_NEAR(rig.gun->currentInfo.shootDuration, 0.24f, 1e-6f);
  EXPECT_FLOAT_EQ(rig.gun->currentInfo.critPercent, 8.0f);
  EXPECT_FLOAT_EQ(rig.gun->currentInfo.damageCritPercent, 0.4f);
  EXPECT_EQ(rig.gun->MultiShootCount(), 3);
  EXPECT_EQ(rig.gun->DoubleShootCount(), 2);
  EXPECT_EQ(rig.gun->DiagonalBulletCount(), 3);
  EXPECT_FLOAT_EQ(rig.gun->AngleOffset(), 15.0f);
  // The gun keeps a pointer to the entry it was given, not just a copy, so an entry must outlive
  // its use by the gun.
  EXPECT_EQ(rig.gun->gunInfo, &next);
  // The new gun points where the old one did, its aim target on the arm.
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 40.0f);
  ExpectNear(rig.gun->ikControl->Position(), rig.gun->ikMove->Position());

  // A fresh mount (a new game) starts every number and count again.
  rig.gun->InitInfo(rig.entry, false);
  EXPECT_EQ(rig.gun->currentInfo.damage, 10);
  EXPECT_FLOAT_EQ(rig.gun->currentInfo.shootDuration, 0.5f);
  EXPECT_EQ(rig.gun->MultiShootCount(), 1);
  EXPECT_EQ(rig.gun->DoubleShootCount(), 1);
  EXPECT_EQ(rig.gun->DiagonalBulletCount(), 1);
  EXPECT_FLOAT_EQ(rig.gun->AngleOffset(), 0.0f);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 0.0f);
}

TEST(GunFire, ImpactsShowTheMountedGunsEffect) {
  GunRig rig;
  rig.Mount();
  rig.gun->ShowImpactFx({2.0f, 3.0f, 0.0f});
  // Stops the test before the at() below would throw on a missing pool.
  ASSERT_EQ(rig.impacts->poolingDicts.count(1), 1u);
  ExpectNear(rig.impacts->poolingDicts.at(1)->pools[0]->GetTransform().Position(), {2.0f, 3.0f, 0.0f});
}

TEST(GunFire, SteadyFiringAndAimingAllocateNothingOnceThePoolsAreWarm) {
  GunRig rig;
  // A shot's last volley leaves 0.15 s after its start, later than the next shot begins, so
  // volleys of neighbouring shots overlap. Each shot is 3 * 2 * 3 = 18 bullets.
  rig.entry.shootDuration = 0.12f;
  rig.entry.delayMultishot = 0.05f;
  rig.Mount();
  rig.gun->ChangeMultiShootCount(3);
  rig.gun->ChangeDouBulletCount(2);
  rig.gun->ChangeDiagonalBulletCount(3, 12.0f);
  rig.joystick->Press({400.0f, 700.0f}, {600.0f, 500.0f});
  rig.StartShoot();
  // Warm up, hiding the bullets now and then as their boundary would.
  for (int i = 0; i < 6; ++i) {
    rig.driver.StepSeconds(0.5);
    rig.ClearBullets();
  }
  // Created only after 3 s of firing, so the growth of the pools during warm-up is not counted.
  testsupport::AllocationCounter counter;
  for (int i = 0; i < 6; ++i) {
    rig.driver.StepSeconds(0.5);
    rig.ClearBullets();
  }
  EXPECT_EQ(counter.Count(), 0u);
  // Guards against a zero count from an idle gun: 6 s at 0.12 s a shot is about 50 shots, with
  // room for rounding to frames.
  EXPECT_GT(rig.Shots(), 40);
}

}  // namespace
