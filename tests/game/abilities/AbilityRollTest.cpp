// Which three abilities a roll offers, through the shipped level scene: the
// start of a level, the health pick, the previous offer, maximum levels and
// conflicts, the bullet flags of one choice and of claim-all, the groups by
// roll level, and the older rule set.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/ui/AbilityController.h"
#include "game/ui/SelectAbilityPopup.h"
#include "AbilityRig.h"

namespace {

using game::AbilityGenType;
using game::AbilityType;
using testsupport::AbilityRig;
using testsupport::EntryOf;
using testsupport::Has;
using testsupport::ShippedAbilities;
using K = game::RemoteConfigKeys;

// Each seed builds its own rig, so the rolls are independent and repeatable. Tests that look for
// an ability that may or may not come need enough seeds for it to turn up at least once.
constexpr std::uint64_t kSeeds = 40;

// Drops order and repeats, so two offers can be compared by content, and a set of size 3 proves
// that three different abilities were offered.
std::set<AbilityType> AsSet(const std::vector<AbilityType>& offer) { return {offer.begin(), offer.end()}; }

TEST(AbilityRoll, TheStartOfALevelOffersTheThreePlainBulletsThroughTheRealFlow) {
  // Whole offers are kept with their order. The comparison by set below accepts any order, so this
  // collection is what shows the shuffling.
  std::set<std::vector<AbilityType>> orders;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    AbilityRig rig(ShippedAbilities(), seed);
    rig.refs.levelManager->SetupNewLevel();
    rig.refs.levelManager->StartLevel();
    ASSERT_TRUE(rig.refs.selectAbilityPopup->IsShowing());
    ASSERT_TRUE(rig.Abilities().IsStartLevel());
    const auto offer = rig.Offer();
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(AsSet(offer),
              (std::set<AbilityType>{AbilityType::Multishot, AbilityType::DouBullet, AbilityType::DiagonalBullet}))
        << "seed " << seed;
    orders.insert(offer);
  }
  EXPECT_GT(orders.size(), 1u) << "the offer is shuffled";
}

// Below the switch's level the two on-hit bullets stay out; from it on they can come.
TEST(AbilityRoll, TheOnHitBulletsJoinTheStartOfferFromTheSwitchLevelOn) {
  struct Case {
    int levelNumber;
    bool canOffer;
  };
  // With the switch set to 3, level 2 is the last one without the on-hit bullets and level 3 the
  // first one with them.
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{6, true}}) {
    bool seen = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      AbilityRig rig(ShippedAbilities(), seed);
      rig.SetRemote(K::LevelStartHasBouncingPiercingshot, 3);
      rig.SetLevelNumber(c.levelNumber);
      const auto offer = rig.Roll(true);
      ASSERT_EQ(rig.CountOf(AbilityGenType::Bullets), 3);
      // One sighting over the seeds is enough for the levels that can offer them, while for the
      // other levels a single sighting on any seed fails the case.
      seen = seen || Has(offer, AbilityType::Piercingshot) || Has(offer, AbilityType::BouncingBullet);
    }
    EXPECT_EQ(seen, c.canOffer) << "level " << c.levelNumber;
  }
}

TEST(AbilityRoll, RollLevelTwoPicksHealBelowSixtyPercentAndHpBoostFromIt) {
  struct Case {
    int percent;
    AbilityType health;
  };
  // Of 600 base hit points, 59 % is 354 and still gives Heal, while 60 % is 360 and already gives
  // HpBoost: the limit itself belongs to the upper side.
  for (const Case c : {Case{59, AbilityType::Heal}, Case{60, AbilityType::HpBoost}, Case{100, AbilityType::HpBoost}}) {
    AbilityRig rig;
    rig.SetRollLevel(2);
    rig.SetHpPercent(c.percent);
    const auto offer = rig.Roll();
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_TRUE(Has(offer, c.health)) << c.percent << " %";
    EXPECT_EQ(rig.CountOf(AbilityGenType::Healths), 1);
    EXPECT_EQ(rig.CountOf(AbilityGenType::Bullets), 1);
    EXPECT_EQ(rig.CountOf(AbilityGenType::Boosts), 1);
  }
}

TEST(AbilityRoll, AfterAnHpBoostTheTrainIsAboveItsBaseAndHpBoostComesAgain) {
  AbilityRig rig;
  rig.Abilities().ChooseAbility(AbilityType::HpBoost);
  rig.Abilities().ChooseAbility(AbilityType::HpBoost);
  // Two boosts lift the hit points past the base, so the share is above 1. The health pick must
  // treat that like any share from 60 % up and not as out of range.
  ASSERT_GT(rig.Train().PercentHp(), 1.0f);
  rig.SetRollLevel(2);
  EXPECT_TRUE(Has(rig.Roll(), AbilityType::HpBoost));
}

