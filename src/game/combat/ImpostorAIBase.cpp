/*
 * Holds the crew fighters' firing cycle, their stumble and the movement helpers the kinds build
 * on. Configure supplies the values, SetInitData makes the fighter ready, and only then does
 * StartShoot have an effect. ShootLoop merely plays animations and waits; the bullet count drops
 * when the animation event calls Shoot, so the loop relies on that event arriving before its next
 * turn. Meanwhile OnUpdate moves the aim and turns the muzzle, whose position and angles Shoot
 * hands to the pools.
 */
#include "game/combat/ImpostorAIBase.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/CrewBossTarget.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/train/TrainController.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// Where the aim point rests when a fighter gets ready: ahead and a little low.
const engine::Vector3 kRestAim{-5.0f, -0.2f, 0.0f};

}  // namespace

// Only stores the values. The magazine and currentDamage take them over at the next SetInitData.
void ImpostorAIBase::Configure(const ImpostorSceneValues& values, const ImpostorGunInfo& gun) {
  gunInfo = gun;
  bulletCount = values.bulletCount;
  anims = values.anims;
  startPosIndex = values.startPosIndex;
  currentPosIndex = startPosIndex;
  speedNormalMove = values.speedNormalMove;
  speedBoostMove = values.speedBoostMove;
  speedMove = values.speedMove;
  jumpPower = values.jumpPower;
  jumpDuration = values.jumpDuration;
  jumpPosWithTrain = values.jumpPosWithTrain;
  jumpDownPos = values.jumpDownPos;
  moveToJump = values.moveToJump;
}

void ImpostorAIBase::OnCreate() {
  // The instance id keeps fighters apart: instance 42 moves under "CrewMove_42", so KillMoves
  // stops him alone.
  moveId_ = "CrewMove_" + std::to_string(Object().GetInstanceID());
  // The skeleton has to be assigned before this runs; without the listener no Fire event reaches
  // Shoot.
  if (skeleton != nullptr) {
    eventListener_ = skeleton->State().AddEventListener(
        [this](engine::TrackEntry&, const engine::EventData& event) { OnAnimationEvent(event.name); });
  }
}

void ImpostorAIBase::OnDestroy() {
  // 0 means that OnCreate added no listener.
  if (skeleton != nullptr && eventListener_ != 0) {
    skeleton->State().RemoveListener(eventListener_);
  }
}

void ImpostorAIBase::OnAnimationEvent(std::string_view name) {
  if (name == "Fire") {
    Shoot();
  } else if (name == "Throw_Grenade") {
    ThrowGrenade();
  } else if (name == "SoundFoot1") {
    PlaySound(SingleSoundFx::FootRight);
  } else if (name == "SoundFoot2") {
    PlaySound(SingleSoundFx::FootLeft);
  }
}

void ImpostorAIBase::OnUpdate() {
  if (isCanShoot) {
    // The aim goes first, since TurnMuzzle reads the point it sets; the other way round the muzzle
    // would lag one frame behind.
    UpdateAim();
    TurnMuzzle();
  }
}

// ---------------------------------------------------------------- helpers

std::string_view ImpostorAIBase::CurrentAnimation() const {
  // Empty without a skeleton, which also makes IsCarryingEgg false.
  return skeleton != nullptr ? skeleton->CurrentAnimationName(0) : std::string_view{};
}

bool ImpostorAIBase::IsFacingRight() const {
  return skeleton == nullptr || skeleton->Object().GetTransform().LocalScale().x >= 0.0f;
}

engine::TrackEntry* ImpostorAIBase::SetAnim(std::string_view name, bool loop) {
  return skeleton != nullptr ? skeleton->SetAnimation(0, name, loop) : nullptr;
}

engine::TrackEntry* ImpostorAIBase::AddAnim(std::string_view name, bool loop) {
  return skeleton != nullptr ? skeleton->AddAnimation(0, name, loop) : nullptr;
}

void ImpostorAIBase::Face(bool right) {
  if (skeleton == nullptr) {
    return;
  }
  engine::Transform& body = skeleton->Object().GetTransform();
  engine::Vector3 s = body.LocalScale();
  // The absolute value keeps the size and makes repeated calls harmless: a scale of -0.8 turned
  // right becomes 0.8 and stays there.
  s.x = std::fabs(s.x) * (right ? 1.0f : -1.0f);
  body.SetLocalScale(s);
}

void ImpostorAIBase::StandAt(const engine::Vector3& worldPos) {
  GetTransform().SetPosition({worldPos.x, worldPos.y, 0.0f});
}

TrainController* ImpostorAIBase::Train() const { return TrainController::InstanceIfAny(); }

