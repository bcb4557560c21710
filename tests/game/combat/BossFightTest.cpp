// Each boss class of the shipped table fighting the real train: its walk in,
// the attack it picks by the train's hit points, the hits it takes, its death
// with the egg and the seeds, and what the level flow hears of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Renderer2D.h"
#include "game/combat/BaseGun.h"
#include "game/combat/CrewBossTarget.h"
#include "game/combat/Driver.h"
#include "game/combat/SmallVorrlokBoss.h"
#include "game/combat/StrikeLeapBoss.h"
#include "game/combat/VorrlokBoss.h"
#include "game/ui/HealBar.h"
#include "game/util/BuildHidden.h"
#include "support/AllocationCounter.h"
#include "support/BossRig.h"

namespace {

using testsupport::BossRig;

// Shipped boss numbers (bosses.json).
constexpr int kBlueSpider = 1;  // SmallVorrlokBoss
// These numbers are the keys by which the rig and the shipped boss table find a boss, so they must
// change together with the table.
constexpr int kRedSpider = 4;   // VorrlokBoss
constexpr int kPlinket = 5;     // PlinketBoss
constexpr int kGorvak = 6;      // GorvakBoss

const std::string kA1 = "Attack1";
const std::string kA2 = "Attack2";

// The train is held at `share` while the boss decides: its hits would move it to another band.
std::vector<std::string> AttacksAt(BossRig& rig, float share, int count) {
  // One entry for each attack started, in order; last holds what the previous poll saw, so that an
  // attack running over many frames is entered once.
  std::vector<std::string> seen;
  std::string last;
  rig.driver.StepUntil(
      [&] {
        rig.SetTrainShare(share);
        const std::string now = BossRig::AttackPlaying(*rig.boss, 0);
        // An attack counts when the track changes to it. The same attack twice running is told
        // apart by the pause between: polls of Attack2, nothing, Attack2 give two entries, since
        // the empty name is stored in last too.
        if (!now.empty() && now != last) {
          seen.push_back(now);
        }
        last = now;
        return static_cast<int>(seen.size()) >= count;
      },
      90.0);
  // If the limit of 90 runs out first, the list comes back shorter than count, and the caller's
  // comparison fails and prints what was seen.
  return seen;
}

// The length of attacks also sets how long the test watches: four names make AttacksAt wait for
// four attacks.
struct BandCase {
  int boss;
  float share;
  std::vector<std::string> attacks;
};

class BossAttackChoice : public testing::TestWithParam<BandCase> {};

TEST_P(BossAttackChoice, FollowsTheTrainsHitPoints) {
  const BandCase& c = GetParam();
  BossRig rig(c.boss);
  ASSERT_NE(rig.boss, nullptr);
  EXPECT_EQ(AttacksAt(rig, c.share, static_cast<int>(c.attacks.size())), c.attacks)
      << "boss " << c.boss << " at " << c.share;
}

// 0.8 and 0.79 pin the edge of the upper band: exactly 80 % still belongs to it. The red spider is
// asked only at 0.7 and above, because with the train low enough it leaves after a while, which
// has tests of its own.
INSTANTIATE_TEST_SUITE_P(
    Bands, BossAttackChoice,
    testing::Values(
        // At 80 % or more: attack 1 first, then only attack 2.
        BandCase{kGorvak, 1.0f, {kA1, kA2, kA2, kA2}}, BandCase{kGorvak, 0.8f, {kA1, kA2, kA2}},
        // Below 80 %: 1, 2, 1, ... in the middle band and below it.
        BandCase{kGorvak, 0.79f, {kA1, kA2, kA1, kA2}}, BandCase{kGorvak, 0.5f, {kA1, kA2, kA1}},
        BandCase{kGorvak, 0.3f, {kA1, kA2, kA1}}, BandCase{kBlueSpider, 1.0f, {kA1, kA2, kA2}},
        BandCase{kBlueSpider, 0.6f, {kA1, kA2, kA1}}, BandCase{kBlueSpider, 0.2f, {kA1, kA2, kA1}},
        BandCase{kRedSpider, 0.95f, {kA1, kA2, kA2}}, BandCase{kRedSpider, 0.7f, {kA1, kA2, kA1}}));

TEST(BossFight, EntersAtItsSpawnPointAndWalksToItsStart) {
  BossRig rig(kGorvak);
  auto& boss = static_cast<game::StrikeLeapBoss&>(*rig.boss);
  EXPECT_GT(boss.GetTransform().Position().x, 9.2f) << "it comes in from off screen";
  // (11.5 - 6.8) / 2.2 s of walking, then it waits before its first attack.
  rig.driver.StepSeconds(2.6);
  // The walk takes about 2.14 s, so at 2.6 s the boss is standing. Where it stops may differ from
  // startX by up to kJitter, and the small extra allows for float rounding.
  EXPECT_NEAR(boss.GetTransform().Position().x, boss.startX, game::BaseBoss::kJitter + 1e-3f);
  EXPECT_EQ(boss.healBar->maxHp, boss.totalHp);
  EXPECT_TRUE(boss.healBar->Object().ActiveSelf());
}

TEST(BossFight, RatesScaleAsWrittenAndHitsLandOnTheTrain) {
  // Gorvak: 20 damage, 1400 hit points; 1.15 and 1.05 are the written rates.
  BossRig rig(kGorvak, 1.15, 1.05);
  // The rig takes the damage rate first and the hit point rate second: 20 x 1.15 = 23 and 1400 x
  // 1.05 = 1470. Both products are whole, so a result cut off just below them would show as one
  // too few.
  EXPECT_EQ(rig.boss->currentDamage, 23);
  EXPECT_EQ(rig.boss->totalHp, 1470);
  const int before = rig.Train().CurrentHp();
  // This returns once the first attack is playing, before its strike lands; the hit points were
  // read earlier, so the difference below is that one strike.
  rig.WatchAttacks(*rig.boss, 1, 0);
  rig.driver.StepSeconds(1.2);  // the strike's "Attack" event
  EXPECT_EQ(rig.Train().CurrentHp(), before - 23);
  EXPECT_TRUE(rig.Train().bossBreakFx->Object().ActiveSelf()) << "the heavy-hit reaction";
}

class BossDeath : public testing::TestWithParam<int> {};

TEST_P(BossDeath, TakesTheKillingHitOnceDropsEggAndSeedsAndReportsAfterItIsGone) {
  BossRig rig(GetParam());
  game::BaseBoss& boss = *rig.boss;
  game::LevelManager& level = rig.Level();
  rig.driver.StepSeconds(3.0);
  const int hp = boss.currentHp;
  boss.TakeDamage(100, false);
  EXPECT_EQ(boss.currentHp, hp - 100);
  EXPECT_FALSE(boss.IsDeath());

  // After the first hit hp - 100 are left, so hp * 2 overshoots for any boss, whatever its table
  // entry says.
  boss.TakeDamage(hp * 2, true);  // more than it has left
  EXPECT_TRUE(boss.IsDeath());
  // Death is told to the level in two stages: currentBoss is cleared within the killing hit, while
  // isHasBossInTurn stays set until the body is gone. Code that ends a turn must go by the second.
  EXPECT_EQ(level.currentBoss, nullptr) << "crew and auto-aim stop aiming at a dying boss";
  EXPECT_TRUE(level.isHasBossInTurn) << "the turn waits until it is gone";
  EXPECT_FALSE(boss.Object().GetComponent<engine::Collider2D>()->IsEnabled());
  EXPECT_TRUE(rig.EggDropped());
  EXPECT_EQ(rig.ActiveSeeds(), boss.expSeedCount);
  boss.TakeDamage(50, false);
  EXPECT_EQ(rig.ActiveSeeds(), boss.expSeedCount) << "a later hit pays nothing more";

  // From here on the boss may be destroyed, so the reference to it must not be used again; the
  // remaining checks read only the level and the scene.
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !level.isHasBossInTurn; }, 30.0));
  EXPECT_EQ(level.bossKillCount, 1);
  EXPECT_EQ(level.bossLeftCount, 0);
  EXPECT_EQ(rig.scene.FindObjectOfType<game::BaseBoss>(true), nullptr) << "the boss destroyed itself";
}