TEST(AbilityRoll, ABulletOfThePreviousOfferIsNotOfferedInTheNextOne) {
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    AbilityRig rig(ShippedAbilities(), seed);
    rig.SetLevelNumber(5);  // all five bullets can come
    // The start roll uses up three of the five bullets. The roll at level 2 needs one bullet,
    // which has to come from the two that remain.
    const auto first = rig.Roll(true);
    rig.SetRollLevel(2);
    const auto second = rig.Roll();
    for (const game::Ability* ability : rig.Abilities().rolls.abilitiesInRoll) {
      if (ability->abilityGenType == AbilityGenType::Bullets) {
        EXPECT_FALSE(Has(first, ability->abilityType)) << "seed " << seed;
      }
    }
    // Without this count the loop above would also pass on an offer that held no bullet at all.
    EXPECT_EQ(rig.CountOf(AbilityGenType::Bullets), 1) << "two bullets were left for the pick";
  }
}

// A catalogue with almost nothing left: three bullets, and one boost taken to its maximum.
game::AbilityCatalogue Starved(bool isBoostAtMax) {
  // The variant is built in a copy, because ShippedAbilities returns a reference to data that
  // other tests share.
  game::AbilityCatalogue c = ShippedAbilities();
  auto& bullets = c.abilityData.abilityGens[0].abilities;
  std::erase_if(bullets, [](const game::Ability& a) {
    return a.abilityType == AbilityType::BouncingBullet || a.abilityType == AbilityType::Piercingshot;
  });
  auto& boosts = c.abilityData.abilityGens[1].abilities;
  boosts.resize(1);  // AttackBoost
  // The test takes this boost once. A limit of 1 then puts it at its maximum and out of the
  // candidates, while 0 sets no limit and leaves it in.
  boosts[0].maxSelect = isBoostAtMax ? 1 : 0;
  c.abilityData.abilityGens[4].abilities.clear();
  return c;
}

TEST(AbilityRoll, ThePreviousOfferMayComeAgainWhenFewerThanThreeCouldBeOfferedWithoutIt) {
  struct Case {
    bool isBoostAtMax;
    bool bulletOffered;
  };
  // Without the previous offer: 0 bullets + 1 boost + 2 healths = 3 (kept out), or 2 (let in).
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      AbilityRig rig(Starved(c.isBoostAtMax), seed);
      rig.Abilities().ChooseAbility(AbilityType::AttackBoost);
      // The start roll offers the only three bullets left, so they all become the previous offer
      // that the next roll tries to keep out.
      ASSERT_EQ(AsSet(rig.Roll(true)),
                (std::set<AbilityType>{AbilityType::Multishot, AbilityType::DouBullet, AbilityType::DiagonalBullet}));
      rig.SetRollLevel(2);
      rig.Roll();
      // With the boost still open there are three candidates without the old bullets, so none of
      // them returns. With the boost at its maximum only the two health abilities remain, which is
      // fewer than three, so the previous offer is let in and one bullet appears.
      EXPECT_EQ(rig.CountOf(AbilityGenType::Bullets), c.bulletOffered ? 1 : 0)
          << "boost at max " << c.isBoostAtMax << ", seed " << seed;
      EXPECT_EQ(rig.Offer().size(), 3u) << "dead ends fall back to a health pick";
    }
  }
}

TEST(AbilityRoll, AnAbilityAtItsMaximumIsNotPickedButTheHealthPickIgnoresMaximums) {
  game::AbilityCatalogue c = ShippedAbilities();
  // A limit of 1 and the single take below put HpBoost at its maximum. The health pick goes by the
  // train's hit points alone, so HpBoost must still be offered at roll level 2.
  EntryOf(c, AbilityType::HpBoost).maxSelect = 1;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    AbilityRig rig(c, seed);
    rig.Abilities().ChooseAbility(AbilityType::DiagonalBullet);  // maxSelect 1
    rig.Abilities().ChooseAbility(AbilityType::HpBoost);
    EXPECT_FALSE(Has(rig.Roll(true), AbilityType::DiagonalBullet)) << "seed " << seed;
    rig.SetRollLevel(2);
    EXPECT_TRUE(Has(rig.Roll(), AbilityType::HpBoost)) << "seed " << seed;
  }
}

