#include "game/train/TrainMovement.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseGun.h"
#include "game/combat/CharacterController.h"
#include "game/level/LevelManager.h"
#include "game/level/ParallaxManager.h"
#include "game/train/TrainController.h"

namespace game {

namespace {

// The slide has its own id so that a boss's push-back ("PushTrain") and the
// slide never kill each other by target.
constexpr const char* kSlideId = "TrainSlide";
constexpr const char* kSmokeForceId = "TrainSmokeForce";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A broken train keeps playing its death animation: the lose sequence goes on
// only when that animation ends, so a timed arrival must not replace it.
bool IsBroken(engine::SceneObject& object) {
  const TrainController* train = object.GetComponent<TrainController>();
  return train != nullptr && train->CurrentHp() <= 0;
}

}  // namespace

engine::SkeletonAnimation* TrainMovement::Skeleton() {
  if (skeleton == nullptr) {
    skeleton = Object().GetComponent<engine::SkeletonAnimation>();
  }
  return skeleton;
}

std::string_view TrainMovement::CurrentAnimation() {
  engine::SkeletonAnimation* body = Skeleton();
  return body != nullptr ? body->CurrentAnimationName(0) : std::string_view{};
}

engine::TrackEntry* TrainMovement::SetAnim(std::string_view animName, bool loop) {
  engine::SkeletonAnimation* body = Skeleton();
  return body != nullptr ? body->SetAnimation(0, animName, loop) : nullptr;
}

engine::TrackEntry* TrainMovement::AddAnim(std::string_view animName, bool loop) {
  engine::SkeletonAnimation* body = Skeleton();
  return body != nullptr ? body->AddAnimation(0, animName, loop) : nullptr;
}

void TrainMovement::SetAnimIdleByState() {
  SetAnim(CurrentAnimation() == moveState1Anim ? idle1Anim : idle2Anim, true);
}

void TrainMovement::SetAnimMoveByState() {
  SetAnim(CurrentAnimation() == idle1Anim ? moveState1Anim : moveState2Anim, true);
}

void TrainMovement::RestoreHpState1() {
  SetAnim(Contains(CurrentAnimation(), "Idle") ? idle1Anim : moveState1Anim, true);
}

void TrainMovement::RestoreHpState2() {
  SetAnim(Contains(CurrentAnimation(), "Idle") ? idle2Anim : moveState2Anim, true);
}

void TrainMovement::ResetState() {
  Skeleton();
  SetAnim(idle1Anim, true);
}

void TrainMovement::Revival() {
  const LevelManager* level = LevelManager::InstanceIfAny();
  const bool beforeGate = level != nullptr && level->isTrainMovedToBeforeGate;
  SetAnim(beforeGate ? idle1Anim : moveState1Anim, true);
  HangHandlerOnGun();
}

// The gun handler takes the gun: his hands go to its grip points.
void TrainMovement::HangHandlerOnGun() {
  CharacterController* handler = CharacterController::InstanceIfAny();
  const TrainController* train = Object().GetComponent<TrainController>();
  if (handler != nullptr && train != nullptr && train->Gun() != nullptr) {
    handler->SetHandPos(train->Gun()->handPoses);
  }
}

void TrainMovement::StartMove() {
  SetAnimMoveByState();
  ParallaxManager::Instance().StartMove();
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(kSmokeForceId);
  if (smokeTrainFx != nullptr) {
    engine::ParticleEffect* fx = smokeTrainFx;
    tweens.FloatValue(fx->forceOverLifetime.xMultiplier, forceSmokeFx.x, kSmokeForceRate,
                      [fx](float v) { fx->forceOverLifetime.xMultiplier = v; })
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(kSmokeForceId)
        .SetTarget(&fx->Object());
    tweens.FloatValue(fx->forceOverLifetime.yMultiplier, forceSmokeFx.y, kSmokeForceRate,
                      [fx](float v) { fx->forceOverLifetime.yMultiplier = v; })
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(kSmokeForceId)
        .SetTarget(&fx->Object());
  }
  tweens.Kill(kSlideId);
  if (trainTarget != nullptr) {
    tweens.MoveX(Object().GetTransform(), trainTarget->Position().x, kSlideSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(kSlideId);
  }
  PlaySound(SingleSoundFx::TrainMoving);
  HangHandlerOnGun();
}

void TrainMovement::StopMove(float moveTime) {
  // A standing train drives for its slide. A driving one keeps its animation:
  // the by-state switch would read a healthy drive as "not standing healthy"
  // and turn it into the damaged one.
  if (Contains(CurrentAnimation(), "Idle")) {
    SetAnimMoveByState();
  }
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(kSlideId);
  if (engine::Approximately(Object().GetTransform().Position().x, 0.0f)) {
    // Already at rest on screen: the background slows to a stop and the
    // exhaust keeps drifting until the station is reached.
    tweens.CreateSequence().AppendInterval(moveTime).AppendCallback([this] {
      if (!IsBroken(Object())) {
        SetAnimIdleByState();
      }
      ParallaxManager::Instance().StopMove();
    }).SetId(kSlideId).SetTarget(&Object());
    return;
  }
  tweens.MoveX(Object().GetTransform(), 0.0f, moveTime)
      .SetEase(engine::Ease::Linear)
      .SetId(kSlideId)
      .OnComplete([this] { StopAtRest(); });
}

void TrainMovement::StopAtRest() {
  if (!IsBroken(Object())) {
    SetAnimIdleByState();
  }
  ParallaxManager::Instance().StopMove();
  StopSmokeFly();
}

void TrainMovement::StartSmokeFly() { SetSmokeForce(forceSmokeFx.x, forceSmokeFx.y); }

void TrainMovement::StopSmokeFly() { SetSmokeForce(0.0f, 0.0f); }

void TrainMovement::SetSmokeForce(float x, float y) {
  GetScene().Tweens().Kill(kSmokeForceId);
  if (smokeTrainFx != nullptr) {
    smokeTrainFx->forceOverLifetime.xMultiplier = x;
    smokeTrainFx->forceOverLifetime.yMultiplier = y;
  }
}

}  // namespace game
