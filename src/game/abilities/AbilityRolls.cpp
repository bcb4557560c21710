/*
 * Builds the three-reel offer as pointers into the registry's catalogue. Build picks a rule set,
 * and both narrow a group's list through AbilitiesCanRandom in the shared candidates_ before
 * drawing from it. The newer rules send each slot through RandomAbility, which falls back to
 * boosts and then health, and they keep the last offer aside to avoid repeating it. Their bullet
 * flags, set when a choice is taken, steer the next offer, so they have to be updated while
 * RollLevel still gives the level of the offer taken.
 */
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

// erase_if keeps the remaining entries in catalogue order, so an index drawn later means the same
// entry for the same state.
void RemoveType(std::vector<const Ability*>& list, AbilityType type) {
  std::erase_if(list, [type](const Ability* a) { return a->abilityType == type; });
}

void RemoveTypes(std::vector<const Ability*>& list, const std::vector<AbilityType>& types) {
  std::erase_if(list, [&types](const Ability* a) { return Contains(types, a->abilityType); });
}

// Takes out one copy and leaves duplicates, so a group listed twice in genPossibles is likelier to
// be drawn and survives one removal. An absent value changes nothing.
void RemoveFirst(std::vector<int>& list, int value) {
  if (const auto it = std::find(list.begin(), list.end(), value); it != list.end()) {
    list.erase(it);
  }
}

// Filter step 4: a taken ability that is still a candidate keeps its
// conflicts out, and leaves itself once at its maximum level.
void RemoveByTaken(std::vector<const Ability*>& candidates, const std::vector<std::pair<AbilityType, int>>& taken) {
  // Runs in the order first taken. An ability already struck out by an earlier one's conflicts is
  // not found, so its own conflicts are not applied.
  for (const auto& [type, level] : taken) {
    const AbilityType wanted = type;  // a structured binding cannot be captured before clang 16
    const auto it = std::find_if(candidates.begin(), candidates.end(),
                                 [wanted](const Ability* a) { return a->abilityType == wanted; });
    if (it == candidates.end()) {
      continue;
    }
    // The catalogue's entry, which the removals below do not move.
    const Ability& holder = **it;
    RemoveTypes(candidates, holder.conflictAbilities);
    // Comes after the conflict removal, so an ability at its maximum level still blocks its rivals
    // before it leaves the list.
    if (holder.IsMaxSelect(level)) {
      RemoveType(candidates, type);
    }
  }
}

}  // namespace

AbilityRolls::AbilityRolls(const AbilityRegistry& registry) : registry_(&registry) {}

// Needs the registry's new catalogue in place, since the sizes are read from it. candidates_ holds
// one group at a time, so the largest group is room enough: groups of 5, 3 and 2 entries reserve
// 5.
void AbilityRolls::Reserve() {
  abilitiesInRoll.clear();
  oldAbilitiesInRoll.clear();
  candidates_.clear();
  abilitiesInRoll.reserve(kReelCount);
  oldAbilitiesInRoll.reserve(kReelCount);
  std::size_t largestGroup = 0;
  for (int g = 0; g < registry_->GroupCount(); ++g) {
    largestGroup = std::max(largestGroup, registry_->GroupAbilities(g).size());
  }
  candidates_.reserve(largestGroup);
  genPossibles.reserve(registry_->defaultGens.size());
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
  // Without a game manager the roll counts as level 1.
  const GameManager* gm = GameManager::InstanceIfAny();
  return gm != nullptr ? gm->CurrentTrainLevelInRoll() : 1;
}

bool AbilityRolls::IsBulletFilteredForLevel(AbilityGenType gen) const {
  if (gen != AbilityGenType::Bullets) {
    return false;
  }
  const LevelManager* level = LevelManager::InstanceIfAny();
  const int currentLevel = level != nullptr ? level->CurrentLevel() : 1;
  // The threshold level itself is unfiltered: with a threshold of 5, level 4 loses both bullet
  // kinds and level 5 keeps them.
  return currentLevel < RemoteConfig::Instance().LevelStartHasBouncingPiercingshot();
}

void AbilityRolls::GroupCandidates(AbilityGenType gen, std::vector<const Ability*>& out) const {
  out.clear();
  for (const Ability& ability : registry_->GroupAbilities(gen)) {
    out.push_back(&ability);
  }
  if (IsBulletFilteredForLevel(gen)) {
    RemoveType(out, AbilityType::Piercingshot);
    RemoveType(out, AbilityType::BouncingBullet);
  }
}

// Starts from the full group and only removes, so an empty result is normal and callers have to
// handle it.
void AbilityRolls::AbilitiesCanRandom(AbilityGenType gen, std::vector<const Ability*>& out) const {
  GroupCandidates(gen, out);
  for (const Ability* offered : abilitiesInRoll) {
    RemoveType(out, offered->abilityType);
  }
  RemoveByTaken(out, registry_->abilitiesChoosed);
  // A taken ability that is already in this offer was removed above, so RemoveByTaken cannot find
  // it; this loop is what keeps its conflicts out.
  for (const Ability* offered : abilitiesInRoll) {
    RemoveTypes(out, offered->conflictAbilities);
  }
  // Boosts and healths may repeat from the previous offer, which keeps the fallback groups from
  // running dry.
  if (gen != AbilityGenType::Boosts && gen != AbilityGenType::Healths) {
    for (const Ability* old : oldAbilitiesInRoll) {
      RemoveType(out, old->abilityType);
    }
  }
}