TEST(AbilityRoll, ConflictsBlockWhileTheHolderIsACandidateOfTheGroupOrOnTheOffer) {
  game::AbilityCatalogue c = ShippedAbilities();
  // Multishot and DouBullet exclude each other in both directions. AttackBoost names a bullet from
  // another group, which tests whether a conflict reaches across groups.
  EntryOf(c, AbilityType::Multishot).conflictAbilities = {AbilityType::DouBullet};
  EntryOf(c, AbilityType::DouBullet).conflictAbilities = {AbilityType::Multishot};
  EntryOf(c, AbilityType::AttackBoost).conflictAbilities = {AbilityType::DiagonalBullet};
  // On one offer: never Multishot with DouBullet.
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    AbilityRig rig(c, seed);
    // Level 5 opens all five bullets, so a full offer of three is still possible once one of the
    // conflicting pair has been left out.
    rig.SetLevelNumber(5);
    const auto offer = rig.Roll(true);
    EXPECT_FALSE(Has(offer, AbilityType::Multishot) && Has(offer, AbilityType::DouBullet)) << "seed " << seed;
  }
  AbilityRig rig(c);
  rig.Abilities().ChooseAbility(AbilityType::Multishot);
  rig.Abilities().ChooseAbility(AbilityType::AttackBoost);
  std::vector<const game::Ability*> bullets;
  // The candidate list is read directly, without a roll, so the result depends on the two takes
  // and the conflicts and not on chance.
  rig.Abilities().AbilitiesCanRandom(AbilityGenType::Bullets, bullets);
  const auto has = [&bullets](AbilityType t) {
    return std::any_of(bullets.begin(), bullets.end(), [t](const game::Ability* a) { return a->abilityType == t; });
  };
  // Being taken does not remove an ability from the candidates while it is below its maximum, and
  // as a candidate it goes on blocking the one it conflicts with.
  EXPECT_TRUE(has(AbilityType::Multishot));
  EXPECT_FALSE(has(AbilityType::DouBullet)) << "Multishot, taken and a candidate, keeps it out";
  EXPECT_TRUE(has(AbilityType::DiagonalBullet)) << "AttackBoost is no candidate of the bullets";
}

// The roll after one choice at roll level 2 or 3 follows the bullet flags.
TEST(AbilityRoll, TheRollAfterAChoiceFollowsWhetherABulletWasTaken) {
  struct Case {
    int choiceLevel;
    AbilityGenType chosen;
    int bulletsNext;
    int boostsNext;  // -1: a boost or a health pick, whichever the coin gives
  };
  const Case cases[] = {
      {2, AbilityGenType::Bullets, 1, 2},
      {2, AbilityGenType::Boosts, 2, -1},
      {2, AbilityGenType::Healths, 2, -1},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      AbilityRig rig(ShippedAbilities(), seed);
      rig.SetRollLevel(c.choiceLevel);
      // At roll level 2 the offer holds one bullet, one boost and one health ability, so the
      // search below finds an entry for whichever group the case chooses.
      rig.Roll();
      const auto& offer = rig.Abilities().rolls.abilitiesInRoll;
      const auto taken =
          std::find_if(offer.begin(), offer.end(), [&c](const game::Ability* a) { return a->abilityGenType == c.chosen; });
      ASSERT_NE(taken, offer.end());
      // The choice goes through ChooseAbilityEndWave and not ChooseAbility, because the flags that
      // steer the next roll depend on the roll level of the choice. The iterator points into the
      // current offer, so it is used before the next Roll replaces that list.
      rig.Abilities().ChooseAbilityEndWave((*taken)->abilityGenType, (*taken)->abilityType, {});
      rig.SetRollLevel(c.choiceLevel + 1);
      rig.Roll();
      // After a bullet the next offer holds one bullet and two boosts. After a boost or a health
      // pick it holds two bullets, and the third place goes to either of the other two groups.
      EXPECT_EQ(rig.CountOf(AbilityGenType::Bullets), c.bulletsNext) << "seed " << seed;
      if (c.boostsNext >= 0) {
        EXPECT_EQ(rig.CountOf(AbilityGenType::Boosts), c.boostsNext) << "seed " << seed;
      } else {
        EXPECT_EQ(rig.CountOf(AbilityGenType::Boosts) + rig.CountOf(AbilityGenType::Healths), 1) << "seed " << seed;
      }
    }
  }
}

// Claim-all sets the flag of its roll level from whether any bullet was among the three.
TEST(AbilityRoll, ClaimAllAtRollLevelTwoWithABulletTurnsTheNextRollToBoosts) {
  for (const bool withBullet : {true, false}) {
    AbilityRig rig;
    std::array<game::AbilityController*, 3> reels{};
    for (auto& reel : reels) {
      reel = &rig.scene.CreateObject("Reel").AddComponent<game::AbilityController>();
    }
    // ClaimAllAbility takes what the reels show, so three bare reels are put in place of the
    // scene's own and filled by hand from the offer.
    rig.Abilities().scrollers = reels;
    rig.SetRollLevel(2);
    rig.Roll();
    const game::AbilitesSystem& abilities = rig.Abilities();
    for (std::size_t i = 0; i < reels.size(); ++i) {
      reels[i]->currentAbility = *abilities.rolls.abilitiesInRoll[i];
      if (!withBullet && reels[i]->currentAbility.abilityGenType == AbilityGenType::Bullets) {
        // Swapping the bullet for AttackBoost gives a claim without bullets while still taking
        // three abilities.
        reels[i]->currentAbility = *abilities.GetAbilityBy(AbilityGenType::Boosts, AbilityType::AttackBoost);
      }
    }
    rig.Abilities().ClaimAllAbility();
    // Levels are summed rather than pairs counted: if the offer already held AttackBoost, the
    // swapped reel raises the same pair to level 2, and the registry has two pairs for three
    // takes.
    int levels = 0;
    for (const auto& [type, level] : rig.Abilities().registry.abilitiesChoosed) {
      levels += level;
    }
    EXPECT_EQ(levels, 3) << "all three taken";
    rig.SetRollLevel(3);
    rig.Roll();
    EXPECT_EQ(rig.CountOf(AbilityGenType::Bullets), withBullet ? 1 : 2) << "with a bullet " << withBullet;
  }
}