// Plinket is left out because its own death pays nothing and brings out two minions instead.
INSTANTIATE_TEST_SUITE_P(Classes, BossDeath, testing::Values(kGorvak, kRedSpider, kBlueSpider));

TEST(BossFight, TheBaseDeathSlidesOffTheLeftEdge) {
  BossRig rig(kGorvak);
  game::BaseBoss& boss = *rig.boss;
  rig.driver.StepSeconds(3.0);
  // Damage equal to the hit points left is enough to kill; it need not exceed them.
  boss.TakeDamage(boss.currentHp, false);
  EXPECT_EQ(BossRig::AttackPlaying(boss, 0), "");
  EXPECT_EQ(boss.skeleton->CurrentAnimationName(0), "Death");
  // The boss is read again after this wait, so -14 has to lie before the point where it destroys
  // itself.
  rig.driver.StepUntil([&] { return boss.GetTransform().Position().x < -14.0f; }, 30.0);
  EXPECT_LT(boss.GetTransform().Position().x, -14.0f);
}

TEST(BossFight, TheSmallVorrlokVanishesInItsSmoke) {
  BossRig rig(kBlueSpider);
  auto& boss = static_cast<game::SmallVorrlokBoss&>(*rig.boss);
  rig.driver.StepSeconds(3.0);
  const float x = boss.GetTransform().Position().x;
  boss.TakeDamage(boss.currentHp, false);
  EXPECT_FALSE(boss.mesh->Object().ActiveSelf()) << "no body, no death animation";
  EXPECT_NE(boss.skeleton->CurrentAnimationName(0), "Death");
  EXPECT_NEAR(boss.GetTransform().Position().x, x, 1e-4f) << "the body does not slide";
  EXPECT_TRUE(rig.EggDropped());
  // Even without a slide the turn ends only after some time, and the boss counts as a normal kill.
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !rig.Level().isHasBossInTurn; }, 10.0));
  EXPECT_EQ(rig.Level().bossKillCount, 1);
}

