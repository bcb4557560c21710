// The gun handler: the character who stands on the train and holds its gun.
//
// His hands are separate objects: SetHandPos hangs one on each grip point of
// the mounted gun, so they follow the gun as it turns, and he plays his
// hold-on pose; he plays a shoot animation with every shot, falls when the
// train breaks, and at an upgrade stop lets go, walks to the edge of the roof
// and jumps down beside the track, coming back when the stop ends. The hands
// are hung again when the train next sets off.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/combat/CrewSceneValues.h"
#include "game/core/Singleton.h"

namespace engine {
class SceneObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class CharacterController : public Singleton<CharacterController> {
 public:
  void Configure(const GunHandlerSceneValues& values);

  void SetHandPos(const std::vector<engine::Transform*>& handPoses);
  void CancelHand();
  void SetAnimIdle();
  void SetAnimShoot();
  void Win();
  void Lose();
  void JumpDownDelayUpgrade(bool isImmediate);
  void JumpUpToTrain();

  int VisibleHandCount() const;

  std::vector<engine::SceneObject*> hands;
  engine::SkeletonAnimation* skeleton = nullptr;
  std::string idleAnim = "Idle";
  std::string moveAnim = "Move";
  std::string holdOnAnim = "HoldOn";
  std::string dieAnim = "Die";
  std::string shootAnim = "Shoot";
  std::string jumpUpAnim = "JumpUp";
  std::string jumpDownAnim = "JumpDown";
  std::string upgradeTakeAnim = "Upgrade_Take";
  std::string upgradeLeaveAnim = "Upgrade_Leave";
  std::string upgradeIdleAnim = "Upgrade_Idle";
  float jumpPower = 1.0f;
  float jumpDuration = 0.5f;
  // On the train (relative to it).
  engine::Vector3 originPos{};
  engine::Vector3 jumpDownPos{};
  engine::Vector3 moveToJump{};
  float speedMove = 5.0f;
  // Shots the gun asked him to play (the gun tests read how the gun drives him).
  int shootAnimCount = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Face(bool right);
  engine::Vector3 OnTrain(const engine::Vector3& local) const;
  // The two legs of every station move, relative to the train: a walk at
  // `speedMove`, and a hop (both jump animations, the jump sound, an arc).
  void WalkTo(const engine::Vector3& local, engine::TweenCallback arrived);
  void HopTo(const engine::Vector3& local, engine::TweenCallback landed);

  std::string moveId_;
  int eventListener_ = 0;
};

}  // namespace game
