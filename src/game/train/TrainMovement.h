// The train's travel and its animation for the damage state.
//
// The train hardly moves on screen: while it drives, the background scrolls
// past, the train slides a short way to its driving place (trainTarget), its
// wheels turn and the exhaust drifts back. When it stops it slides back to
// x = 0, stands, and the background stops.
//
// Every animation has a healthy variant (state 1) and a damaged one (state 2,
// at half hit points and below). The by-state switches read the animation
// that is running: SetAnimIdleByState keeps state 1 only when the train was
// driving healthy, SetAnimMoveByState only when it was standing healthy, so
// after a hit animation the damaged variant is picked. Only the two standing
// animations may contain "Idle" in their names (RestoreHpState* rely on it).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleEffect;
class SkeletonAnimation;
class Transform;
struct TrackEntry;
}  // namespace engine

namespace game {

class TrainMovement : public engine::Component {
 public:
  // The slide to and from the driving place, and the exhaust's drift change, per second.
  static constexpr float kSlideSpeed = 4.0f;
  static constexpr float kSmokeForceRate = 4.0f;

  void StartMove();
  void StopMove(float moveTime);

  engine::TrackEntry* SetAnim(std::string_view animName, bool loop);
  engine::TrackEntry* AddAnim(std::string_view animName, bool loop);
  void SetAnimIdleByState();
  void SetAnimMoveByState();
  void RestoreHpState1();
  void RestoreHpState2();
  void ResetState();
  void Revival();

  void StartSmokeFly();
  void StopSmokeFly();

  engine::SkeletonAnimation* Skeleton();
  std::string_view CurrentAnimation();

  // Where the train drives: its x is the driving place (the object is found by
  // position only; it need not be in the train's hierarchy).
  engine::Transform* trainTarget = nullptr;
  float speedMove = 4.0f;
  engine::SkeletonAnimation* skeleton = nullptr;
  std::string idle1Anim = "Idle_TrangThai1";
  std::string idle2Anim = "Idle_TrangThai2";
  std::string moveState1Anim = "Move_TrangThai1";
  std::string moveState2Anim = "Move_TrangThai2";
  engine::ParticleEffect* smokeTrainFx = nullptr;
  engine::Vector3 forceSmokeFx{-3.0f, 0.5f, 0.0f};

 private:
  void SetSmokeForce(float x, float y);
  void HangHandlerOnGun();
  void StopAtRest();
};

}  // namespace game