TEST(BossFight, AVorrlokArrivingBelowItsThresholdMakesFiveAttacksAndRunsOff) {
  BossRig rig(kRedSpider);
  auto& boss = static_cast<game::VorrlokBoss&>(*rig.boss);
  // Set once, before the boss has walked in, so that it finds the train already below the
  // threshold. That is the case with five attacks; a train that falls below later is tested next.
  rig.SetTrainShare(0.55f);
  // Its last attacks land; the train stays below the threshold whatever they do.
  EXPECT_EQ(rig.WatchAttacks(boss, 5, 0, 90.0), (std::vector<std::string>{kA1, kA2, kA1, kA2, kA1}));
  ASSERT_TRUE(rig.driver.StepUntil([&] { return boss.IsLeaving(); }, 30.0));
  // A negative x scale mirrors the boss, so that it faces the way it runs.
  EXPECT_LT(boss.GetTransform().LocalScale().x, 0.0f) << "it turns round";
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !rig.Level().isHasBossInTurn; }, 30.0)) << "the leave ends the turn";
  // Leaving and dying both end the turn but go to separate counters, and only a death drops the
  // egg and the seeds.
  EXPECT_EQ(rig.Level().bossLeftCount, 1);
  EXPECT_EQ(rig.Level().bossKillCount, 0);
  EXPECT_FALSE(rig.EggDropped()) << "a boss that leaves gives nothing";
  EXPECT_EQ(rig.ActiveSeeds(), 0);
}

