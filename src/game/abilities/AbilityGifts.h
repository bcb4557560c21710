// The gifts a player buys at a station: which ability each gift card
// offers, and the bought gifts kept until the crew's upgrade scene applies
// them all at once.
//
// A boost card offers any entry of its group, uniformly (no filtering by
// level, maximum or conflicts: a gift may repeat what is already at its
// top); the health card offers HpBoost while the train holds at least
// minHpPercentShowHpBoost of its base hit points and Heal below that.
// Applying plays each gift's choice feedback (every group at once when two
// were bought) and takes it like a roll's choice, without touching the
// roll flags.
#pragma once

#include <vector>

#include "game/abilities/Ability.h"

namespace engine {
class Random;
}

namespace game {

class AbilitesSystem;
class AbilityRegistry;

class AbilityGifts {
 public:
  explicit AbilityGifts(const AbilityRegistry& registry);

  std::vector<AbilityType> abilityGiftSelects;
  // Scene data: the health card's threshold, a share of the base hit points.
  float minHpPercentShowHpBoost = 0.7f;

  // A gift for group `gen`, the catalogue's entry; nullptr when the group has none.
  const Ability* GetRandomAbilityBy(AbilityGenType gen, engine::Random& random) const;
  void ChooseAbilityTemp(AbilityType abilityType) { abilityGiftSelects.push_back(abilityType); }
  // Takes every kept gift through the manager, in the order bought, then forgets them.
  void ApplyAll(AbilitesSystem& abilities);
  void Reserve() { abilityGiftSelects.reserve(kMaxGifts); }
  void Reset() { abilityGiftSelects.clear(); }

 private:
  // A station offers two cards; the list holds them without growing.
  static constexpr std::size_t kMaxGifts = 4;
  const AbilityRegistry* registry_;
};

}  // namespace game