engine::Vector3 ImpostorAIBase::AiPos(int index) const {
  const TrainController* train = Train();
  if (train == nullptr || train->aiPoses.empty()) {
    return GetTransform().Position();
  }
  const int last = static_cast<int>(train->aiPoses.size()) - 1;
  // With five points, -1 gives 0 and 7 gives 4. The empty list was handled above, so last is at
  // least 0.
  const int i = index < 0 ? 0 : (index > last ? last : index);
  return train->aiPoses[static_cast<std::size_t>(i)]->Position();
}

engine::Vector3 ImpostorAIBase::OnTrain(const engine::Vector3& local) const {
  const TrainController* train = Train();
  if (train == nullptr) {
    return local;
  }
  const engine::Vector3 t = train->GetTransform().Position();
  // Only the train's position is added, not its rotation or scale: a train at x = 20 and a local x
  // of -3 give 17.
  return {t.x + local.x, t.y + local.y, 0.0f};
}

void ImpostorAIBase::BoardTrain() {
  if (TrainController* train = Train()) {
    Object().SetParent(&train->Object(), true);
  }
}

void ImpostorAIBase::PutAboard() {
  BoardTrain();
  isAboard = true;
}

void ImpostorAIBase::LeaveTrain() {
  // Has to come before isReadyShoot is cleared, because StopShoot returns early for a fighter who
  // is not ready and the loop would run on.
  StopShoot();
  isReadyShoot = false;
  isCanShoot = false;
  Object().SetParent(nullptr, true);
  isAboard = false;
}

