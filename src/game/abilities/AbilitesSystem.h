// The ability manager: the catalogue and the registry of the abilities taken
// in this level, the rolls that build each three-reel offer, the choice and
// its 0.4 s continuation, and the effect dispatcher (immediate, on hit, on
// death).
//
// Registry. abilitiesPossible is every ability of every group in catalogue
// order, gathered when the manager is created (the reels hold it in this
// order); abilitiesChoosed keeps each taken ability with its level, in the
// order first taken, which is also the order the on-hit and on-death effects
// run in. Every way of taking an ability ends in ChooseAbility.
//
// Rolls. Each roll is built by one of two rule sets, picked by the remote
// switch LogicRollAbility at the moment of the roll. The newer rules pick by
// the roll level (the train level the roll is for) from a fixed table of
// group picks, each filtered by AbilitiesCanRandom and falling back to boosts
// and finally to a health pick, so an offer always has three entries while
// the catalogue holds Heal and HpBoost. The older rules draw groups from
// defaultGens. Every draw comes from the scene's one random generator.
//
// Showing an offer loads each reel with the whole catalogue, its offered
// ability swapped to the end where the spin stops. A reel may be missing (a
// scene without the popup); it is skipped, and the offer is still built.
//
// Everything the manager reaches (train, gun, level flow, pools, sounds) may
// be missing in a small scene; each step skips what is not there. The
// per-hit and per-death dispatch allocate nothing.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/abilities/Ability.h"
#include "game/abilities/AbilityData.h"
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
  static constexpr int kReelCount = 3;
  // A health pick offers Heal below this share of the train's base hit points.
  static constexpr float kHealBelowPercentHp = 0.6f;
  // From this roll level on the Explosive group can be drawn.
  static constexpr int kExplosiveFromRollLevel = 5;

  // ---- catalogue and registry
  AbilityData abilityData;
  AbilityBorderData abilityBorder;
  std::vector<Ability> abilitiesPossible;
  // Taken abilities and their levels, in the order first taken.
  std::vector<std::pair<AbilityType, int>> abilitiesChoosed;

  // Takes the catalogue. Set it before the scene's creation hooks run; set
  // on a manager already created, it gathers abilitiesPossible again.
  void SetCatalogue(const AbilityCatalogue& catalogue);
  // Level + 1 (1 on the first take), then the ability's immediate effect.
  void ChooseAbility(AbilityType abilityType);
  // The taken abilities in catalogue order (the pause screen's list).
  std::vector<Ability> GetListAbilityChoosed() const;
  // The group of the first group holding the type (Bullets when none does).
  AbilityGenType AbilityGenTypeBy(AbilityType abilityType) const;
  // The first entry of that group with that type, or nullptr.
  const Ability* GetAbilityBy(AbilityGenType gen, AbilityType abilityType) const;
  // The level of a taken ability, 0 when not taken.
  int AbilityLevel(AbilityType abilityType) const;
  // Empties the registry and the roll state (every game reset).
  void ResetAbilityChoosed();

  // ---- gifts bought at a station: kept until the crew's upgrade scene applies them
  std::vector<AbilityType> abilityGiftSelects;
  void ChooseAbilityTemp(AbilityType abilityType) { abilityGiftSelects.push_back(abilityType); }
  // Each kept gift, in the order bought: its choice feedback (all groups at
  // once when two were bought), then ChooseAbility. The roll flags stay as they are.
  void UpdateChooseAbilityGift();

  // ---- rolls
  std::array<AbilityController*, kReelCount> scrollers{};
  std::vector<int> defaultGens;
  std::vector<Ability> abilitiesInRoll;
  std::vector<Ability> oldAbilitiesInRoll;
  std::vector<int> genPossibles;
  float delayContinue = 0.4f;

  // Builds and shows a new offer (the popup calls it each time it opens).
  void SetupDataScrollers(bool isStartLevel);
  // The player took the ability one reel shows; scrollPos is that reel's position.
  void ChooseAbilityEndWave(AbilityGenType gen, AbilityType type, const engine::Vector3& scrollPos);
  // Takes what every reel shows (after the claim-all video).
  void ClaimAllAbility();
  // Every reel's choose button becomes interactable (the last reel has stopped).
  void EnableButtonScroll();
  // What group `gen` may offer next, in catalogue order.
  std::vector<Ability> AbilitiesCanRandom(AbilityGenType gen) const;
  // The effect and sound of a choice of group `gen` at the train (5: all groups at once).
  void ShowChoiceFeedback(int gen) const;
  bool IsStartLevel() const { return isStartLevel; }

  // ---- effects
  void NewAbilityExecute(AbilityType type, int level);
  // A train-gun bullet damaged an enemy: with no on-hit ability taken it
  // hides, else each taken on-hit ability runs on it in the order taken.
  void ExecuteBulletHitEnemy(BaseBullet& bullet);
  // An ordinary enemy died there: each taken on-death ability shows its effect.
  void ExecuteEnemyWhenDeath(const engine::Vector3& enemyPos);

  // The shortest period `gun` can fire at: the time of its shoot
  // animation's "Fire" event, since every shot restarts that animation and
  // a period below it would cut each shot off before its bullets leave.
  static float MinShootDuration(const BaseGun& gun);

 protected:
  void OnCreate() override;

 private:
  void GatherAbilitiesPossible();
  const std::vector<Ability>& GroupAbilities(AbilityGenType gen) const;
  const std::vector<Ability>& GroupAbilities(int gen) const;
  bool IsBulletFilteredForLevel(AbilityGenType gen) const;
  // The roll level: the train level the roll is for.
  int RollLevel() const;
  bool IsTaken(AbilityType type) const;

  // Newer rules.
  void SetupDataScrollersNew(bool isStart);
  void SetupDataScrollersOld(bool isStart);
  AbilityGenType GenRandom() const;
  void RandomHealthToAbilityRoll();
  void CheckToRandomHealToAbilityRoll();
  void RandomHealthOrBoost();
  void RandomAbility(AbilityGenType gen);
  void AppendRandomOf(const std::vector<Ability>& candidates);
  // Over all groups, what could still be offered if the previous offer were excluded.
  int CountOfferableWithoutOldRoll() const;

  void ResetAllButtons() const;
  void AssignDataToRoll();
  engine::Routine SpinReel(int index, engine::AudioSource* rollSound);
  void UpdateBulletFlags(AbilityGenType gen);
  void ChooseFeedbackAndLog(AbilityGenType gen, AbilityType type, const engine::Vector3& scrollPos) const;
  void StartContinuation();
  void Continuation();

  void ApplyShootDurationPercent(BaseGun& gun, float percent) const;

  int abilityLevel = 0;
  bool isStartLevel = false;
  bool isChooseBulletInLevel2 = false;
  bool isChooseBulletInLevel3 = false;
  bool isChooseBulletAfterLevel3 = false;
  bool isExistHealthGen = false;
  bool isCreated = false;
};

}  // namespace game
