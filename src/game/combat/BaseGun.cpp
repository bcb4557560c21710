/*
 * Mounts a gun, aims it and fires it. InitInfo fills currentInfo, the working copy that the
 * ability hooks change and the firing code reads, while gunInfo keeps the unmodified values for
 * comparison. The StartShoot event starts FireLoop, which only plays sounds and animations; the
 * fire event inside the shooting animation is what shows the muzzle flash and starts ShootBullets,
 * which spawns the volleys through SpawnVolley. Aiming turns the parent of ikMove, and ikControl
 * has to be moved after it each time.
 */
#include "game/combat/BaseGun.h"
#include "game/util/Direction.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera2D.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/CharacterController.h"
#include "game/combat/GunData.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/AimJoystick.h"
#include "game/ui/UiManager.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"
#include "game/util/RoundHalfEven.h"

namespace game {

namespace {

// The level flow when the scene has one: a gun in a tool or test scene
// without it must not bring a whole level manager into being.
LevelManager* LevelFlow(const engine::Scene& scene) {
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    return level;
  }
  return scene.FindObjectOfType<LevelManager>() != nullptr ? &LevelManager::Instance() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void BaseGun::OnCreate() {
  TakeJoystick();
  skeleton = Object().GetComponent<engine::SkeletonAnimation>();
  character = &CharacterController::Instance();
  cam = engine::Camera2D::Main(GetScene());
  TakePools();
  ListenToSkeleton();
}

// Called from OnCreate and again every frame until a joystick turns up. The early return also
// ensures that the angle limits are widened only once.
void BaseGun::TakeJoystick() {
  if (joystick != nullptr) {
    return;
  }
  UiManager* ui = UiManager::InstanceIfAny();
  if (ui == nullptr) {
    ui = GetScene().FindObjectOfType<UiManager>() != nullptr ? &UiManager::Instance() : nullptr;
  }
  if (ui == nullptr || ui->joystick == nullptr) {
    return;
  }
  joystick = ui->joystick;
  // The blocked arc lies between maxAngle and minAngle, so this narrows it at both ends: limits of
  // 270 and 90 with an extraAngle of 10 become 260 and 100.
  minAngle -= joystick->extraAngle;
  maxAngle += joystick->extraAngle;
}

void BaseGun::TakePools() {
  ObjectPooling& pools = ObjectPooling::Instance();
  bulletPooling = pools.playerBulletPooling;
  muzzlePooling = pools.playerMuzzlePooling;
  impactPooling = pools.playerImpactPooling;
}

void BaseGun::OnEnable() {
  GameEventBus& bus = GameEventBus::Instance();
  // Dropping any earlier registration first keeps one listener per event; a second would start or
  // stop the shooting twice.
  bus.RemoveListener(this, EventID::StartShoot, startShootListener);
  bus.RemoveListener(this, EventID::StopShoot, stopShootListener);
  startShootListener = bus.RegisterListener(this, EventID::StartShoot, [this](const void*) { StartShoot(); });
  stopShootListener = bus.RegisterListener(this, EventID::StopShoot, [this](const void*) { StopShoot(); });
}

void BaseGun::OnDisable() {
  GameEventBus& bus = GameEventBus::Instance();
  bus.RemoveListener(this, EventID::StartShoot, startShootListener);
  bus.RemoveListener(this, EventID::StopShoot, stopShootListener);
  // Disabling only the component would leave the loop running.
  StopRoutine(waitForShootingIE);
  waitForShootingIE = {};
}

void BaseGun::ListenToSkeleton() {
  if (skeleton == nullptr) {
    skeleton = Object().GetComponent<engine::SkeletonAnimation>();
  }
  if (skeleton == nullptr) {
    return;
  }
  // Keeps at most one listener on the skeleton; with two, each fire event would spawn its bullets
  // twice.
  StopListeningToSkeleton();
  eventListener = skeleton->State().AddEventListener(
      [this](engine::TrackEntry&, const engine::EventData& event) { OnAnimationEvent(event); });
}

void BaseGun::StopListeningToSkeleton() {
  if (skeleton != nullptr && eventListener != 0) {
    skeleton->State().RemoveListener(eventListener);
  }
  eventListener = 0;
}

// ---------------------------------------------------------------- mounting

void BaseGun::InitInfo(const GunInfo& info, bool isChangeGun) {
  // The factors the abilities built up on the gun being replaced.
  double damageFactor = 1.0;
  // A change of gun keeps what the abilities achieved as ratios to the old gun's base values.
  // Damage raised from 20 to 30 is a factor of 1.5, so a new gun with 40 starts at 60. A base
  // value of zero keeps the factor at 1 and avoids the division.
  double periodFactor = 1.0;
  if (isChangeGun) {
    ++changeCount;
    if (gunInfo != nullptr) {
      if (gunInfo->damage != 0) {
        damageFactor = static_cast<double>(currentInfo.damage) / gunInfo->damage;
      }
      if (gunInfo->shootDuration > 0.0f) {
        periodFactor = static_cast<double>(currentInfo.shootDuration) / gunInfo->shootDuration;
      }
    }
  }
  // The factors above needed the old pointer, so it is replaced only now. The address is kept, so
  // the caller's GunInfo must outlive the mount.
  gunInfo = &info;
  if (!isChangeGun) {
    // A level's first mount: make room now for any gun a change may bring later.
    if (const GameManager* game = GameManager::InstanceIfAny(); game != nullptr && game->gunData != nullptr) {
      currentInfo.ReserveTextFor(game->gunData->guns);
    }
  }
  currentInfo.AssignFiringCopy(info);
  // Halves go to the even neighbour: 1.5 x 15 = 22.5 becomes 22.
  currentInfo.damage = RoundHalfEven(damageFactor * currentInfo.damage);
  currentInfo.shootDuration = static_cast<float>(periodFactor * currentInfo.shootDuration);
  // Only a first mount resets the shot counts and the fan; a changed gun keeps the extra bullets
  // already earned.
  if (!isChangeGun) {
    multiShootCount = 1;
    doubleShootCount = 1;
    diagonalBulletCount = 1;
    angleOffset = 0.0f;
  }

  if (skeleton == nullptr) {
    skeleton = Object().GetComponent<engine::SkeletonAnimation>();
  }
  if (skeleton != nullptr) {
    // The listener is removed before the skeleton gets its new data and added again after
    // Initialize, so the gun listens to the state it will actually play.
    StopListeningToSkeleton();
    skeleton->SetSkeletonData(info.dataAsset);
    skeleton->Initialize();
    ListenToSkeleton();
  }

  // Needs the new gun's id, so it has to follow AssignFiringCopy.
  if (PlayerBulletActivePooling* bullets = ObjectPooling::Instance().playerBulletPooling) {
    bullets->PrepareSlot(currentInfo.Id());
  }

  engine::Transform* pivot = Pivot();
  // Read before the reset below turns the pivot to 0; on a change of gun the angle is put back, so
  // the aim does not jump.
  const float previousAngle = pivot != nullptr ? pivot->LocalEulerAngles().z : 0.0f;
  ResetAngleShootImmediate();
  if (isChangeGun && pivot != nullptr) {
    pivot->SetLocalEulerAngles({0.0f, 0.0f, previousAngle});
    MoveIkControlToIkMove();
  }
}

// ---------------------------------------------------------------- aim

engine::Transform* BaseGun::Pivot() const { return ikMove != nullptr ? ikMove->Parent() : nullptr; }

// ikMove swings with the pivot as its child, but ikControl gets its position only by this copy.
// Code that turns the pivot must call this afterwards, or ikControl stays behind.
void BaseGun::MoveIkControlToIkMove() const {
  if (ikControl != nullptr && ikMove != nullptr) {
    ikControl->SetPosition(ikMove->Position());
  }
}

// Takes the shorter way round: from 350 to 10 the difference of -340 becomes 20, and t = 0.5 gives
// 360. The result is not normalized, so it can leave the 0 to 360 range.
float BaseGun::LerpAngle(float current, float target, float t) {
  float delta = engine::NormalizeAngle(target - current);
  if (delta > 180.0f) {
    delta -= 360.0f;
  }
  return current + delta * engine::Clamp01(t);
}

// Steps toward the target, but a step that lands between maxAngle and minAngle is taken again
// toward a replacement. With limits 260 and 100, extraAngle 10, current 95, target 150 and t 0.5,
// the plain step gives 122.5, which is blocked. The target is 110 from one limit and 50 from the
// other, so the replacement is 260 + 200 = 460, the same direction as 100, and the step ends at
// 97.5.
float BaseGun::AimStep(float current, float target, float t, float minAngle, float maxAngle, float extraAngle) {
  const float angle = LerpAngle(current, target, t);
  if (!(maxAngle < angle && angle < minAngle)) {
    return angle;
  }
  const float widen = 180.0f + 2.0f * extraAngle;
  const float replacement = (minAngle - target) < (target - maxAngle) ? maxAngle - widen : minAngle + widen;
  return LerpAngle(current, replacement, t);
}

void BaseGun::OnUpdate() {
  TakeJoystick();
  if (joystick == nullptr || !joystick->HasInput() || isAutoControlGun) {
    return;
  }
  engine::Transform* pivot = Pivot();
  if (pivot == nullptr) {
    return;
  }
  const float target = std::atan2(joystick->Vertical(), joystick->Horizontal()) * engine::kRadToDeg + offsetZ;

  if (cam == nullptr) {
    cam = engine::Camera2D::Main(GetScene());
  }
  const engine::Vector2& pointerScreen = joystick->PointerScreenPosition();
  const engine::Vector3 pointer =
      cam != nullptr ? cam->ScreenToWorld(pointerScreen) : engine::Vector3{pointerScreen.x, pointerScreen.y, 0.0f};
  const float distance = (pointer.XY() - joystick->BackgroundWorldPosition().XY()).Magnitude();
  // A wider pull on the stick turns the gun faster, between a floor of minDistance and a cap of
  // kMaxScalerRadius.
  scalerRadius = distance < minDistance ? minDistance : std::min(distance, kMaxScalerRadius);

  // The share of the remaining angle covered this frame: speed 5, radius 2 and a frame of 0.02 s
  // give 0.2, a fifth of the way. LerpAngle clamps it to 1, so a long frame cannot overshoot.
  const float t = speed * scalerRadius * GetScene().GetTime().DeltaTime();
  const float current = engine::NormalizeAngle(pivot->LocalEulerAngles().z);
  const float angle = AimStep(current, target, t, minAngle, maxAngle, joystick->extraAngle);
  pivot->SetLocalEulerAngles({0.0f, 0.0f, engine::NormalizeAngle(angle)});
  MoveIkControlToIkMove();
}

void BaseGun::AutoRotateByEnemy(BaseEnemy* enemy) {
  if (enemy != nullptr) {
    AutoRotateToward(enemy->GetTransform().Position());
  }
}

// Turns at once, without the gradual step or the angle limits of the joystick aim. If the
// direction comes out as zero, atan2 yields 0 and the gun points at offsetZ.
void BaseGun::AutoRotateToward(const engine::Vector3& point) {
  engine::Transform* pivot = Pivot();
  if (pivot == nullptr) {
    return;
  }
  engine::Vector2 direction = point.XY() - pivot->Position().XY();
  const float length = direction.Magnitude();
  direction = DirectionOrZero(direction, length);
  pivot->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(direction.y, direction.x) * engine::kRadToDeg + offsetZ});
  MoveIkControlToIkMove();
}

