// The ability system: the registry of taken abilities, the rolls and the
// effects arrive with the ability features. It already owns the continuation
// after a choice, which the level flow depends on: 0.4 s after a choice, a
// wave-end roll asks the game manager for the next one (or the next wave);
// the start-of-level roll closes the popup and starts the first checkpoint,
// at once when the level was started from the previous level's end popup,
// otherwise once the station crew have left the train.
#pragma once

#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace game {

class AbilitesSystem : public Singleton<AbilitesSystem> {
 public:
  // The player took an ability of the roll shown (start-of-level or wave-end).
  void ChooseAbilityDone(bool isStartSelect);
  // Forget the abilities chosen in the last level.
  void ResetAbilities() { chosenCount = 0; }
  // An enemy died at `position`: the abilities that act on deaths fire there.
  void ExecuteEnemyWhenDeath(const engine::Vector3& position) {
    (void)position;
    ++enemyDeathsSeen;
  }

  float delayContinue = 0.4f;
  int chosenCount = 0;
  int enemyDeathsSeen = 0;

 private:
  void Continuation(bool isStartSelect);
};

}  // namespace game
