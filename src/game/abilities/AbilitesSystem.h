// The ability manager, the one instance the rest of the game calls: it owns
// the registry of taken abilities (AbilityRegistry), the offer rules
// (AbilityRolls) and the station gifts (AbilityGifts), runs the effects of a
// take (AbilityEffects, AbilityCombatEffects), and is the glue to the
// selection popup: it loads and spins the reels, takes a choice with its
// feedback and runs the 0.4 s continuation that opens the next roll or
// starts the level.
//
// Every way of taking an ability ends in ChooseAbility: the registry raises
// the level, then the immediate effect runs.
//
// Showing an offer loads each reel with the whole catalogue, its offered
// ability swapped to the end where the spin stops. The reels' lists point
// into the catalogue; they are built when the catalogue is gathered (and
// again if it changed size) and only have that one swap undone and redone,
// so an offer allocates nothing once the game runs. A reel may be missing (a
// scene without the popup); it is skipped, and the offer is still built.
//
// Everything the manager reaches (train, gun, level flow, pools, sounds) may
// be missing in a small scene; each step skips what is not there.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/abilities/Ability.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityGifts.h"
#include "game/abilities/AbilityRegistry.h"
#include "game/abilities/AbilityRolls.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class AbilityController;
class BaseBullet;
class BaseGun;

class AbilitesSystem : public Singleton<AbilitesSystem> {
 public:
  static constexpr int kReelCount = AbilityRolls::kReelCount;

  AbilityRegistry registry;
  AbilityRolls rolls{registry};
  AbilityGifts gifts{registry};

  // ---- catalogue and registry
  // Takes the catalogue. Set it before the scene's creation hooks run; set
  // on a manager already created, it gathers abilitiesPossible again and
  // forgets the offer (offers, reels and gift cards point into the
  // catalogue: a reel or card still showing the old one must be loaded again).
  void SetCatalogue(const AbilityCatalogue& catalogue);
  // Level + 1 (1 on the first take), then the ability's immediate effect.
  void ChooseAbility(AbilityType abilityType);
  std::vector<Ability> GetListAbilityChoosed() const { return registry.GetListAbilityChoosed(); }
  AbilityGenType AbilityGenTypeBy(AbilityType abilityType) const { return registry.AbilityGenTypeBy(abilityType); }
  const Ability* GetAbilityBy(AbilityGenType gen, AbilityType abilityType) const {
    return registry.GetAbilityBy(gen, abilityType);
  }
  int AbilityLevel(AbilityType abilityType) const { return registry.AbilityLevel(abilityType); }
  // Empties the registry, the roll state and the kept gifts (every game reset).
  void ResetAbilityChoosed();

  // ---- gifts bought at a station
  // The catalogue's entry a gift card of group `gen` offers; nullptr when the group has none.
  const Ability* GetRandomAbilityBy(AbilityGenType gen);
  void ChooseAbilityTemp(AbilityType abilityType) { gifts.ChooseAbilityTemp(abilityType); }
  // Applies the kept gifts (the station's upgrade scene calls it).
  void UpdateChooseAbilityGift() { gifts.ApplyAll(*this); }

  // ---- rolls and the selection popup
  std::array<AbilityController*, kReelCount> scrollers{};
  float delayContinue = 0.4f;

  // Builds and shows a new offer (the popup calls it each time it opens).
  void SetupDataScrollers(bool isStartLevel);
  // The player took the ability one reel shows; scrollPos is that reel's position.
  void ChooseAbilityEndWave(AbilityGenType gen, AbilityType type, const engine::Vector3& scrollPos);
  // Takes what every reel shows (after the claim-all video).
  void ClaimAllAbility();
  // Every reel's choose button becomes interactable (the last reel has stopped).
  void EnableButtonScroll();
  // Shuffles the offer onto the reels, loads them and starts their spins.
  void AssignDataToRoll();
  void AbilitiesCanRandom(AbilityGenType gen, std::vector<const Ability*>& out) const {
    rolls.AbilitiesCanRandom(gen, out);
  }
  // The effect and sound of a choice of group `gen` at the train (5: all groups at once).
  void ShowChoiceFeedback(int gen) const;
  bool IsStartLevel() const { return isStartLevel; }
  // A start-of-level gun card was taken; the second take ends the start selection.
  void ChangeStartSelectCount();
  int StartSelectCount() const { return startSelectCount; }

  // ---- effects
  void NewAbilityExecute(AbilityType type, int level);
  void ExecuteBulletHitEnemy(BaseBullet& bullet);
  void ExecuteEnemyWhenDeath(const engine::Vector3& enemyPos);
  static float MinShootDuration(const BaseGun& gun);

 protected:
  void OnCreate() override;

 private:
  void Gather();
  // Each reel's list back to the catalogue in order, and the reels given room for it.
  void PrepareReels();
  void ResetAllButtons() const;
  engine::Routine SpinReel(int index, engine::AudioSource* rollSound);
  void ChooseFeedbackAndLog(AbilityGenType gen, AbilityType type, const engine::Vector3& scrollPos) const;
  void StartContinuation();
  void Continuation();

  // Each reel's list: the catalogue with one entry swapped to the end.
  std::array<std::vector<const Ability*>, kReelCount> reelEntries_{};
  std::array<std::size_t, kReelCount> reelSwapped_{};
  bool isStartLevel = false;
  bool isCreated = false;
  int startSelectCount = 0;
};

}  // namespace game
