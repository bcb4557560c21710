/*
 * Aims and fires the driver's weapons and runs his moves between cart, train and ground. Aiming
 * passes through shared state: UpdateAim picks an enemy or a boss and places ikControl, TurnMuzzle
 * turns the barrel towards it, and Shoot reads the barrel's angle back, so a shot relies on both
 * having run. The moves are chains of tweens in which each completion callback starts the next
 * step; killing the current moves therefore ends the whole chain. isThrow marks the grenade phase,
 * from SetAnimThrowGrenade until the gun has been taken at the end of ClimbLadder.
 */
#include "game/combat/Driver.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/DrawOrder.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/CrewBossTarget.h"
#include "game/combat/EnemyPooling.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/core/Common.h"
#include "game/level/LevelManager.h"
#include "game/train/TrainController.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// Where a rocket's target marker sits relative to the enemy it marks.
const engine::Vector3 kTargetOffset{-0.1f, 0.25f, 0.0f};
// A rocket with no real launch speed is pushed out with this.
const engine::Vector2 kFallbackImpulse{-6.0f, 3.6f};
// The draw order of the driver while he jumps from the cart to the ladder.
constexpr int kJumpDrawOrder = 17;

// Brings an angle into [0, 360). std::fmod keeps the sign of its input, so -30 stays -30 and needs
// the extra turn to become 330.
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

void Driver::ConfigureDriver(const DriverSceneValues& values, const ImpostorGunInfo& gun,
                             const ImpostorGunInfo& grenade) {
  Configure(values.fighter, gun);
  grenadeInfo = grenade;
  grenadeDamage = grenade.damage;
  offsetIk = values.offsetIk;
  offsetGrenade = values.offsetGrenade;
  throwGrenadeAngle = values.throwGrenadeAngle;
  throwForceRate = values.throwForceRate;
  minThrowAngle = values.minThrowAngle;
  maxThrowAngle = values.maxThrowAngle;
  throwGrenadeAnim = values.throwGrenadeAnim;
  climbAnim = values.climbAnim;
  jumpClimbAnim = values.jumpClimbAnim;
  takeGun = values.takeGun;
  noGun = values.noGun;
  egg = values.egg;
  shootSound = SingleSoundFx::BazookaShoot;
  // What the jump to the train needs, made now, while the level is set up:
  // the draw order it switches on and room under the level's root.
  if (Object().GetComponent<engine::DrawOrder>() == nullptr) {
    // Added with sorting override off, so the driver's drawing is unchanged until
    // ChangeParentAndPrepareJumpToTrain switches it on.
    Object().AddComponent<engine::DrawOrder>(false, kJumpDrawOrder);
  }
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    // One more slot than the level root holds now, for the driver himself when he is moved under
    // it.
    level->Object().ReserveChildren(level->Object().Children().size() + 1);
  }
}

void Driver::OnCreate() {
  ImpostorAIBase::OnCreate();
  SelfInstance<Driver>::Set(this);
}

void Driver::OnDestroy() {
  ImpostorAIBase::OnDestroy();
  SelfInstance<Driver>::ClearIf(this);
  // The level's pointer is cleared only if it is this driver, so destroying an old one does not
  // drop a driver that has since taken the place.
  if (LevelManager* level = LevelManager::InstanceIfAny(); level != nullptr && level->driver == this) {
    level->driver = nullptr;
  }
}

// ---------------------------------------------------------------- aim

void Driver::UpdateAim() {
  // A target is kept as long as it is active in the scene, and a new one is sought only once it is
  // gone. During the grenade phase no search is made at all.
  if ((enemyTarget == nullptr || !enemyTarget->Object().ActiveInScene()) && !isThrow) {
    const EnemyPooling* pool = EnemyPooling::Instance();
    enemyTarget = pool != nullptr ? pool->FindOneEnemyRangedPossible() : nullptr;
  }
  if (enemyTarget != nullptr && enemyTarget->Object().ActiveInScene()) {
    const engine::Vector3 e = enemyTarget->Position();
    const engine::Vector3 marked{e.x + kTargetOffset.x, e.y + kTargetOffset.y, 0.0f};
    if (target != nullptr) {
      target->SetPosition(marked);
    }
    AimAt(marked);
    return;
  }
  // Reached only without an active enemy target. The previous choice is passed in and replaced by
  // the result, which may be null; then the aim stays where it was.
  bossTarget = CrewBossTarget::Choose(bossTarget);
  if (bossTarget != nullptr) {
    AimAt(CrewBossTarget::AimPoint(*bossTarget));
  }
}