void BaseGun::ResetAngleShoot() {
  engine::Transform* pivot = Pivot();
  if (pivot == nullptr) {
    return;
  }
  engine::TweenManager& tweens = GetScene().Tweens();
  // An earlier reset still running would write the same rotation as the new one.
  tweens.Kill(pivot->Object());
  // The rotation tween goes straight to its end value, so start from the
  // angle's short-way form: 350 degrees comes back through 360, not through 180.
  float z = engine::NormalizeAngle(pivot->LocalEulerAngles().z);
  if (z > 180.0f) {
    z -= 360.0f;
  }
  pivot->SetLocalEulerAngles({0.0f, 0.0f, z});
  // ikControl has to follow on each step of the tween, not just at its end.
  tweens.Rotate(*pivot, {0.0f, 0.0f, 0.0f}, kResetAngleDuration).OnUpdate([this] { MoveIkControlToIkMove(); });
}

// The pivot is turned to 0 before ikMove is placed. ikMove is its child, so placing it under a
// turned pivot would store a wrong offset and shift every later aim.
void BaseGun::ResetAngleShootImmediate() {
  if (engine::Transform* pivot = Pivot()) {
    GetScene().Tweens().Kill(pivot->Object());
    pivot->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  }
  if (resetPos != nullptr) {
    const engine::Vector3 rest = resetPos->Position();
    if (ikMove != nullptr) {
      ikMove->SetPosition(rest);
    }
    if (ikControl != nullptr) {
      ikControl->SetPosition(rest);
    }
  }
}

