// The five game events the bus carries.
#pragma once

namespace game {

enum class EventID : int {
  StartShoot = 0,     // the turn's enemies are coming (or the fight resumes)
  StopShoot = 1,      // the turn is over, the train is down, or the level was left
  EnemyDeath = 2,     // one enemy of the current turn died
  TrainStopMove = 3,  // the train came to rest before the station gate
  HasBoss = 4,        // a boss was just placed on the field
};

constexpr int kEventIdCount = 5;

}  // namespace game