// Puts the IK control halfway between the driver and the point, then adds offsetIk. With the
// driver at x = -4 and the point at x = 2, the control goes to x = -1 plus offsetIk.x.
void Driver::AimAt(const engine::Vector3& point) {
  if (ikControl == nullptr) {
    return;
  }
  const engine::Vector3 p = GetTransform().Position();
  ikControl->SetPosition({p.x + (point.x - p.x) * 0.5f + offsetIk.x, p.y + (point.y - p.y) * 0.5f + offsetIk.y, 0.0f});
}

// The bazooka's barrel is read as an elevation: its z angle is 360 minus the
// angle above the horizontal towards the aim point, whichever side that is on.
void Driver::TurnMuzzle() {
  if (spawnBulletTran == nullptr || ikControl == nullptr) {
    return;
  }
  const engine::Vector3 from = spawnBulletTran->Position();
  const engine::Vector3 to = ikControl->Position();
  // The absolute x distance makes left and right give the same elevation; the side is restored
  // later by LaunchVelocity. A control 1 up and 1 to the left gives 45 degrees, stored as 315.
  const float elevation = std::atan2(to.y - from.y, std::fabs(to.x - from.x)) * engine::kRadToDeg;
  spawnBulletTran->SetEulerAngles({0.0f, 0.0f, Wrap360(-elevation)});
}

// ---------------------------------------------------------------- rockets and grenades

engine::Vector2 Driver::LaunchVelocity(const engine::Vector3& from, const engine::Vector3& to, float angleDeg,
                                       float g) {
  const float theta = angleDeg * engine::kDegToRad;
  const float d = std::fabs(from.x - to.x);
  const float c = std::cos(theta);
  // Solves the projectile equation for the speed. With g = -10, 45 degrees, d = 10 and equal
  // heights, the denominator is 2 x 0.5 x (0 - 10) = -10, so s2 = -10 x 100 / -10 = 100 and the
  // speed is 10.
  const float denominator = 2.0f * c * c * ((to.y - from.y) - d * std::tan(theta));
  float speed = 0.0f;
  if (denominator != 0.0f) {
    const float s2 = g * d * d / denominator;
    // A target above the line of launch makes the denominator positive and, with negative gravity,
    // s2 negative: no speed reaches it. The test keeps the square root from returning NaN.
    speed = s2 > 0.0f && std::isfinite(s2) ? std::sqrt(s2) : 0.0f;
  }
  engine::Vector2 v{speed * c, speed * std::sin(theta)};
  if (to.x < from.x) {
    v.x = -v.x;
  }
  return v;
}

void Driver::Shoot() {
  // Counted before any check, so a call that ends up firing nothing still uses a round.
  bulletRemaining -= 1;
  if (spawnBulletTran == nullptr || target == nullptr) {
    return;
  }
  const engine::Vector3 pos = spawnBulletTran->Position();
  const engine::Vector3 rot = spawnBulletTran->EulerAngles();
  const int index = static_cast<int>(gunInfo.gunType);
  ObjectPooling& pools = ObjectPooling::Instance();
  if (pools.impostorMuzzlePooling != nullptr) {
    pools.impostorMuzzlePooling->Show(index, pos, rot);
  }
  if (pools.impostorBulletPooling == nullptr) {
    return;
  }
  BaseBullet* rocket = pools.impostorBulletPooling->ShowAndReturn(index, pos, rot, currentDamage, gunInfo.critPercent,
                                                                  gunInfo.damageCritPercent);
  if (rocket == nullptr || rocket->rb == nullptr) {
    return;
  }
  // Undoes TurnMuzzle's encoding: a barrel at 330 gives 30 degrees. The clamp then keeps the arc
  // within the scene's limits, so with the default minimum of 15 a barrel at 355 launches at 15
  // rather than 5.
  float theta = 360.0f - Wrap360(rot.z);
  theta = theta < minThrowAngle ? minThrowAngle : (theta > maxThrowAngle ? maxThrowAngle : theta);
  throwAngle = theta;
  const float g = engine::PhysicsWorld::For(GetScene()).Gravity().y;
  shootVec = LaunchVelocity(pos, target->Position(), theta, g);
  spdVec = std::sqrt(shootVec.x * shootVec.x + shootVec.y * shootVec.y);
  const float mass = rocket->rb->Mass();
  // An impulse changes velocity by impulse / mass, so multiplying by the mass gives the rocket
  // exactly shootVec whatever it weighs.
  engine::Vector2 impulse{shootVec.x * mass, shootVec.y * mass};
  // LaunchVelocity returns zero when the target cannot be reached at this angle; without the
  // fallback the rocket would get no push at all.
  if (impulse.x == 0.0f && impulse.y == 0.0f) {
    impulse = kFallbackImpulse;
  }
  rocket->rb->AddForce(impulse, engine::ForceMode2D::Impulse);
}

