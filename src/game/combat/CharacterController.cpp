/*
 * Poses and moves the character who holds the train's gun. SetHandPos hangs the hand objects on
 * the gun and CancelHand hides them, while the two station moves chain WalkTo and HopTo through
 * their completion callbacks. Walks, hops and the sequence that starts the return share one tween
 * id, moveId_, set in OnCreate, so a new station move can kill whatever the last one left running.
 * Poses go on track 0 of the skeleton; without a skeleton they are skipped and the movement still
 * runs.
 */
#include "game/combat/CharacterController.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"

namespace game {

void CharacterController::Configure(const GunHandlerSceneValues& v) {
  idleAnim = v.idleAnim;
  moveAnim = v.moveAnim;
  holdOnAnim = v.holdOnAnim;
  dieAnim = v.dieAnim;
  shootAnim = v.shootAnim;
  jumpUpAnim = v.jumpUpAnim;
  jumpDownAnim = v.jumpDownAnim;
  upgradeTakeAnim = v.upgradeTakeAnim;
  upgradeLeaveAnim = v.upgradeLeaveAnim;
  upgradeIdleAnim = v.upgradeIdleAnim;
  jumpPower = v.jumpPower;
  jumpDuration = v.jumpDuration;
  originPos = v.originPos;
  jumpDownPos = v.jumpDownPos;
  moveToJump = v.moveToJump;
  speedMove = v.speedMove;
}

void CharacterController::OnCreate() {
  Singleton<CharacterController>::OnCreate();
  // An object the base has left pending destruction takes no tween id and no listener;
  // eventListener_ then stays 0, which OnDestroy reads as nothing to remove.
  if (Object().IsDestroyPending()) {
    return;
  }
  moveId_ = "GunHandlerMove_" + std::to_string(Object().GetInstanceID());
  if (skeleton != nullptr) {
    eventListener_ = skeleton->State().AddEventListener([](engine::TrackEntry&, const engine::EventData& event) {
      if (event.name == "SoundFoot1") {
        PlaySound(SingleSoundFx::FootRight);
      } else if (event.name == "SoundFoot2") {
        PlaySound(SingleSoundFx::FootLeft);
      }
    });
  }
}

void CharacterController::OnDestroy() {
  if (skeleton != nullptr && eventListener_ != 0) {
    skeleton->State().RemoveListener(eventListener_);
  }
  Singleton<CharacterController>::OnDestroy();
}

// Every hand is first hidden and taken back under his own object, so a gun with fewer grips leaves
// none on the previous gun. With 3 hands and 2 grips, hands 0 and 1 are shown and hand 2 stays
// hidden; a null grip also leaves its hand hidden.
void CharacterController::SetHandPos(const std::vector<engine::Transform*>& handPoses) {
  for (engine::SceneObject* hand : hands) {
    hand->SetActive(false);
    hand->SetParent(&Object(), false);
  }
  if (handPoses.size() > hands.size()) {
    engine::Log::Warn("gun handler: the gun has {} grip points but he has {} hands", handPoses.size(), hands.size());
  }
  for (std::size_t i = 0; i < handPoses.size() && i < hands.size(); ++i) {
    if (handPoses[i] == nullptr) {
      continue;
    }
    engine::SceneObject* hand = hands[i];
    hand->SetParent(&handPoses[i]->Object(), false);
    hand->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    hand->SetActive(true);
  }
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, holdOnAnim, true);
  }
}

void CharacterController::CancelHand() {
  for (engine::SceneObject* hand : hands) {
    hand->SetActive(false);
  }
}

int CharacterController::VisibleHandCount() const {
  int n = 0;
  for (const engine::SceneObject* hand : hands) {
    n += hand->ActiveSelf() ? 1 : 0;
  }
  return n;
}

void CharacterController::SetAnimIdle() {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, idleAnim, true);
  }
}

// The shot replaces the pose on track 0 and the queued hold-on loop follows it. The count rises
// even without a skeleton, as it counts requests.
void CharacterController::SetAnimShoot() {
  ++shootAnimCount;
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, shootAnim, false);
    skeleton->AddAnimation(0, holdOnAnim, true);
  }
}

void CharacterController::Win() {
  CancelHand();
  SetAnimIdle();
}

void CharacterController::Lose() {
  CancelHand();
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, dieAnim, false);
  }
}

void CharacterController::Face(bool right) {
  if (skeleton == nullptr) {
    return;
  }
  engine::Transform& body = skeleton->Object().GetTransform();
  engine::Vector3 s = body.LocalScale();
  s.x = std::fabs(s.x) * (right ? 1.0f : -1.0f);
  body.SetLocalScale(s);
}

// Adds only the train's position, not its rotation or scale, and forces z to 0: a train at (12, 1)
// and a local (-2, 0.5) give (10, 1.5, 0). Without a parent, local is taken as a world position.
engine::Vector3 CharacterController::OnTrain(const engine::Vector3& local) const {
  const engine::SceneObject* train = Object().Parent();
  const engine::Vector3 t = train != nullptr ? train->GetTransform().Position() : engine::Vector3{};
  return {t.x + local.x, t.y + local.y, 0.0f};
}

// The target is worked out once, at the start, so a train that moves meanwhile is not followed.
// Being speed based, 10 units at a speedMove of 5 take 2 seconds.
void CharacterController::WalkTo(const engine::Vector3& local, engine::TweenCallback arrived) {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, moveAnim, true);
  }
  GetScene()
      .Tweens()
      .Move(GetTransform(), OnTrain(local), speedMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(moveId_)
      .SetTarget(&Object())
      .OnComplete(std::move(arrived));
}

void CharacterController::HopTo(const engine::Vector3& local, engine::TweenCallback landed) {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, jumpUpAnim, false);
    skeleton->AddAnimation(0, jumpDownAnim, false);
  }
  PlaySound(SingleSoundFx::Jump);
  GetScene()
      .Tweens()
      .Jump(GetTransform(), OnTrain(local), jumpPower, 1, jumpDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetId(moveId_)
      .SetTarget(&Object())
      .OnComplete(std::move(landed));
}

// Both ways end at jumpDownPos, facing left in the upgrade idle loop. The kill comes first so that
// an unfinished return cannot go on moving him.
void CharacterController::JumpDownDelayUpgrade(bool isImmediate) {
  CancelHand();
  GetScene().Tweens().Kill(moveId_);
  if (isImmediate) {
    Face(false);
    if (skeleton != nullptr) {
      skeleton->SetAnimation(0, upgradeIdleAnim, true);
    }
    GetTransform().SetPosition(OnTrain(jumpDownPos));
    return;
  }
  WalkTo(moveToJump, [this] {
    HopTo(jumpDownPos, [this] {
      Face(false);
      if (skeleton != nullptr) {
        skeleton->SetAnimation(0, upgradeTakeAnim, false);
        skeleton->AddAnimation(0, upgradeIdleAnim, true);
      }
    });
  });
}

void CharacterController::JumpUpToTrain() {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, upgradeLeaveAnim, false);
  }
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(moveId_);
  // Half a second for the leave pose, then the way down in reverse. He turns right only after the
  // walk, and his hands stay hidden until SetHandPos is called.
  tweens.CreateSequence()
      .AppendInterval(0.5f)
      .AppendCallback([this] {
        HopTo(moveToJump, [this] {
          WalkTo(originPos, [this] {
            Face(true);
            SetAnimIdle();
          });
        });
      })
      .SetId(moveId_)
      .SetTarget(&Object());
}

}  // namespace game
