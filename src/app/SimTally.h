// What the simulator counts while one level plays, from what the game
// announces and shows (never from its own guesses):
//   kills        EnemyDeath events heard;
//   turns, waves, checkpoints
//                the positions reached: a turn is reached when its enemies
//                start to come (StartShoot), counted once however many times
//                the fight resumes in it (a boss arriving, a revival); a new
//                wave or checkpoint number among those turns counts one more.
// Listens on the scene's event bus from Begin to End (or its destruction).
#pragma once

#include "game/core/GameEventBus.h"

namespace engine {
class Scene;
}

namespace game {
class LevelManager;
}

namespace app {

class SimTally {
 public:
  SimTally() = default;
  ~SimTally();
  SimTally(const SimTally&) = delete;
  SimTally& operator=(const SimTally&) = delete;

  // Starts counting for `level` (of the current scene).
  void Begin(game::LevelManager& level);
  // Stops listening; the counts stay readable.
  void End();

  int Kills() const { return kills_; }
  int Turns() const { return turns_; }
  int Waves() const { return waves_; }
  int Checkpoints() const { return checkpoints_; }

 private:
  void OnTurnFight();

  game::LevelManager* level_ = nullptr;
  const engine::Scene* scene_ = nullptr;
  game::EventListenerHandle deathListener_;
  game::EventListenerHandle shootListener_;
  int kills_ = 0;
  int turns_ = 0;
  int waves_ = 0;
  int checkpoints_ = 0;
  // The last position counted (checkpoint, wave, turn); -1 before the first.
  int lastCheckpoint_ = -1;
  int lastWave_ = -1;
  int lastTurn_ = -1;
};

}  // namespace app