// ---------------------------------------------------------------- firing

bool BaseGun::IsShooting() const {
  // A handle can outlast its routine, so the scheduler is asked as well.
  return static_cast<bool>(waitForShootingIE) && GetScene().Routines().IsRunning(waitForShootingIE);
}

// Stopping the old loop first prevents two loops from firing side by side. The new loop plays its
// first shot without waiting out shootDuration.
void BaseGun::StartShoot() {
  StopRoutine(waitForShootingIE);
  waitForShootingIE = StartRoutine(FireLoop());
  if (LevelManager* level = LevelFlow(GetScene())) {
    level->ImpostorStartShoot();
  }
}

// Ends the loop only. The shooting animation is not cut and ShootBullets is not tracked by this
// handle, so volleys already begun still come out.
void BaseGun::StopShoot() {
  StopRoutine(waitForShootingIE);
  waitForShootingIE = {};
  if (LevelManager* level = LevelFlow(GetScene())) {
    level->ImpostorStopShoot();
  }
}

// Spawns no bullet itself; without a skeleton there is no fire event and nothing is shot. The idle
// animation is queued to follow the shot.
engine::Routine BaseGun::FireLoop() {
  for (;;) {
    if (SoundManager* sounds = SoundManager::Instance()) {
      sounds->PlaySingleSoundFx(currentInfo.shootSound, false);
    }
    if (skeleton != nullptr) {
      skeleton->SetAnimation(0, shootAnim, false);
    }
    if (character != nullptr) {
      character->SetAnimShoot();
    }
    if (skeleton != nullptr) {
      skeleton->AddAnimation(0, idleAnim, false);
    }
    // Read afresh each round, so a changed fire rate counts from the next wait.
    co_await engine::WaitSeconds{currentInfo.shootDuration};
  }
}