TEST(BossFight, AVorrlokThatSeesTheTrainFallBelowItsThresholdLeavesAtItsNextDecision) {
  BossRig rig(kRedSpider);
  auto& boss = static_cast<game::VorrlokBoss&>(*rig.boss);
  // 0.65 is still above the threshold, so the boss opens as usual; the drop to 0.58 then happens
  // in the middle of its fight.
  EXPECT_EQ(AttacksAt(rig, 0.65f, 1), std::vector<std::string>{kA1});
  rig.SetTrainShare(0.58f);
  std::vector<std::string> more;
  ASSERT_TRUE(rig.driver.StepUntil(
      [&] {
        // Set again at each poll, so that the strike still under way cannot push the train further
        // down and change the case.
        rig.SetTrainShare(0.58f);
        return boss.IsLeaving();
      },
      30.0));
  EXPECT_TRUE(boss.IsLeaving());
  EXPECT_EQ(BossRig::AttackPlaying(boss, 0), "");
}

TEST(BossFight, AVorrlokLeavingWhileTheTrainIsDownStillEndsTheTurn) {
  BossRig rig(kRedSpider);
  auto& boss = static_cast<game::VorrlokBoss&>(*rig.boss);
  rig.SetTrainShare(0.3f);
  ASSERT_TRUE(rig.driver.StepUntil([&] { return boss.IsLeaving(); }, 90.0));
  // The order matters: the boss must already be leaving when the train reaches zero, so that the
  // leave has to finish by itself.
  rig.Train().SetCurrentHp(0);  // the train breaks in the lose window
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !rig.Level().isHasBossInTurn; }, 30.0))
      << "a revival would otherwise find the turn waiting for a boss that is gone";
  EXPECT_EQ(rig.Level().bossLeftCount, 1);
}

TEST(BossFight, TheTrainLostForGoodFreezesTheBossInItsIdlePose) {
  BossRig rig(kGorvak);
  // The loss comes while an attack is playing but before its strike. The unchanged hit points at
  // the end therefore also show that the running attack was cut short.
  rig.WatchAttacks(*rig.boss, 1, 0);
  rig.Level().TrainLose();
  const float x = rig.boss->GetTransform().Position().x;
  const int hp = rig.Train().CurrentHp();
  rig.driver.StepSeconds(15.0);
  EXPECT_EQ(rig.boss->skeleton->CurrentAnimationName(0), "Idle");
  EXPECT_FLOAT_EQ(rig.boss->GetTransform().Position().x, x) << "no walk, no attack starts";
  EXPECT_EQ(rig.Train().CurrentHp(), hp);
}

TEST(BossFight, ARevivalRestartsTheCycleFromTheStartButNeverRaisesADyingBoss) {
  BossRig rig(kGorvak);
  auto& boss = static_cast<game::StrikeLeapBoss&>(*rig.boss);
  // Two attacks move waveAttack on and set isFirstAttacked, so the checks after the revival can
  // tell which of the two was reset.
  rig.WatchAttacks(boss, 2, 0);
  rig.Level().TrainLose();
  boss.ContinueAttack();
  // A boss of this class starts its cycle over at step 0 after a revival, unlike Plinket's
  // minions, which go on from the step they had reached.
  EXPECT_EQ(boss.waveAttack, 0);
  EXPECT_TRUE(boss.isFirstAttacked) << "the first attack is not made twice";
  EXPECT_FALSE(rig.WatchAttacks(boss, 1, 0).empty()) << "it fights again";

  boss.TakeDamage(boss.currentHp, false);
  const float x = boss.GetTransform().Position().x;
  // Both calls would give a living boss a new state and pose. A dying one has to ignore them, or
  // the slide would stop and the turn would never end.
  boss.ContinueAttack();  // a revival accepted during the death slide
  boss.SetIdleTrainLose();
  rig.driver.StepSeconds(0.5);
  EXPECT_LT(boss.GetTransform().Position().x, x) << "the slide goes on";
  EXPECT_EQ(boss.skeleton->CurrentAnimationName(0), "Death");
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !rig.Level().isHasBossInTurn; }, 30.0));
  EXPECT_EQ(rig.Level().bossKillCount, 1);
}

// ---------------------------------------------------------------- Plinket

game::PlinketBoss& Plinket(BossRig& rig) { return static_cast<game::PlinketBoss&>(*rig.boss); }

