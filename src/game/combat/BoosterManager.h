// The boosters' manager: the one place the level flow, the train and the
// scenery tell about turns, waves, the train's hit points and the ground's
// movement, for the medkit and TNT crates.
//
// The crates are switched off in this game: the calls that would decide to
// show a crate or send a heal (CheckToShowTnt, CheckToShowMedkit,
// SpawnMedkit, SpawnMedkitImmediate, SpawnHealMedkit) answer and do nothing,
// so no crate ever rolls and none heals the train. The manager still keeps
// its counters at their fixed points (a new wave or checkpoint, a heal), and
// SpawnTnt, which nothing in the game calls, still builds the TNT crate from
// the "TntBooster" asset with its whole behaviour (BaseBooster).
#pragma once

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/combat/BoosterSceneValues.h"
#include "game/core/Singleton.h"

namespace engine {
class SceneObject;
}

namespace game {

class MedkitBooster;
class TntBooster;

class BoosterManager : public Singleton<BoosterManager> {
 public:
  // The asset the TNT crate is built from.
  static constexpr const char* kTntAsset = "TntBooster";
  // Where a freshly built crate waits before its set-up places it.
  static constexpr float kParkedXY = 20.0f;

  engine::SceneObject* healMedkit = nullptr;
  MedkitBooster* medkitBooster = nullptr;
  TntBooster* tntBooster = nullptr;
  BoosterSceneValues values;
  int currentTntSpawned = 0;
  int currentMedkitSpawned = 0;

  // The decisions to show a crate or a heal: switched off.
  void CheckToShowTnt(bool /*isStartTurn*/) {}
  void CheckToShowMedkit() {}
  void SpawnMedkit() {}
  void SpawnMedkitImmediate(float /*percentHp*/) {}
  void SpawnHealMedkit(const engine::Vector2& /*spawnPos*/) {}

  // A new wave or checkpoint.
  void ResetCountSpawned();
  // The train's hit points were restored.
  void ResetMedkitAfterChangeHp() { isFirstSpawnMedkit = false; }
  // The scenery stopped / started scrolling: the crates' rolls pause / resume.
  void StopMoveAll();
  void ContinueMoveAll();
  // A new level: every crate and the heal medkit are hidden.
  void ResetNewLevel();
  // With the train at least at maxHpToShowMedkit: the first-medkit flag
  // clears and a running medkit check stops.
  void StopDelayToShowMedkit();
  // Shows the TNT crate, building it on first use.
  void SpawnTnt();

  bool IsFirstSpawnMedkit() const { return isFirstSpawnMedkit; }

 private:
  bool isFirstSpawnMedkit = false;
  engine::RoutineHandle delayCheckToShowMedkit{};
  bool isTntLoading_ = false;
};

}  // namespace game
