// The gunner: met beside the track with an egg, he runs after the train when
// it sets off, jumps aboard ("ReceiveGunnerYellow" = 1, LEVEL_START_AI_) and
// rides the rest of that level scared with the egg; from the next level on he
// fights from the roof with a rifle, aiming at any living enemy, else at the
// boss's head.
//
//   beside the track (egg) -> running (a boss surprises him: hurried) ->
//   aboard with the egg -> armed (SetInitData) -> firing / stumbling /
//   hopping off and on at stations -> dead with the train
#pragma once

#include "game/combat/ImpostorAIBase.h"
#include "game/core/GameEventBus.h"
#include "game/core/Singleton.h"

namespace game {

class Gunner : public ImpostorAIBase {
 public:
  static Gunner* Instance() { return SelfInstance<Gunner>::Get(); }

  void SetIdleEgg();
  void MoveToTrainStartPos(bool isNormal);
  void KillAll();
  void ShowImpactFx(const engine::Vector3& pos);
  void SetScareInTrain();
  void Death() override;
  void JumpDownDelayUpgrade(bool isImmediate) override;
  void JumpUpToTrain() override;

  bool MovingToTrain() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateAim() override;

 private:
  void OnHasBoss();
  void ArriveAtTrain();

  EventListenerHandle onHasBoss_;
  bool isMovingToTrain_ = false;
};

}  // namespace game