// Plinket with 1000 hit points and 50 damage (16 x 3.125), killed at once; returns when its minions are out.
bool SplitPlinket(BossRig& rig) {
  game::PlinketBoss& plinket = Plinket(rig);
  rig.driver.StepSeconds(2.0);
  plinket.TakeDamage(plinket.currentHp, false);
  // The split is complete when Plinket's own object is switched off. It is hidden, not destroyed,
  // so callers may go on using it and its miniBosses. False means the minions did not come out in
  // time.
  return rig.driver.StepUntil([&] { return !plinket.Object().ActiveSelf(); }, 20.0);
}

TEST(PlinketFight, AttacksByTheTrainsHitPointsOnItsSecondTrack) {
  BossRig rig(kPlinket);
  std::vector<std::string> seen;
  std::string last;
  rig.driver.StepUntil(
      [&] {
        rig.SetTrainShare(0.9f);
        // Plinket plays its attacks on track 1, so AttacksAt, which reads track 0, would see none
        // of them.
        const std::string now = BossRig::AttackPlaying(*rig.boss, 1);
        if (!now.empty() && now != last) {
          seen.push_back(now);
        }
        last = now;
        return seen.size() >= 4;
      },
      90.0);
  // Even at 90 % Plinket goes on alternating after its first attack, while the other bosses stay
  // with attack 2 in that band.
  EXPECT_EQ(seen, (std::vector<std::string>{kA1, kA1, kA2, kA1})) << "the first, then 1, 2, 1";
}

TEST(PlinketFight, EachStrikeLandsWhereItsAttackSays) {
  BossRig rig(kPlinket);
  game::PlinketBoss& plinket = Plinket(rig);
  game::TrainController& train = rig.Train();
  int checked1 = 0;
  int checked2 = 0;
  int hp = train.CurrentHp();
  rig.driver.StepUntil(
      [&] {
        // A drop in the train's hit points marks the frame of a strike, and the attack still
        // playing then tells which point to expect.
        if (train.CurrentHp() < hp) {
          const std::string attack = BossRig::AttackPlaying(plinket, 1);
          const engine::Transform* expected = attack == kA1 ? plinket.attackPos : plinket.headAttackPos;
          // The hit pushes the train (and the effect on it) along x only.
          EXPECT_NEAR(train.bossHitFx->GetTransform().Position().y, expected->Position().y, 1e-3f) << attack;
          (attack == kA1 ? checked1 : checked2) += 1;
          // Lowering the mark to the new value makes each strike count once and lets the next one
          // be noticed.
          hp = train.CurrentHp();
        }
        return checked1 > 0 && checked2 > 0;
      },
      90.0);
  EXPECT_GT(checked1, 0);
  EXPECT_GT(checked2, 0) << "attack 2 lands at the head point, not at the attack point";
}

TEST(PlinketFight, SplitsIntoTwoMinionsWithHalfItsHitPointsAndMostOfItsDamage) {
  BossRig rig(kPlinket, 3.125, 1.0);
  game::PlinketBoss& plinket = Plinket(rig);
  ASSERT_EQ(plinket.totalHp, 1000);
  ASSERT_EQ(plinket.currentDamage, 50);
  ASSERT_TRUE(SplitPlinket(rig));
  EXPECT_FALSE(rig.EggDropped()) << "Plinket itself drops nothing";
  EXPECT_EQ(rig.ActiveSeeds(), 0);
  EXPECT_EQ(rig.Level().currentBoss, &plinket) << "the flow keeps Plinket while its minions fight";
  ASSERT_EQ(plinket.miniBosses.size(), 2u);
  for (const game::PlinketMiniBoss* mini : plinket.miniBosses) {
    EXPECT_TRUE(mini->Object().ActiveSelf());
    // Each minion gets half of the 1000 hit points, 500, and 80 % of the 50 damage, 40.
    EXPECT_EQ(mini->currentHp, 500);
    EXPECT_EQ(mini->currentDamage, 40);
  }
  // The rewards are shared out, the egg to the first minion and the seeds to the second, so that
  // the pair together pays what one boss would.
  EXPECT_TRUE(plinket.miniBosses[0]->isHasEggReward);
  EXPECT_FALSE(plinket.miniBosses[0]->isHasExpReward);
  EXPECT_FALSE(plinket.miniBosses[1]->isHasEggReward);
  EXPECT_TRUE(plinket.miniBosses[1]->isHasExpReward);
  // The second minion starts its attacks later by twoAttackMiniDuration, which keeps the two from
  // starting together.
  EXPECT_FLOAT_EQ(plinket.miniBosses[1]->delayTimeStartAttack,
                  plinket.miniBosses[0]->delayTimeStartAttack + plinket.twoAttackMiniDuration);
  EXPECT_EQ(rig.Level().FindBossMini(), plinket.miniBosses[0]) << "the crew aim at the first living minion";
}