TEST(AbilityRoll, TheExplosiveGroupComesFromRollLevelFiveAndElementalsNever) {
  // An ability parked in Elementals shows whether that group is ever drawn.
  game::AbilityCatalogue c = ShippedAbilities();
  auto& boosts = c.abilityData.abilityGens[1].abilities;
  // The entry is copied to Elementals before it is removed from the boosts, so CriticalMaster
  // exists in that group alone. Seeing it in an offer can then only mean that Elementals was
  // drawn.
  c.abilityData.abilityGens[3].abilities.push_back(boosts.back());  // CriticalMaster
  c.abilityData.abilityGens[3].abilities.back().abilityGenType = AbilityGenType::Elementals;
  boosts.pop_back();
  struct Case {
    int rollLevel;
    bool deathBomb;
  };
  // Roll level 4 is the last without the explosive group and 5 the first with it; 7 shows that it
  // stays available afterwards.
  for (const Case k : {Case{4, false}, Case{5, true}, Case{7, true}}) {
    bool seenBomb = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      AbilityRig rig(c, seed);
      rig.SetLevelNumber(5);
      rig.SetRollLevel(k.rollLevel);
      const auto offer = rig.Roll();
      ASSERT_EQ(offer.size(), 3u);
      seenBomb = seenBomb || Has(offer, AbilityType::DeathBomb);
      EXPECT_FALSE(Has(offer, AbilityType::CriticalMaster)) << "roll level " << k.rollLevel << ", seed " << seed;
    }
    EXPECT_EQ(seenBomb, k.deathBomb) << "roll level " << k.rollLevel;
  }
}

TEST(AbilityRoll, TheSwitchPicksTheOlderRulesAtEveryRoll) {
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    AbilityRig rig(ShippedAbilities(), seed);
    rig.SetRemote(K::LogicRollAbility017, 0);
    // Train level 1: a boost first, and neither health nor explosive abilities.
    rig.Roll(true);
    ASSERT_EQ(rig.Offer().size(), 3u);
    // These counts tell the two rule sets apart, since the newer rules fill a start roll with
    // three bullets and would leave no place for a boost.
    EXPECT_GE(rig.CountOf(AbilityGenType::Boosts), 1);
    EXPECT_EQ(rig.CountOf(AbilityGenType::Healths), 0);
    EXPECT_EQ(rig.CountOf(AbilityGenType::Explosive), 0);
    EXPECT_EQ(AsSet(rig.Offer()).size(), 3u) << "three different abilities";
    // Switched back (and the previous offer forgotten), the next roll is the newer rules' again.
    rig.Abilities().ResetAbilityChoosed();
    rig.SetRemote(K::LogicRollAbility017, 1);
    rig.Roll(true);
    // Three bullets can only come from the newer rules here, because the older ones give at least
    // one place to a boost at this level.
    EXPECT_EQ(rig.CountOf(AbilityGenType::Bullets), 3) << "seed " << seed;
  }
}

TEST(AbilityRoll, TheOlderRulesOfferExplosivesOnlyPastTrainLevelFour) {
  struct Case {
    int trainLevel;
    bool deathBomb;
  };
  // Train levels 4 and 5 lie on either side of the limit. DeathBomb must be missing from every
  // seed at 4 and turn up on at least one at 5.
  for (const Case c : {Case{4, false}, Case{5, true}}) {
    bool seen = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      AbilityRig rig(ShippedAbilities(), seed);
      rig.SetRemote(K::LogicRollAbility017, 0);
      rig.SetRollLevel(c.trainLevel);
      const auto offer = rig.Roll();
      // A full offer is required at both levels, so a missing DeathBomb cannot be the result of a
      // roll that came up short.
      ASSERT_EQ(offer.size(), 3u);
      seen = seen || Has(offer, AbilityType::DeathBomb);
    }
    EXPECT_EQ(seen, c.deathBomb) << "train level " << c.trainLevel;
  }
}

}  // namespace
