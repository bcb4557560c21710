// The rules that build each three-ability offer.
//
// Each roll is built by one of two rule sets, picked by the remote switch
// LogicRollAbility at the moment of the roll. The newer rules pick by the
// roll level (the train level the roll is for) from a fixed table of group
// picks, each filtered by AbilitiesCanRandom and falling back to boosts and
// finally to a health pick, so an offer always has three entries while the
// catalogue holds Heal and HpBoost. The older rules draw groups from
// defaultGens. Every draw comes from the generator passed in, the scene's
// one generator. The bullet flags remember whether a bullet ability was
// taken at roll levels 2, 3 and later; the newer rules read them.
//
// The rolls read the registry (what is taken) and never change it. An offer
// and every list of candidates point into the registry's catalogue instead
// of copying entries (names, sprites, conflict lists), in lists reserved when
// the catalogue is set, so a roll allocates nothing; a new catalogue empties
// them. The draws are the same as over copies: same lists, same order.
#pragma once

#include <vector>

#include "game/abilities/Ability.h"

namespace engine {
class Random;
}

namespace game {

class AbilityRegistry;

class AbilityRolls {
 public:
  static constexpr int kReelCount = 3;
  // A health pick offers Heal below this share of the train's base hit points.
  static constexpr float kHealBelowPercentHp = 0.6f;
  // From this roll level on the Explosive group can be drawn.
  static constexpr int kExplosiveFromRollLevel = 5;

  explicit AbilityRolls(const AbilityRegistry& registry);

  std::vector<const Ability*> abilitiesInRoll;
  std::vector<const Ability*> oldAbilitiesInRoll;
  std::vector<int> genPossibles;

  // Room for an offer and for every list a roll builds, so a roll does not
  // grow its lists during play; forgets the offers (they point into the
  // catalogue that is being replaced).
  void Reserve();
  // Builds a new offer into abilitiesInRoll (not yet shuffled).
  void Build(bool isNewRules, engine::Random& random);
  // What group `gen` may offer next, in catalogue order, into `out` (cleared first).
  void AbilitiesCanRandom(AbilityGenType gen, std::vector<const Ability*>& out) const;
  // A single reel's choice of group `gen` was taken.
  void UpdateBulletFlags(AbilityGenType gen);
  // Claim-all took every reel; isAnyBullet: one of them was a bullet ability.
  void UpdateBulletFlagsAfterClaimAll(bool isAnyBullet);
  void Reset();

  // The roll level: the train level the roll is for.
  static int RollLevel();

 private:
  void BuildNew(engine::Random& random);
  void BuildOld(engine::Random& random);
  bool IsBulletFilteredForLevel(AbilityGenType gen) const;
  AbilityGenType GenRandom(engine::Random& random) const;
  void RandomHealthToAbilityRoll();
  void CheckToRandomHealToAbilityRoll(engine::Random& random);
  void RandomHealthOrBoost(engine::Random& random);
  void RandomAbility(AbilityGenType gen, engine::Random& random);
  void AppendRandomOf(const std::vector<const Ability*>& candidates, engine::Random& random);
  void AppendRandomOf(const std::vector<Ability>& group, engine::Random& random);
  // A group's whole list, less the bullet kinds the level does not offer yet, into `out`.
  void GroupCandidates(AbilityGenType gen, std::vector<const Ability*>& out) const;
  // Over all groups, what could still be offered if the previous offer were excluded.
  int CountOfferableWithoutOldRoll();

  const AbilityRegistry* registry_;
  std::vector<const Ability*> candidates_;  // the list a single pick draws from
  bool isChooseBulletInLevel2 = false;
  bool isChooseBulletInLevel3 = false;
  bool isChooseBulletAfterLevel3 = false;
  bool isExistHealthGen = false;
};

}  // namespace game