class PlinketMinionDeaths : public testing::TestWithParam<bool> {};

TEST_P(PlinketMinionDeaths, TheTurnEndsWithTheSecondDeathInEitherOrder) {
  const bool isEggFirst = GetParam();
  BossRig rig(kPlinket);
  game::PlinketBoss& plinket = Plinket(rig);
  ASSERT_TRUE(SplitPlinket(rig));
  ASSERT_EQ(plinket.miniBosses.size(), 2u);
  // True kills the egg carrier first, false the one with the seeds. What drops first depends on
  // the order; the end of the turn must not.
  game::PlinketMiniBoss* first = plinket.miniBosses[isEggFirst ? 0 : 1];
  game::PlinketMiniBoss* second = plinket.miniBosses[isEggFirst ? 1 : 0];
  rig.driver.StepSeconds(1.0);

  first->TakeDamage(first->currentHp, false);
  EXPECT_EQ(rig.EggDropped(), isEggFirst);
  EXPECT_EQ(rig.ActiveSeeds() > 0, !isEggFirst);
  EXPECT_EQ(rig.Level().FindBossMini(), second);
  // The first minion's death slide ends long before the second dies.
  rig.driver.StepSeconds(12.0);
  // One minion is long gone by now, yet the turn and the kill count stand still, because only
  // Plinket reports to the level, not each minion.
  EXPECT_TRUE(rig.Level().isHasBossInTurn);
  EXPECT_EQ(rig.Level().bossKillCount, 0);

  second->TakeDamage(second->currentHp, false);
  EXPECT_TRUE(rig.EggDropped());
  EXPECT_EQ(rig.Level().FindBossMini(), nullptr);
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !rig.Level().isHasBossInTurn; }, 30.0));
  EXPECT_EQ(rig.Level().bossKillCount, 1) << "Plinket counts once, when both minions are down";
  EXPECT_EQ(rig.Level().currentBoss, nullptr);
  // One more frame lets the destroyed objects leave the scene before the search, which also looks
  // at hidden ones.
  rig.driver.Step();
  EXPECT_EQ(rig.scene.FindObjectOfType<game::BaseBoss>(true), nullptr) << "Plinket went with its minions";
}

INSTANTIATE_TEST_SUITE_P(Orders, PlinketMinionDeaths, testing::Bool());

// The minions are built with Plinket (the level's set-up), hidden; the split
// in the middle of the fight only dresses and shows them.
TEST(PlinketFight, TheSplitShowsTheMinionsBuiltWithPlinketAndBuildsNone) {
  BossRig rig(kPlinket);
  game::PlinketBoss& plinket = Plinket(rig);
  std::vector<game::PlinketMiniBoss*> built;
  rig.scene.FindObjectsOfType(built, true);
  ASSERT_EQ(built.size(), 2u);
  for (const game::PlinketMiniBoss* mini : built) {
    EXPECT_FALSE(mini->Object().ActiveInScene()) << "waiting hidden for the split";
  }
  rig.driver.StepSeconds(2.0);
  // Counting starts only after two seconds of walking in, so setting up the rig and finding the
  // minions are left out.
  testsupport::AllocationCounter counter;
  plinket.TakeDamage(plinket.currentHp, false);
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !plinket.Object().ActiveSelf(); }, 20.0));
  EXPECT_EQ(counter.Count(), 0u) << "from the killing hit to the minions out";
  // The same pointers in the same order: the split uses the objects found before the fight.
  EXPECT_EQ(plinket.miniBosses, built);
  std::vector<game::PlinketMiniBoss*> after;
  rig.scene.FindObjectsOfType(after, true);
  EXPECT_EQ(after.size(), 2u) << "no third minion";
}