void BaseGun::OnAnimationEvent(const engine::EventData& event) {
  if (event.name != kFireEvent) {
    return;
  }
  if (muzzlePooling != nullptr && spawnMuzzle != nullptr) {
    muzzlePooling->Show(currentInfo.Id(), spawnMuzzle->Position(), spawnMuzzle->EulerAngles());
  }
  // Runs as its own routine because the volleys are spread over time; a long series may overlap
  // the next shot.
  StartRoutine(ShootBullets());
}

engine::Routine BaseGun::ShootBullets() {
  // Half the width of the row, so that it sits centred on the muzzle: 3 bullets 0.4 apart give 0.4
  // x 2 x 0.5 = 0.4, and a single bullet gives 0.
  const float centring = currentInfo.offsetDoubleshot * static_cast<float>(doubleShootCount - 1) * 0.5f;
  for (int volley = 0; volley < multiShootCount; ++volley) {
    SpawnVolley(centring);
    co_await engine::WaitSeconds{currentInfo.delayMultishot};
  }
}

void BaseGun::SpawnVolley(float centring) {
  // Covers a gun created before the pools were in place.
  if (bulletPooling == nullptr) {
    TakePools();
  }
  if (bulletPooling == nullptr || spawnBulletTran == nullptr || spawnMuzzle == nullptr) {
    return;
  }
  const float spacing = currentInfo.offsetDoubleshot;
  const engine::Vector3 gunAngles = GetTransform().EulerAngles();
  const float muzzleZ = spawnMuzzle->EulerAngles().z;
  for (int direction = 0; direction < diagonalBulletCount; ++direction) {
    // -1, 0, +1, ...: a count of 3 is a symmetric fan.
    const float angleDir = static_cast<float>(direction - 1);
    // An angleOffset of 15 and a count of 3 give -15, 0 and +15 degrees. With a count of 1 the
    // only direction is -1, so the shot is straight only while angleOffset is 0, as a first mount
    // leaves it.
    const engine::Vector3 rotation{gunAngles.x, gunAngles.y, muzzleZ + angleOffset * angleDir};
    for (int k = 0; k < doubleShootCount; ++k) {
      // The first bullet starts at -centring from the spawn point, and each later one is set a
      // spacing above the one before, in that bullet's own frame. The row therefore stays square
      // to its course: 3 unscaled bullets 0.4 apart sit at -0.4, 0 and 0.4. If the pool gave no
      // bullet, the place is worked out from the spawn point instead.
      const engine::Vector3 position =
          oldBullet != nullptr
              ? oldBullet->GetTransform().TransformPoint({0.0f, spacing, 0.0f})
              : spawnBulletTran->TransformPoint({0.0f, spacing * static_cast<float>(k) - centring, 0.0f});
      baseBullet = bulletPooling->ShowAndReturn(currentInfo.Id(), position, rotation, currentInfo.damage,
                                                currentInfo.critPercent, currentInfo.damageCritPercent);
      oldBullet = baseBullet;
    }
    // Cleared after each direction, or the next row would be stacked on the last bullet of this
    // one.
    baseBullet = nullptr;
    oldBullet = nullptr;
  }
}