// Overwrites candidates_, so it has to run before any pick is under way. The current offer is not
// considered, only what is taken and what the old offer held.
int AbilityRolls::CountOfferableWithoutOldRoll() {
  int total = 0;
  for (int g = 0; g < registry_->GroupCount(); ++g) {
    GroupCandidates(static_cast<AbilityGenType>(g), candidates_);
    RemoveByTaken(candidates_, registry_->abilitiesChoosed);
    for (const Ability* old : oldAbilitiesInRoll) {
      RemoveType(candidates_, old->abilityType);
    }
    total += static_cast<int>(candidates_.size());
  }
  return total;
}

// ---------------------------------------------------------------- single picks

AbilityGenType AbilityRolls::GenRandom(engine::Random& random) const {
  // Below roll level 5 the draw uses a narrower range of group numbers. From there on it spans the
  // groups, and Elementals is drawn again until another comes up.
  if (RollLevel() < kExplosiveFromRollLevel) {
    return static_cast<AbilityGenType>(random.Range(0, 3));
  }
  int gen = random.Range(0, kAbilityGenCount);
  while (gen == static_cast<int>(AbilityGenType::Elementals)) {
    gen = random.Range(0, kAbilityGenCount);
  }
  return static_cast<AbilityGenType>(gen);
}

void AbilityRolls::AppendRandomOf(const std::vector<const Ability*>& candidates, engine::Random& random) {
  abilitiesInRoll.push_back(ListExtension::GetRandom(candidates, random));
}

// Stores the address of the drawn element, so the group must be the catalogue's own list and not a
// temporary copy. It must also hold an entry, which the caller checks.
void AbilityRolls::AppendRandomOf(const std::vector<Ability>& group, engine::Random& random) {
  abilitiesInRoll.push_back(&ListExtension::GetRandom(group, random));
}

// Looks the entry up directly, past the filters of AbilitiesCanRandom, so it still works as the
// last resort when those leave nothing. A share of 0.59 gives Heal, 0.6 gives HpBoost, and no
// train counts as full health.
void AbilityRolls::RandomHealthToAbilityRoll() {
  isExistHealthGen = true;
  const TrainController* train = TrainController::InstanceIfAny();
  const float percentHp = train != nullptr ? train->PercentHp() : 1.0f;
  const AbilityType type = percentHp < kHealBelowPercentHp ? AbilityType::Heal : AbilityType::HpBoost;
  // The loader guarantees both; a hand-made catalogue without them gets a shorter offer.
  if (const Ability* health = registry_->GetAbilityBy(AbilityGenType::Healths, type)) {
    abilitiesInRoll.push_back(health);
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
  // One health pick per offer is enough for a drawn group: once the flag is set, Healths is
  // swapped for another group.
  while (gen == AbilityGenType::Healths && isExistHealthGen) {
    gen = GenRandom(random);
  }
  if (gen == AbilityGenType::Healths) {
    RandomHealthToAbilityRoll();
    return;
  }
  // Redraws once; if the new group is empty too, the fallbacks below fill the slot.
  if (registry_->GroupAbilities(gen).empty()) {
    gen = GenRandom(random);
  }
  AbilitiesCanRandom(gen, candidates_);
  // An exhausted bullet slot is split by a coin toss between boosts first and health first,
  // whereas other groups go to boosts first.
  if (gen == AbilityGenType::Bullets && candidates_.empty()) {
    if (ZelvoUtility::RandomDir() > 0) {
      AbilitiesCanRandom(AbilityGenType::Boosts, candidates_);
      if (!candidates_.empty()) {
        AppendRandomOf(candidates_, random);
      } else {
        RandomHealthToAbilityRoll();
      }
    } else {
      CheckToRandomHealToAbilityRoll(random);
    }
    return;
  }
  if (candidates_.empty()) {
    AbilitiesCanRandom(AbilityGenType::Boosts, candidates_);
    if (candidates_.empty()) {
      RandomHealthToAbilityRoll();
      return;
    }
  }
  AppendRandomOf(candidates_, random);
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
  // The previous offer has to be copied before the count reads it and before abilitiesInRoll is
  // cleared. With only 2 abilities left outside it, 2 < 3 lifts the exclusion.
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
  // Differs from setC1 in the middle slot, which asks for a bullet; it is used when the flag says
  // none was taken.
  const auto setC2 = [this, &random] {
    RandomAbility(GenRandom(random), random);
    RandomAbility(G::Bullets, random);
    RandomAbility(GenRandom(random), random);
  };
  // Each row makes three picks, and their order matters, because every pick is filtered against
  // the ones before it.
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

// Goes by CurrentTrainLevel, not by the roll level the newer rules use. The first reel draws from
// its whole group, and only the other two pass through AbilitiesCanRandom.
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
    // Each call removes a single copy, so two calls clear a group that defaultGens lists twice.
    RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Healths));
    RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Healths));
  }
  for (int draw = 0; draw < 2 && !genPossibles.empty(); ++draw) {
    int gen = ListExtension::GetRandom(genPossibles, random);
    AbilitiesCanRandom(static_cast<AbilityGenType>(gen), candidates_);
    // A group with nothing to offer loses a copy and another is drawn. Every turn shortens
    // genPossibles, so the loop ends, and the offer may stay below three.
    while (candidates_.empty()) {
      RemoveFirst(genPossibles, gen);
      if (genPossibles.empty()) {
        break;
      }
      gen = ListExtension::GetRandom(genPossibles, random);
      AbilitiesCanRandom(static_cast<AbilityGenType>(gen), candidates_);
    }
    if (candidates_.empty()) {
      break;
    }
    AppendRandomOf(candidates_, random);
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

// Unlike UpdateBulletFlags, writes only the current level's flag and leaves the others; at level 1
// nothing changes.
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