void Driver::ThrowGrenade() {
  PlaySound(SingleSoundFx::Jump);
  ObjectPooling& pools = ObjectPooling::Instance();
  if (pools.impostorBulletPooling == nullptr || throwPos == nullptr) {
    return;
  }
  const engine::Vector3 pos = throwPos->Position();
  BaseBullet* grenade = pools.impostorBulletPooling->ShowAndReturn(
      static_cast<int>(ImpostorGunType::BazookaGrenade), pos, throwPos->EulerAngles(), grenadeDamage,
      grenadeInfo.critPercent, grenadeInfo.damageCritPercent);
  if (grenade == nullptr || grenade->rb == nullptr) {
    return;
  }
  const engine::Vector3 me = GetTransform().Position();
  // The grenade is aimed at a spot relative to the driver, not at an enemy, so the enemy and boss
  // targets play no part in the throw.
  const engine::Vector3 spot{me.x + offsetGrenade.x, me.y + offsetGrenade.y, 0.0f};
  throwAngle = throwGrenadeAngle;
  const float g = engine::PhysicsWorld::For(GetScene()).Gravity().y;
  const engine::Vector2 v = LaunchVelocity(pos, spot, throwGrenadeAngle, g);
  // Besides the mass, the impulse is scaled by throwForceRate: at the default 2 the grenade leaves
  // at twice the computed speed, so it lands on the spot only if the rate is 1 or its body's
  // physics make up for the rest.
  const float k = grenade->rb->Mass() * throwForceRate;
  grenade->rb->AddForce({v.x * k, v.y * k}, engine::ForceMode2D::Impulse);
}

// ---------------------------------------------------------------- joining

void Driver::SetAnimThrowGrenade() {
  isCanShoot = true;
  // Stops UpdateAim from looking for an enemy until the armed step of ClimbLadder clears it.
  isThrow = true;
  SetAnim(throwGrenadeAnim, true);
}

void Driver::ChangeParentAndPrepareJumpToTrain() {
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    Object().SetParent(&level->Object(), true);
  }
  SetAnim(Nogun(anims.jumpUpAnim), false);
  AddAnim(Nogun(anims.jumpDownAnim), false);
  if (engine::DrawOrder* order = Object().GetComponent<engine::DrawOrder>()) {
    order->SetOverrideSorting(true);
    order->SetSortingOrder(kJumpDrawOrder);
  } else {
    Object().AddComponent<engine::DrawOrder>(true, kJumpDrawOrder);
  }
  const TrainController* train = Train();
  // Without a train or ladder the driver's own position stands in, so the chain of callbacks still
  // runs to its end and he still gets armed.
  const engine::Vector3 ladder = train != nullptr && train->ladder != nullptr ? train->ladder->Position()
                                                                               : GetTransform().Position();
  KillMoves();
  // The three heights belong together: with the ladder at y = 1 he lands at 0.4, climbs to 0.6 and
  // then hops to 1.3.
  JumpTo({ladder.x, ladder.y - 0.6f, 0.0f}, jumpPower, jumpDuration).OnComplete([this] { ClimbLadder(); });
}

// Registers the driver with the level as soon as he touches the ladder, before he is armed: code
// that sees level->driver may find him still climbing or walking.
void Driver::ClimbLadder() {
  PutAboard();
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->driver = this;
    level->NoteCrewJoined("driver");
  }
  // Enemies released from now on have their normal hit points.
  LevelManager::SetReceiveDriverBlueHpRate(1);
  SetAnim(climbAnim, true);
  const TrainController* train = Train();
  const engine::Vector3 ladder = train != nullptr && train->ladder != nullptr ? train->ladder->Position()
                                                                               : GetTransform().Position();
  GetScene()
      .Tweens()
      .MoveY(GetTransform(), ladder.y - 0.4f, 1.0f)
      .SetId(MoveId())
      .SetTarget(&Object())
      .OnComplete([this] {
        SetAnim(jumpClimbAnim, false);
        // The ladder is looked up again instead of captured, so the hop uses its position after
        // the one-second climb.
        const TrainController* t = Train();
        const engine::Vector3 l = t != nullptr && t->ladder != nullptr ? t->ladder->Position()
                                                                       : GetTransform().Position();
        JumpTo({l.x, l.y + 0.3f, 0.0f}, jumpPower, jumpDuration).OnComplete([this] {
          SetAnim(anims.moveAnim, true);
          WalkTo(AiPos(0), speedMove).OnComplete([this] {
            Face(true);
            engine::TrackEntry* take = SetAnim(takeGun, false);
            AddAnim(anims.idleAnim, true);
            auto armed = [this] {
              isThrow = false;
              SetInitData();
              StartShoot();
            };
            // With no track entry there is no completion to wait for. Arming at once keeps him
            // from being left in the grenade phase, never starting to fire.
            if (take == nullptr) {
              armed();
              return;
            }
            take->onComplete = [armed](engine::TrackEntry&) { armed(); };
          });
        });
      });
}

