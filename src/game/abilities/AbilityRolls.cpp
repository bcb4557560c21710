#include "game/abilities/AbilityRolls.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/abilities/AbilityRegistry.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/services/RemoteConfig.h"
#include "game/train/TrainController.h"
#include "game/util/ListExtension.h"
#include "game/util/ZelvoUtility.h"

namespace game {

namespace {

template <typename List>
bool Contains(const List& list, AbilityType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

void RemoveType(std::vector<Ability>& list, AbilityType type) {
  std::erase_if(list, [type](const Ability& a) { return a.abilityType == type; });
}

void RemoveTypes(std::vector<Ability>& list, const std::vector<AbilityType>& types) {
  std::erase_if(list, [&types](const Ability& a) { return Contains(types, a.abilityType); });
}

void RemoveFirst(std::vector<int>& list, int value) {
  if (const auto it = std::find(list.begin(), list.end(), value); it != list.end()) {
    list.erase(it);
  }
}

// Filter step 4: a taken ability that is still a candidate keeps its
// conflicts out, and leaves itself once at its maximum level.
void RemoveByTaken(std::vector<Ability>& candidates, const std::vector<std::pair<AbilityType, int>>& taken) {
  for (const auto& [type, level] : taken) {
    const AbilityType wanted = type;  // a structured binding cannot be captured before clang 16
    const auto it = std::find_if(candidates.begin(), candidates.end(),
                                 [wanted](const Ability& a) { return a.abilityType == wanted; });
    if (it == candidates.end()) {
      continue;
    }
    const Ability holder = *it;
    RemoveTypes(candidates, holder.conflictAbilities);
    if (holder.IsMaxSelect(level)) {
      RemoveType(candidates, type);
    }
  }
}

}  // namespace

AbilityRolls::AbilityRolls(const AbilityRegistry& registry) : registry_(&registry) {}

void AbilityRolls::Reserve() {
  abilitiesInRoll.reserve(kReelCount);
  oldAbilitiesInRoll.reserve(kReelCount);
}

void AbilityRolls::Reset() {
  isChooseBulletInLevel2 = false;
  isChooseBulletInLevel3 = false;
  isChooseBulletAfterLevel3 = false;
  isExistHealthGen = false;
  abilitiesInRoll.clear();
  oldAbilitiesInRoll.clear();
}

// ---------------------------------------------------------------- candidates

int AbilityRolls::RollLevel() {
  const GameManager* gm = GameManager::InstanceIfAny();
  return gm != nullptr ? gm->CurrentTrainLevelInRoll() : 1;
}

bool AbilityRolls::IsBulletFilteredForLevel(AbilityGenType gen) const {
  if (gen != AbilityGenType::Bullets) {
    return false;
  }
  const LevelManager* level = LevelManager::InstanceIfAny();
  const int currentLevel = level != nullptr ? level->CurrentLevel() : 1;
  return currentLevel < RemoteConfig::Instance().LevelStartHasBouncingPiercingshot();
}

std::vector<Ability> AbilityRolls::AbilitiesCanRandom(AbilityGenType gen) const {
  std::vector<Ability> candidates = registry_->GroupAbilities(gen);
  if (IsBulletFilteredForLevel(gen)) {
    RemoveType(candidates, AbilityType::Piercingshot);
    RemoveType(candidates, AbilityType::BouncingBullet);
  }
  for (const Ability& offered : abilitiesInRoll) {
    RemoveType(candidates, offered.abilityType);
  }
  RemoveByTaken(candidates, registry_->abilitiesChoosed);
  for (const Ability& offered : abilitiesInRoll) {
    RemoveTypes(candidates, offered.conflictAbilities);
  }
  if (gen != AbilityGenType::Boosts && gen != AbilityGenType::Healths) {
    for (const Ability& old : oldAbilitiesInRoll) {
      RemoveType(candidates, old.abilityType);
    }
  }
  return candidates;
}

int AbilityRolls::CountOfferableWithoutOldRoll() const {
  int total = 0;
  for (int g = 0; g < registry_->GroupCount(); ++g) {
    const auto gen = static_cast<AbilityGenType>(g);
    std::vector<Ability> candidates = registry_->GroupAbilities(gen);
    if (IsBulletFilteredForLevel(gen)) {
      RemoveType(candidates, AbilityType::Piercingshot);
      RemoveType(candidates, AbilityType::BouncingBullet);
    }
    RemoveByTaken(candidates, registry_->abilitiesChoosed);
    for (const Ability& old : oldAbilitiesInRoll) {
      RemoveType(candidates, old.abilityType);
    }
    total += static_cast<int>(candidates.size());
  }
  return total;
}

// ---------------------------------------------------------------- single picks

AbilityGenType AbilityRolls::GenRandom(engine::Random& random) const {
  if (RollLevel() < kExplosiveFromRollLevel) {
    return static_cast<AbilityGenType>(random.Range(0, 3));
  }
  int gen = random.Range(0, kAbilityGenCount);
  while (gen == static_cast<int>(AbilityGenType::Elementals)) {
    gen = random.Range(0, kAbilityGenCount);
  }
  return static_cast<AbilityGenType>(gen);
}

void AbilityRolls::AppendRandomOf(const std::vector<Ability>& candidates, engine::Random& random) {
  abilitiesInRoll.push_back(ListExtension::GetRandom(candidates, random));
}

void AbilityRolls::RandomHealthToAbilityRoll() {
  isExistHealthGen = true;
  const TrainController* train = TrainController::InstanceIfAny();
  const float percentHp = train != nullptr ? train->PercentHp() : 1.0f;
  const AbilityType type = percentHp < kHealBelowPercentHp ? AbilityType::Heal : AbilityType::HpBoost;
  // The loader guarantees both; a hand-made catalogue without them gets a shorter offer.
  if (const Ability* health = registry_->GetAbilityBy(AbilityGenType::Healths, type)) {
    abilitiesInRoll.push_back(*health);
  }
}

void AbilityRolls::CheckToRandomHealToAbilityRoll(engine::Random& random) {
  if (isExistHealthGen) {
    RandomAbility(AbilityGenType::Boosts, random);
  } else {
    RandomHealthToAbilityRoll();
  }
}

void AbilityRolls::RandomHealthOrBoost(engine::Random& random) {
  if (ZelvoUtility::RandomDir() < 0) {
    RandomHealthToAbilityRoll();
  } else {
    RandomAbility(AbilityGenType::Boosts, random);
  }
}

void AbilityRolls::RandomAbility(AbilityGenType gen, engine::Random& random) {
  while (gen == AbilityGenType::Healths && isExistHealthGen) {
    gen = GenRandom(random);
  }
  if (gen == AbilityGenType::Healths) {
    RandomHealthToAbilityRoll();
    return;
  }
  if (registry_->GroupAbilities(gen).empty()) {
    gen = GenRandom(random);
  }
  std::vector<Ability> candidates = AbilitiesCanRandom(gen);
  if (gen == AbilityGenType::Bullets && candidates.empty()) {
    if (ZelvoUtility::RandomDir() > 0) {
      candidates = AbilitiesCanRandom(AbilityGenType::Boosts);
      if (!candidates.empty()) {
        AppendRandomOf(candidates, random);
      } else {
        RandomHealthToAbilityRoll();
      }
    } else {
      CheckToRandomHealToAbilityRoll(random);
    }
    return;
  }
  if (candidates.empty()) {
    candidates = AbilitiesCanRandom(AbilityGenType::Boosts);
    if (candidates.empty()) {
      RandomHealthToAbilityRoll();
      return;
    }
  }
  AppendRandomOf(candidates, random);
}

// ---------------------------------------------------------------- the two rule sets

void AbilityRolls::Build(bool isNewRules, engine::Random& random) {
  if (isNewRules) {
    BuildNew(random);
  } else {
    BuildOld(random);
  }
}

void AbilityRolls::BuildNew(engine::Random& random) {
  isExistHealthGen = false;
  oldAbilitiesInRoll = abilitiesInRoll;
  if (CountOfferableWithoutOldRoll() < kReelCount) {
    // Too little is left to avoid the previous offer: it may come again.
    oldAbilitiesInRoll.clear();
  }
  abilitiesInRoll.clear();

  using G = AbilityGenType;
  const auto setC1 = [this, &random] {
    RandomAbility(GenRandom(random), random);
    RandomAbility(GenRandom(random), random);
    RandomAbility(GenRandom(random), random);
  };
  const auto setC2 = [this, &random] {
    RandomAbility(GenRandom(random), random);
    RandomAbility(G::Bullets, random);
    RandomAbility(GenRandom(random), random);
  };
  switch (const int level = RollLevel(); level) {
    case 1:
      RandomAbility(G::Bullets, random);
      RandomAbility(G::Bullets, random);
      RandomAbility(G::Bullets, random);
      break;
    case 2:
      RandomAbility(G::Bullets, random);
      RandomHealthToAbilityRoll();
      RandomAbility(G::Boosts, random);
      break;
    case 3:
      if (isChooseBulletInLevel2) {
        RandomAbility(G::Boosts, random);
        RandomAbility(G::Bullets, random);
        RandomAbility(G::Boosts, random);
      } else {
        RandomAbility(G::Bullets, random);
        RandomHealthOrBoost(random);
        RandomAbility(G::Bullets, random);
      }
      break;
    case 4:
      isChooseBulletInLevel3 ? setC1() : setC2();
      break;
    default:
      isChooseBulletAfterLevel3 ? setC1() : setC2();
      break;
  }
}

void AbilityRolls::BuildOld(engine::Random& random) {
  abilitiesInRoll.clear();
  genPossibles = registry_->defaultGens;

  const GameManager* gm = GameManager::InstanceIfAny();
  const int trainLevel = gm != nullptr ? gm->CurrentTrainLevel() : 1;
  const int first = trainLevel < 2 ? static_cast<int>(AbilityGenType::Boosts)
                                   : random.Range(static_cast<int>(AbilityGenType::Boosts),
                                                  static_cast<int>(AbilityGenType::Healths) + 1);
  if (const std::vector<Ability>& whole = registry_->GroupAbilities(first); !whole.empty()) {
    AppendRandomOf(whole, random);
  }
  RemoveFirst(genPossibles, first);
  if (trainLevel <= 4) {
    RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Explosive));
  }
  if (trainLevel <= 1) {
    RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Healths));
    RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Healths));
  }
  for (int draw = 0; draw < 2 && !genPossibles.empty(); ++draw) {
    int gen = ListExtension::GetRandom(genPossibles, random);
    std::vector<Ability> candidates = AbilitiesCanRandom(static_cast<AbilityGenType>(gen));
    while (candidates.empty()) {
      RemoveFirst(genPossibles, gen);
      if (genPossibles.empty()) {
        break;
      }
      gen = ListExtension::GetRandom(genPossibles, random);
      candidates = AbilitiesCanRandom(static_cast<AbilityGenType>(gen));
    }
    if (candidates.empty()) {
      break;
    }
    AppendRandomOf(candidates, random);
    RemoveFirst(genPossibles, gen);
  }
}

// ---------------------------------------------------------------- flags of the newer rules

void AbilityRolls::UpdateBulletFlags(AbilityGenType gen) {
  const int level = RollLevel();
  const bool isBullet = gen == AbilityGenType::Bullets;
  isChooseBulletInLevel2 = isBullet && level == 2 && !isChooseBulletInLevel2;
  isChooseBulletInLevel3 = isBullet && level == 3 && !isChooseBulletInLevel3;
  isChooseBulletAfterLevel3 = level > 3 && isBullet;
}

void AbilityRolls::UpdateBulletFlagsAfterClaimAll(bool isAnyBullet) {
  const int level = RollLevel();
  if (level == 2) {
    isChooseBulletInLevel2 = isAnyBullet;
  } else if (level == 3) {
    isChooseBulletInLevel3 = isAnyBullet;
  } else if (level > 3) {
    isChooseBulletAfterLevel3 = isAnyBullet;
  }
}

}  // namespace game
