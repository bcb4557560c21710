// The ability system: the registry of taken abilities, the rolls and the
// effects arrive with the ability features. It already owns the continuation
// after a choice, which the level flow depends on: 0.4 s after a choice, a
// wave-end roll asks the game manager for the next one (or the next wave);
// the start-of-level roll closes the popup and starts the first checkpoint,
// at once when the level was started from the previous level's end popup,
// otherwise once the station crew have left the train.
#pragma once

#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "game/abilities/BouncingBullet.h"
#include "game/abilities/Piercingshot.h"
#include "game/core/Singleton.h"

namespace game {

class BaseBullet;

class AbilitesSystem : public Singleton<AbilitesSystem> {
 public:
  // The player took an ability of the roll shown (start-of-level or wave-end).
  void ChooseAbilityDone(bool isStartSelect);
  // Forget the abilities chosen in the last level.
  void ResetAbilities() {
    chosenCount = 0;
    onHitAbilities.clear();
  }
  // An enemy died at `position`: the abilities that act on deaths fire there.
  void ExecuteEnemyWhenDeath(const engine::Vector3& position) {
    (void)position;
    ++enemyDeathsSeen;
  }

  // A train-gun bullet hit an enemy or a boss: with no on-hit ability chosen
  // the bullet hides; otherwise each chosen on-hit ability runs on it, in the
  // order chosen, and the bullet flies on unless one of them hides it.
  void ExecuteBulletHitEnemy(BaseBullet& bullet);

  // The on-hit abilities chosen so far, in choice order, with their parameters.
  using OnHitAbility = std::variant<BouncingBullet, Piercingshot>;
  std::vector<OnHitAbility> onHitAbilities;

  float delayContinue = 0.4f;
  int chosenCount = 0;
  int enemyDeathsSeen = 0;

 private:
  void Continuation(bool isStartSelect);
};

}  // namespace game