void BaseGun::ShowImpactFx(const engine::Vector3& pos) {
  if (impactPooling != nullptr) {
    impactPooling->Show(currentInfo.Id(), pos);
  }
}

// ---------------------------------------------------------------- ability hooks

void BaseGun::ChangeBaseDamagePercent(float percent) {
  // percent is a fraction of the current damage, so repeated calls compound: 25 with 0.1 gains 2,
  // and the resulting 27 gains 3.
  currentInfo.damage += BaseBullet::ShareOfDamage(currentInfo.damage, percent);
}

void BaseGun::ChangeShootDurationPercent(float percent) {
  // Also compounds: 1.0 s cut by 0.1 twice is 0.9 and then 0.81.
  currentInfo.shootDuration -= currentInfo.shootDuration * percent;
}

// Relative to the present chance, not added points: 10 with 0.5 becomes 15, and a gun with no
// critical chance stays at 0.
void BaseGun::ChangeCritPercent(float percent) { currentInfo.critPercent += currentInfo.critPercent * percent; }

void BaseGun::ChangeDamageCritPercent(float percent) {
  currentInfo.damageCritPercent += currentInfo.damageCritPercent * percent;
}

// Replaces the count rather than adding to it, so the caller passes the new total; a series under
// way sees it at its next volley.
void BaseGun::ChangeMultiShootCount(int count) { multiShootCount = count; }

void BaseGun::ChangeDouBulletCount(int count) { doubleShootCount = count; }

// Count and angle are set together because SpawnVolley multiplies one by the other; an offset of 0
// would lay all directions on the same line.
void BaseGun::ChangeDiagonalBulletCount(int count, float offset) {
  diagonalBulletCount = count;
  angleOffset = offset;
}

}  // namespace game
