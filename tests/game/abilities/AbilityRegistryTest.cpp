// The registry of the ability manager: what is gathered at creation, the
// levels of taken abilities and their orders, the lookups, and the reset
// between levels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "AbilityRig.h"

namespace {

using game::Ability;
using game::AbilityGenType;
using game::AbilityType;
using testsupport::AbilityRig;
using testsupport::ShippedAbilities;

// Reduces entries to their types, in the order given, so that a failed comparison of two lists
// shows both content and order.
std::vector<AbilityType> Types(const std::vector<Ability>& list) {
  std::vector<AbilityType> types;
  for (const Ability& a : list) {
    types.push_back(a.abilityType);
  }
  return types;
}

TEST(AbilityRegistry, IsMaxSelectHoldsFromTheMaximumOnAndNeverWithoutOne) {
  struct Case {
    int maxSelect;
    int level;
    bool isMax;
  };
  // A maxSelect of 0 means no limit, so even level 50 is not the maximum. With a limit of 2, level
  // 1 is below it, level 2 reaches it and level 3 still counts as being at it.
  for (const Case c : {Case{0, 1, false}, Case{0, 50, false}, Case{2, 1, false}, Case{2, 2, true}, Case{2, 3, true}}) {
    Ability a;
    a.maxSelect = c.maxSelect;
    EXPECT_EQ(a.IsMaxSelect(c.level), c.isMax) << "max " << c.maxSelect << ", level " << c.level;
  }
}

TEST(AbilityRegistry, CreationGathersEveryGroupInCatalogueOrder) {
  engine::Scene scene;
  game::AbilitesSystem* abilities = nullptr;
  {
    // Creation hooks wait until this scope closes. That leaves room to set the catalogue first,
    // and it is why the registry is still empty inside the scope and filled right after it.
    engine::Scene::BuildScope build(scene);
    abilities = &scene.CreateObject("AbilitesSystem").AddComponent<game::AbilitesSystem>();
    abilities->SetCatalogue(ShippedAbilities());
    EXPECT_TRUE(abilities->registry.abilitiesPossible.empty()) << "gathered at creation, not before";
  }
  std::vector<AbilityType> expected;
  for (const auto& gen : ShippedAbilities().abilityData.abilityGens) {
    for (const auto& a : gen.abilities) {
      expected.push_back(a.abilityType);
    }
  }
  EXPECT_EQ(Types(abilities->registry.abilitiesPossible), expected);
  // The two ends are named outright, because the loop above would agree with a catalogue whose
  // groups had been reordered.
  EXPECT_EQ(expected.front(), AbilityType::Multishot);
  EXPECT_EQ(expected.back(), AbilityType::DeathBomb);
}

TEST(AbilityRegistry, TakesRaiseTheLevelAndKeepTheFirstTakenOrder) {
  AbilityRig rig;
  game::AbilitesSystem& abilities = rig.Abilities();
  abilities.ChooseAbility(AbilityType::Heal);
  abilities.ChooseAbility(AbilityType::Multishot);
  abilities.ChooseAbility(AbilityType::Heal);
  abilities.ChooseAbility(AbilityType::Heal);
  using Taken = std::pair<AbilityType, int>;
  // A repeated take raises the level of the existing pair and adds no new one. Heal was taken
  // first and three times in all, so it stays ahead of Multishot.
  EXPECT_EQ(abilities.registry.abilitiesChoosed, (std::vector<Taken>{{AbilityType::Heal, 3}, {AbilityType::Multishot, 1}}));
  EXPECT_EQ(abilities.AbilityLevel(AbilityType::Heal), 3);
  // An ability that was not taken has no pair in the registry, and its level reads as 0.
  EXPECT_EQ(abilities.AbilityLevel(AbilityType::DouBullet), 0);
  // The pause screen's list follows the catalogue, not the takes.
  EXPECT_EQ(Types(abilities.GetListAbilityChoosed()), (std::vector<AbilityType>{AbilityType::Multishot, AbilityType::Heal}));
}

TEST(AbilityRegistry, LookupsFindTheGroupAndTheEntry) {
  AbilityRig rig;
  const game::AbilitesSystem& abilities = rig.Abilities();
  struct Case {
    AbilityType type;
    AbilityGenType gen;
  };
  for (const Case c : {Case{AbilityType::Piercingshot, AbilityGenType::Bullets},
                       Case{AbilityType::CriticalMaster, AbilityGenType::Boosts},
                       Case{AbilityType::HpBoost, AbilityGenType::Healths},
                       Case{AbilityType::DeathBomb, AbilityGenType::Explosive}}) {
    EXPECT_EQ(abilities.AbilityGenTypeBy(c.type), c.gen);
    const Ability* entry = abilities.GetAbilityBy(c.gen, c.type);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->abilityType, c.type);
    // The lookup stays within the group it is given: a type that exists in another group yields
    // null, so callers need the matching group from AbilityGenTypeBy.
    EXPECT_EQ(abilities.GetAbilityBy(AbilityGenType::Elementals, c.type), nullptr) << "not in that group";
  }
}

TEST(AbilityRegistry, ANewGameForgetsTakesFlagsAndThePreviousOffer) {
  AbilityRig rig;
  rig.SetLevelNumber(5);
  rig.Abilities().ChooseAbility(AbilityType::DiagonalBullet);  // at its maximum
  rig.SetRollLevel(2);
  rig.Roll();
  // This choice at roll level 2 sets the flag that a bullet was taken. If the flag outlived
  // StartGame, the roll at level 3 below would offer one bullet and two boosts, where a fresh game
  // offers two bullets.
  rig.Abilities().ChooseAbilityEndWave(AbilityGenType::Bullets, AbilityType::Multishot, {});  // bullet at 2
  rig.Gm().StartGame();
  EXPECT_TRUE(rig.Abilities().registry.abilitiesChoosed.empty());
  EXPECT_TRUE(rig.Abilities().rolls.abilitiesInRoll.empty());
  EXPECT_TRUE(rig.Abilities().rolls.oldAbilitiesInRoll.empty());
  // A fresh roll level 3 is the one of "no bullet taken at 2": two bullets.
  rig.SetLevelNumber(5);
  rig.SetRollLevel(3);
  rig.Roll();
  EXPECT_EQ(rig.CountOf(AbilityGenType::Bullets), 2);
}

}  // namespace