TEST(PlinketFight, APlinketThatNeverSplitTakesItsHiddenMinionsAlong) {
  BossRig rig(kPlinket);
  rig.driver.StepSeconds(1.0);
  rig.scene.Destroy(rig.boss->Object());
  // Destruction takes effect with the next frame, so the search has to wait for this step.
  rig.driver.Step();
  EXPECT_EQ(rig.scene.FindObjectOfType<game::PlinketMiniBoss>(true), nullptr);
}

// The level's set-up builds its bosses hidden, and drops those it never
// brought out when the next level is set up: a Plinket dropped so, whose
// first hooks never ran, leaves no minion behind either.
TEST(PlinketFight, ABossBuiltAheadAndDroppedLeavesNoMinionBehind) {
  BossRig rig(kPlinket);
  // The rig's own Plinket is removed first. Its two hidden minions would otherwise be found as
  // well, making four where the check below expects two.
  rig.scene.Destroy(rig.boss->Object());
  rig.driver.Step();
  const game::BossTemplate* entry = testsupport::ShippedGameData().levels.bossData.Find(kPlinket);
  ASSERT_NE(entry, nullptr);
  engine::SceneObject* ahead = game::BuildHidden(rig.scene, entry->prefab);
  ASSERT_NE(ahead, nullptr);
  // Building hidden does not run the first hooks, so the minions have to be asked for here; the
  // test then drops the boss without ever showing it.
  ahead->GetComponent<game::BaseBoss>()->BuildAhead();
  std::vector<game::PlinketMiniBoss*> built;
  rig.scene.FindObjectsOfType(built, true);
  EXPECT_EQ(built.size(), 2u);
  rig.scene.Destroy(*ahead);
  rig.driver.Step();
  EXPECT_EQ(rig.scene.FindObjectOfType<game::PlinketMiniBoss>(true), nullptr);
}

TEST(PlinketFight, TheCrewAimAtTheFirstLivingMinionsHead) {
  BossRig rig(kPlinket);
  game::PlinketBoss& plinket = Plinket(rig);
  EXPECT_EQ(game::CrewBossTarget::Choose(nullptr), &plinket) << "before the split, Plinket itself";
  ASSERT_TRUE(SplitPlinket(rig));
  game::PlinketMiniBoss* first = plinket.miniBosses[0];
  game::PlinketMiniBoss* second = plinket.miniBosses[1];
  EXPECT_EQ(game::CrewBossTarget::Choose(nullptr), first);
  EXPECT_EQ(game::CrewBossTarget::AimPoint(*first).y, first->headPos->Position().y);
  first->TakeDamage(first->currentHp, false);
  // The old target is passed in, as the crew do while aiming; being dead, it is given up for the
  // next living minion.
  EXPECT_EQ(game::CrewBossTarget::Choose(first), second) << "a dead target is dropped";
}