// ---------------------------------------------------------------- reactions

void Driver::Death() {
  StopShoot();
  SetAnim(anims.deathAnim, false);
}

// Takes the driver from the train to the ground, at once or by walking and jumping. Firing is
// stopped here and not started again by JumpUpToTrain, so the caller has to resume it.
void Driver::JumpDownDelayUpgrade(bool isImmediate) {
  if (!isAboard) {
    return;
  }
  StopShoot();
  KillMoves();
  const engine::Vector3 down = OnTrain(jumpDownPos);
  if (isImmediate) {
    StandAt(down);
    Face(false);
    SetAnim(Nogun(anims.idleWithIKAnim), true);
    return;
  }
  SetAnim(Nogun(anims.moveAnim), true);
  WalkTo(OnTrain(moveToJump), speedMove).OnComplete([this] {
    SetAnim(Nogun(anims.jumpUpAnim), false);
    AddAnim(Nogun(anims.jumpDownAnim), false);
    // OnTrain is evaluated again when the walk ends, not when it began.
    JumpTo(OnTrain(jumpDownPos), jumpPower, jumpDuration).OnComplete([this] {
      Face(false);
      SetAnim(Nogun(anims.idleWithIKAnim), true);
    });
  });
}

void Driver::JumpUpToTrain() {
  if (!isAboard) {
    return;
  }
  KillMoves();
  SetAnim(anims.jumpUpAnim, false);
  AddAnim(anims.jumpDownAnim, false);
  JumpTo(OnTrain(moveToJump), jumpPower, jumpDuration).OnComplete([this] {
    SetAnim(anims.moveAnim, true);
    WalkTo(AiPos(0), speedMove).OnComplete([this] {
      Face(true);
      SetAnim(anims.idleAnim, true);
    });
  });
}

void Driver::MoveToClaimEgg(std::function<void()> completeAction) {
  StopShoot();
  KillMoves();
  // Kept here rather than shared among the steps' callbacks: no heap copy.
  // A new fetch replaces it, as it kills the steps of the one before.
  claimEggDone_ = std::move(completeAction);
  // The train's x is read once and captured by value, so the jump points of the whole fetch, out
  // and back, refer to where the train stood at the start.
  const float trainX = Train() != nullptr ? Train()->GetTransform().Position().x : 0.0f;
  const auto o = [trainX](const engine::Vector3& v) { return engine::Vector3{v.x + trainX, v.y, 0.0f}; };
  SetAnim(Nogun(anims.moveAnim), true);
  WalkTo(o(moveToJump), speedBoostMove).OnComplete([this, o] {
    SetAnim(Nogun(anims.jumpUpAnim), false);
    AddAnim(Nogun(anims.jumpDownAnim), false);
    JumpTo(o(jumpDownPos), jumpPower, jumpDuration).OnComplete([this, o] {
      if (skeleton != nullptr) {
        // The legs run 1.2 times as fast on the ground; the scale goes back to 1 before the jump
        // aboard.
        skeleton->timeScale = 1.2f;
      }
      Face(false);
      SetAnim(Nogun(anims.moveAnim), true);
      const engine::Vector3 p = GetTransform().Position();
      // Runs to 3 units beyond the mirrored right border: with the border at 9, to x = -12. From
      // there on he uses the egg animations.
      WalkTo({-3.0f - Common::RightBorderX(), p.y, 0.0f}, speedBoostMove).OnComplete([this, o] {
        Face(true);
        SetAnim(Egg(anims.moveAnim), true);
        WalkTo(o(jumpDownPos), speedBoostMove).OnComplete([this, o] {
          if (skeleton != nullptr) {
            skeleton->timeScale = 1.0f;
          }
          SetAnim(Egg(anims.jumpUpAnim), false);
          AddAnim(Egg(anims.jumpDownAnim), false);
          JumpTo(o(moveToJump), jumpPower, jumpDuration).OnComplete([this] {
            SetAnim(Egg(anims.moveAnim), true);
            WalkTo(AiPos(0), speedMove).OnComplete([this] {
              Face(true);
              const int pick = GetScene().GetRandom().Range(1, 3);
              // The number goes between the base name and the suffix: a pick of 2 gives winAnim,
              // then 2, then egg.
              SetAnim(Egg(anims.winAnim + std::to_string(pick)), true);
              // The callback is moved out and the member emptied before the call, so the callback
              // may itself start a new fetch without its action being wiped afterwards.
              std::function<void()> done = std::move(claimEggDone_);
              claimEggDone_ = nullptr;
              if (done) {
                done();
              }
            });
          });
        });
      });
    });
  });
}

}  // namespace game