// The speed is in units per second, so 6 units at 3 take 2 seconds. The tween is returned for the
// caller to chain the next leg with OnComplete.
engine::Tween ImpostorAIBase::WalkTo(const engine::Vector3& worldPos, float speed) {
  return GetScene()
      .Tweens()
      .Move(GetTransform(), {worldPos.x, worldPos.y, 0.0f}, speed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(moveId_)
      .SetTarget(&Object());
}

engine::Tween ImpostorAIBase::JumpTo(const engine::Vector3& worldPos, float power, float duration) {
  PlaySound(SingleSoundFx::Jump);
  return GetScene()
      .Tweens()
      .Jump(GetTransform(), {worldPos.x, worldPos.y, 0.0f}, power, 1, duration)
      .SetEase(engine::Ease::InOutSine)
      .SetId(moveId_)
      .SetTarget(&Object());
}

void ImpostorAIBase::KillMoves() { GetScene().Tweens().Kill(moveId_); }

void ImpostorAIBase::TurnMuzzle() {
  if (spawnBulletTran == nullptr || ikControl == nullptr) {
    return;
  }
  const engine::Vector3 from = spawnBulletTran->Position();
  const engine::Vector3 to = ikControl->Position();
  // atan2 covers all four quadrants: an aim point 3 to the left and 3 above gives 135 degrees.
  spawnBulletTran->SetEulerAngles({0.0f, 0.0f, std::atan2(to.y - from.y, to.x - from.x) * engine::kRadToDeg});
}

// ---------------------------------------------------------------- ready and shooting

void ImpostorAIBase::KillDie() { GetScene().Tweens().Kill("GunnerDie"); }

void ImpostorAIBase::SetInitData() {
  // A sinking tween left from Death would go on pulling him below the stand point set here.
  KillDie();
  isReadyShoot = true;
  // Starts again from the weapon's base damage, dropping any change made to currentDamage since.
  currentDamage = gunInfo.damage;
  SetAnim(anims.idleWithIKAnim, true);
  // startPosIndex counts from 1 and AiPos from 0, so 1 means the first stand point.
  StandAt(AiPos(startPosIndex - 1));
  if (ikControl != nullptr) {
    const engine::Vector3 p = GetTransform().Position();
    // Standing at (2, 1) puts the resting aim at (-3, 0.8).
    ikControl->SetPosition({p.x + kRestAim.x, p.y + kRestAim.y, 0.0f});
  }
  bulletRemaining = bulletCount;
  currentPosIndex = startPosIndex;
}

void ImpostorAIBase::StartShoot() {
  if (!isReadyShoot) {
    return;
  }
  isCanShoot = true;
  // A loop still running is stopped first; two at once would double the rate of fire.
  StopRoutine(waitForShootingIE);
  // The last loop may have been stopped after its final shot but before the reload refilled the
  // magazine.
  if (bulletRemaining <= 0) {
    bulletRemaining = bulletCount;
  }
  waitForShootingIE = StartRoutine(ShootLoop());
}

// Also stops the aiming, through isCanShoot. Clearing the handle makes a second call return at
// once.
void ImpostorAIBase::StopShoot() {
  if (!isReadyShoot || !static_cast<bool>(waitForShootingIE)) {
    return;
  }
  isCanShoot = false;
  StopRoutine(waitForShootingIE);
  waitForShootingIE = {};
}

bool ImpostorAIBase::HasLiveTarget() const {
  if (enemyTarget != nullptr && enemyTarget->Object().ActiveInScene()) {
    return true;
  }
  return CrewBossTarget::IsAlive(bossTarget);
}

// Each turn starts one shot and then waits out its period. With a magazine of 5, the first four
// shots wait shootDuration each, and the fifth finds bulletRemaining at 1 and adds the reload.
engine::Routine ImpostorAIBase::ShootLoop() {
  for (;;) {
    if (!HasLiveTarget()) {
      // Without a target the loop stays alive and looks again at the next fixed step, so firing
      // resumes by itself.
      co_await engine::WaitFixedStep{};
      continue;
    }
    SetAnim(anims.fireAnim, false);
    PlaySoundShoot();
    // Tested before this shot's Fire event has lowered the count, so 1 means the shot just begun
    // is the last.
    if (bulletRemaining == 1) {
      engine::TrackEntry* reload = AddAnim(anims.reloadAnim, false);
      float reloadTime = 0.0f;
      if (reload != nullptr) {
        reloadTime = reload->Duration();
        // Refilled when the reload starts, not when it is queued; otherwise the last shot's Fire
        // event would take its bullet from the new magazine.
        reload->onStart = [this](engine::TrackEntry&) {
          if (reloadSound) {
            PlaySound(*reloadSound);
          }
          bulletRemaining = bulletCount;
        };
      } else {
        bulletRemaining = bulletCount;
      }
      AddAnim(anims.idleWithIKAnim, true);
      // A reload of 1.2 seconds and a period of 0.3 hold the next shot back for 1.5 seconds.
      co_await engine::WaitSeconds{reloadTime + gunInfo.shootDuration};
    } else {
      AddAnim(anims.idleWithIKAnim, true);
      co_await engine::WaitSeconds{gunInfo.shootDuration};
    }
  }
}

void ImpostorAIBase::PlaySoundShoot() { PlaySound(shootSound); }

void ImpostorAIBase::Shoot() {
  // Counted even when there is no muzzle to fire from, so the loop still reaches its reload.
  bulletRemaining -= 1;
  if (spawnBulletTran == nullptr) {
    return;
  }
  const engine::Vector3 pos = spawnBulletTran->Position();
  const engine::Vector3 rot = spawnBulletTran->EulerAngles();
  const int index = static_cast<int>(gunInfo.gunType);
  ObjectPooling& pools = ObjectPooling::Instance();
  if (pools.impostorMuzzlePooling != nullptr) {
    pools.impostorMuzzlePooling->Show(index, pos, rot);
  }
  if (pools.impostorBulletPooling != nullptr) {
    pools.impostorBulletPooling->Show(index, pos, rot, currentDamage, gunInfo.critPercent, gunInfo.damageCritPercent);
  }
}

// ---------------------------------------------------------------- reactions

void ImpostorAIBase::Fall() {
  // The loop's next fire animation would otherwise cut the stumble short.
  StopShoot();
  // Copied into a string because the view does not own its text and the animation is about to
  // change.
  const std::string remembered(CurrentAnimation());
  const bool withEgg = remembered.find("Egg") != std::string::npos;
  engine::TrackEntry* fall = SetAnim(withEgg ? anims.fallEggAnim : anims.fallAnim, false);
  // A surprised or unready fighter goes back to what he was playing, now looped, and does not
  // start to shoot.
  if (remembered == anims.surpriseEggAnim || !isReadyShoot) {
    if (!remembered.empty()) {
      AddAnim(remembered, true);
    }
    return;
  }
  if (fall == nullptr) {
    return;
  }
  fall->onComplete = [this](engine::TrackEntry&) {
    SetAnim(anims.idleWithIKAnim, true);
    StartRoutine(StartShootNextFrame());
  };
}

engine::Routine ImpostorAIBase::StartShootNextFrame() {
  // The wait moves StartShoot out of the track's completion callback. StartShoot checks
  // isReadyShoot again, so a fighter who left the train in that frame stays quiet.
  co_await engine::NextFrame{};
  StartShoot();
}

void ImpostorAIBase::Win() {
  if (!IsCarryingEgg()) {
    return;
  }
  const int pick = GetScene().GetRandom().Range(1, 3);
  // Both names contain "Egg", so IsCarryingEgg still holds during the cheer.
  SetAnim(pick == 1 ? "Win1_Egg" : "Win2_Egg", true);
}

}  // namespace game
