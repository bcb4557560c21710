// The train: for now the travel pause of its animation, the standing pose
// before a gate, and the train's movement and gun as the level flow reaches
// them. Hit points and damage arrive with the train's state.
#pragma once

#include "game/core/Singleton.h"

namespace game {

class BaseGun;
class TrainMovement;

class TrainController : public Singleton<TrainController> {
 public:
  // The travel pause: the train's animation stands still / runs.
  void PauseMove() { animationTimeScale = 0.0f; }
  void ContinueMove() { animationTimeScale = 1.0f; }
  // Stopped before a gate: idle pose, exhaust stops drifting.
  void SetIdleAnimStopBeforeGate();

  TrainMovement& Movement();
  // The gun on the roof, when one is mounted.
  BaseGun* Gun() const { return gun; }
  void SetGun(BaseGun* mounted) { gun = mounted; }

  float animationTimeScale = 1.0f;
  bool isStandingBeforeGate = false;

 private:
  TrainMovement* movement = nullptr;
  BaseGun* gun = nullptr;
};

}  // namespace game
