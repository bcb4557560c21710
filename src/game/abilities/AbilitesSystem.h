// The ability manager (CONTRACT DRAFT: the abilities builder replaces this
// comment): the catalogue and the registry of abilities taken in this level,
// the rolls that build each three-reel offer, the choice and its 0.4 s
// continuation, and the effect dispatcher (immediate, on hit, on death).
#pragma once

#include <array>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "game/abilities/Ability.h"
#include "game/abilities/AbilityData.h"
#include "game/core/Singleton.h"

namespace game {

class AbilityController;
class BaseBullet;

class AbilitesSystem : public Singleton<AbilitesSystem> {
 public:
  static constexpr int kReelCount = 3;

  // ---- catalogue and registry
  // The catalogue (set before the scene's creation hooks run; OnCreate gathers abilitiesPossible).
  AbilityData abilityData;
  AbilityBorderData abilityBorder;
  std::vector<Ability> abilitiesPossible;
  // Taken abilities and their levels, in the order first taken.
  std::vector<std::pair<AbilityType, int>> abilitiesChoosed;

  void SetCatalogue(const AbilityCatalogue& catalogue);
  void ChooseAbility(AbilityType abilityType);
  // The taken abilities in catalogue order (the pause screen's list).
  std::vector<Ability> GetListAbilityChoosed() const;
  AbilityGenType AbilityGenTypeBy(AbilityType abilityType) const;
  const Ability* GetAbilityBy(AbilityGenType gen, AbilityType abilityType) const;
  // The level of a taken ability, 0 when not taken.
  int AbilityLevel(AbilityType abilityType) const;
  void ResetAbilityChoosed();

  // ---- rolls
  std::array<AbilityController*, kReelCount> scrollers{};
  std::vector<int> defaultGens;
  std::vector<Ability> abilitiesInRoll;
  std::vector<Ability> oldAbilitiesInRoll;
  std::vector<int> genPossibles;
  float delayContinue = 0.4f;

  void SetupDataScrollers(bool isStartLevel);
  void ChooseAbilityEndWave(AbilityGenType gen, AbilityType type, const engine::Vector3& scrollPos);
  void ClaimAllAbility();
  void EnableButtonScroll();

  // ---- effects
  void NewAbilityExecute(AbilityType type, int level);
  // A train-gun bullet damaged an enemy: with no on-hit ability taken it
  // hides, else each taken on-hit ability runs on it in the order taken.
  void ExecuteBulletHitEnemy(BaseBullet& bullet);
  // An ordinary enemy died there: each taken on-death ability shows its effect.
  void ExecuteEnemyWhenDeath(const engine::Vector3& enemyPos);

  // TRANSITIONAL (the abilities builder removes it): the old on-hit list some combat tests fill.
  using OnHitAbility = std::variant<BouncingBullet, Piercingshot>;
  std::vector<OnHitAbility> onHitAbilities;

 protected:
  void OnCreate() override;

 private:
  void Continuation();

  bool isStartLevel = false;
};

}  // namespace game
