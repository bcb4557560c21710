/*
 * Turns the fight-start and enemy-death events of one level into counts. Begin drops any earlier
 * registration, zeroes the counts and registers two listeners that capture this object; End
 * removes them while their scene still stands, so the object must not move in between.
 */
#include "app/SimTally.h"

#include "engine/core/Scene.h"
#include "game/level/LevelManager.h"

namespace app {

SimTally::~SimTally() { End(); }

void SimTally::Begin(game::LevelManager& level) {
  End();
  level_ = &level;
  scene_ = engine::Scene::Current();
  kills_ = turns_ = waves_ = checkpoints_ = 0;
  lastCheckpoint_ = lastWave_ = lastTurn_ = -1;
  game::GameEventBus& bus = game::GameEventBus::Instance();
  deathListener_ = bus.RegisterListener(this, game::EventID::EnemyDeath, [this](const void*) { ++kills_; });
  shootListener_ = bus.RegisterListener(this, game::EventID::StartShoot, [this](const void*) { OnTurnFight(); });
}

void SimTally::End() {
  if (level_ == nullptr) {
    return;
  }
  // The bus belongs to the scene; once the scene is gone so are the listeners
  // (and a later scene's bus must not see these handles).
  if (scene_ != nullptr && engine::Scene::Current() == scene_ && !scene_->IsTearingDown()) {
    game::GameEventBus& bus = game::GameEventBus::Instance();
    bus.RemoveListener(this, game::EventID::EnemyDeath, deathListener_);
    bus.RemoveListener(this, game::EventID::StartShoot, shootListener_);
  }
  level_ = nullptr;
}

// Compares the level's position with the last one counted. Positions (0,0,0), (0,0,1), (0,1,0),
// (1,0,0) give 4 turns, 3 waves and 2 checkpoints: the last step keeps wave 0 but changes
// checkpoint, so it counts as a new wave too.
void SimTally::OnTurnFight() {
  const int checkpoint = level_->checkpointIndex;
  const int wave = level_->waveIndex;
  const int turn = level_->turnIndex;
  if (checkpoint == lastCheckpoint_ && wave == lastWave_ && turn == lastTurn_) {
    return;
  }
  ++turns_;
  if (checkpoint != lastCheckpoint_ || wave != lastWave_) {
    ++waves_;
  }
  if (checkpoint != lastCheckpoint_) {
    ++checkpoints_;
  }
  lastCheckpoint_ = checkpoint;
  lastWave_ = wave;
  lastTurn_ = turn;
}

}  // namespace app