TEST(PlinketFight, TheAutoAimTurnsToTheFirstLivingMinion) {
  BossRig rig(kPlinket);
  game::PlinketBoss& plinket = Plinket(rig);
  ASSERT_TRUE(SplitPlinket(rig));
  rig.Level().SetAutoShootEnemy();
  rig.driver.StepSeconds(0.5);
  game::BaseGun& gun = *rig.Train().Gun();
  auto aimedAt = [&](const game::BaseBoss& target) {
    const engine::Vector3 head = target.headPos->Position();
    const engine::Vector3 pivot = gun.Pivot()->Position();
    // The angle from the gun's pivot to the head, in degrees, plus the gun's own offset. The head
    // is read afresh at each call because the minion moves.
    const float expected = std::atan2(head.y - pivot.y, head.x - pivot.x) * engine::kRadToDeg + gun.offsetZ;
    const float off = engine::NormalizeAngle(gun.Pivot()->LocalEulerAngles().z - expected);
    // Takes the shorter way round the circle: a pivot at 359.5 with 0.5 expected gives 359, and
    // 360 - 359 = 1 degree is within the limit.
    return std::min(off, 360.0f - off) < 2.0f;
  };
  EXPECT_TRUE(aimedAt(*plinket.miniBosses[0]));
  plinket.miniBosses[0]->TakeDamage(plinket.miniBosses[0]->currentHp, false);
  rig.driver.StepSeconds(0.5);
  EXPECT_TRUE(aimedAt(*plinket.miniBosses[1])) << "then the other one";
}

TEST(BossFight, ARocketAtABossHeadStraightAboveOrLevelGetsAFiniteSpeed) {
  const engine::Vector3 from{2.0f, 1.0f, 0.0f};
  // The three targets are the start itself, a point 2 straight above and one 4 away at the same
  // height. With no horizontal distance, or at 90 degrees, a projectile formula can divide by zero
  // and yield infinity or NaN.
  for (const engine::Vector3& to : {from, engine::Vector3{2.0f, 3.0f, 0.0f}, engine::Vector3{6.0f, 1.0f, 0.0f}}) {
    for (float angle : {15.0f, 45.0f, 80.0f, 90.0f}) {
      const engine::Vector2 v = game::Driver::LaunchVelocity(from, to, angle, -9.81f);
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << to.x << "," << to.y << " at " << angle;
    }
  }
}

TEST(PlinketFight, ARevivalDuringTheMinionPhaseResumesEachMinionsScript) {
  BossRig rig(kPlinket);
  game::PlinketBoss& plinket = Plinket(rig);
  ASSERT_TRUE(SplitPlinket(rig));
  game::PlinketMiniBoss& mini = *plinket.miniBosses[0];
  // Two attacks move the minion past its first step, so that going on from there can be told from
  // starting over.
  ASSERT_FALSE(rig.WatchAttacks(mini, 2, 1).empty());
  const int step = mini.waveAttack;
  rig.Level().TrainLose();
  rig.driver.StepSeconds(3.0);
  EXPECT_EQ(mini.waveAttack, step) << "nothing new starts while the train is lost";
  // The call goes to Plinket although it is hidden; it passes the revival on to its minions.
  plinket.ContinueAttack();
  // At least, not exactly, the old step: the minion may move on as soon as it resumes.
  EXPECT_GE(mini.waveAttack, step) << "it goes on from its step";
  EXPECT_FALSE(rig.WatchAttacks(mini, 1, 1).empty()) << "and strikes again";
}

// Once its first attacks have warmed the tween, animation and number pools
// up, a boss walking, striking and being shot allocates nothing per frame.
class BossFightAllocation : public testing::TestWithParam<int> {};

TEST_P(BossFightAllocation, FramesOfTheFightAllocateNothing) {
  // Fifty times the hit points keep the boss alive throughout: 600 frames with a hit on each 20th
  // make 30 hits of 3, 90 damage in all. A death would bring in work this test does not measure.
  BossRig rig(GetParam(), 1.0, 50.0);
  rig.WatchAttacks(*rig.boss, 3, GetParam() == kPlinket ? 1 : 0);
  testsupport::AllocationCounter counter;
  for (int frame = 0; frame < 600; ++frame) {
    // Restores the train each frame, so that it outlasts the strikes and the boss stays in one
    // attack band.
    rig.SetTrainShare(0.9f);
    if (frame % 20 == 0) {
      // The flag alternates from hit to hit, so both kinds of hit are covered by the count.
      rig.boss->TakeDamage(3, frame % 40 == 0);
    }
    rig.driver.Step();
  }
  EXPECT_EQ(counter.Count(), 0u) << "boss " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Classes, BossFightAllocation, testing::Values(kGorvak, kRedSpider, kBlueSpider, kPlinket));

}  // namespace
