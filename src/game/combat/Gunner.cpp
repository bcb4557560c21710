/*
 * Moves the gunner through his stages with tweens and skeleton animations, each stage starting the
 * next from its completion callback. The run to the train and the leap aboard share the id
 * kMoveToTrain, while station hops use the base class's per-fighter id, so either group can be
 * killed without the other. The ReceiveGunnerYellow key is written at the leap, and the station
 * hops and SetScareInTrain do nothing until it is 1. Whether he carries the egg is read from the
 * current animation's name, so it has to be asked before a new animation is set.
 */
#include "game/combat/Gunner.h"

#include "engine/anim/TrackEntry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"
#include "game/combat/CrewBossTarget.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/level/LevelManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

constexpr const char* kMoveToTrain = "GunnerMoveToTrain";
constexpr const char* kDie = "GunnerDie";

bool IsReceived() { return SavedStore::GetInt(SavedKeyName::ReceiveGunnerYellow, 0) == 1; }

}  // namespace

void Gunner::OnCreate() {
  ImpostorAIBase::OnCreate();
  SelfInstance<Gunner>::Set(this);
}

void Gunner::OnDestroy() {
  ImpostorAIBase::OnDestroy();
  SelfInstance<Gunner>::ClearIf(this);
  // Cleared only while it still points here, so a gunner who has since taken the slot keeps it.
  if (LevelManager* level = LevelManager::InstanceIfAny(); level != nullptr && level->gunner == this) {
    level->gunner = nullptr;
  }
}

// The boss listener follows the object's activity, so a gunner shown again
// still hears the next boss.
void Gunner::OnEnable() {
  GameEventBus& bus = GameEventBus::Instance();
  // The old handle goes first, so enabling twice does not leave two boss listeners.
  bus.RemoveListener(this, EventID::HasBoss, onHasBoss_);
  onHasBoss_ = bus.RegisterListener(this, EventID::HasBoss, [this](const void*) { OnHasBoss(); });
}

void Gunner::OnDisable() { GameEventBus::Instance().RemoveListener(this, EventID::HasBoss, onHasBoss_); }

// Both tests are needed: the leap runs under the same tween id, but ArriveAtTrain has cleared the
// flag by then, so a boss appearing in mid-leap does not turn him back.
bool Gunner::MovingToTrain() const {
  return isMovingToTrain_ && GetScene().Tweens().IsPlaying(kMoveToTrain);
}

void Gunner::SetIdleEgg() { SetAnim(anims.idleWithEggAnim, true); }

void Gunner::MoveToTrainStartPos(bool isNormal) {
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(kMoveToTrain);
  SetAnim(anims.moveWithEggAnim, true);
  Face(false);
  TrainController* train = Train();
  // Without a train the goal stays where he already stands.
  engine::Vector3 goal = GetTransform().Position();
  if (train != nullptr) {
    const engine::Transform* target = train->Movement().trainTarget;
    const engine::Vector3 t = target != nullptr ? target->Position() : train->GetTransform().Position();
    // The goal is taken once, at the start of the run. With the target at x = 10 and an offset of
    // -3 he runs to x = 7, even if the target moves on meanwhile.
    goal = {t.x + jumpPosWithTrain.x, t.y + jumpPosWithTrain.y, 0.0f};
  }
  isMovingToTrain_ = true;
  tweens.Move(GetTransform(), goal, isNormal ? speedNormalMove : speedBoostMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(kMoveToTrain)
      .SetTarget(&Object())
      .OnComplete([this] { ArriveAtTrain(); });
}

void Gunner::ArriveAtTrain() {
  isMovingToTrain_ = false;
  SetAnim(anims.jumpUpWithEggAnim, false);
  AddAnim(anims.jumpDownWithEggAnim, false);
  PlaySound(SingleSoundFx::Jump);
  // Saved at take-off, not on landing, so he counts as received even if the leap is cut short.
  SavedStore::SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  if (AnalyticsEvents* analytics = AnalyticsEvents::InstanceIfAny()) {
    analytics->PushEventVersionAndLevel("LEVEL_START_AI_", "");
  }
  GetScene()
      .Tweens()
      .Jump(GetTransform(), AiPos(0), jumpPower, 1, jumpDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetId(kMoveToTrain)
      .SetTarget(&Object())
      .OnComplete([this] {
        // He joins the train only on landing; if the leap is killed, neither PutAboard nor
        // NoteCrewJoined is reached.
        Face(true);
        SetAnim(anims.scareEggAnim, true);
        PutAboard();
        if (LevelManager* level = LevelManager::InstanceIfAny()) {
          level->NoteCrewJoined("gunner");
        }
      });
}

// Breaks off the run, plays the surprise once and starts the run again at speedBoostMove. The flag
// is down during the surprise, so a second boss event in that time is ignored.
void Gunner::OnHasBoss() {
  if (!MovingToTrain()) {
    return;
  }
  GetScene().Tweens().Kill(kMoveToTrain);
  isMovingToTrain_ = false;
  Face(true);
  engine::TrackEntry* surprise = SetAnim(anims.surpriseEggAnim, false);
  PlaySound(surpriseSound);
  // With no track entry there is no completion to wait for, so the run resumes at once.
  if (surprise == nullptr) {
    MoveToTrainStartPos(false);
    return;
  }
  surprise->onComplete = [this](engine::TrackEntry&) { MoveToTrainStartPos(false); };
}

// Ends the run and the leap alike, since both carry kMoveToTrain; walks and jumps under the base
// class's id are not touched.
void Gunner::KillAll() {
  GetScene().Tweens().Kill(kMoveToTrain);
  isMovingToTrain_ = false;
  SetAnim(anims.idleAnim, false);
}

void Gunner::ShowImpactFx(const engine::Vector3& pos) {
  if (MultiEffectFxPooling* impacts = ObjectPooling::Instance().impostorImpactPooling) {
    impacts->Show(static_cast<int>(gunInfo.gunType), pos);
  }
}

void Gunner::SetScareInTrain() {
  // The egg test leaves an armed gunner alone, as his animations would otherwise be replaced by
  // the scared one.
  if (!IsReceived() || !IsCarryingEgg()) {
    return;
  }
  StandAt(AiPos(0));
  Face(true);
  SetAnim(anims.scareEggAnim, true);
}

void Gunner::Death() {
  StopShoot();
  // The egg test is evaluated before SetAnim replaces the animation it looks at.
  SetAnim(IsCarryingEgg() ? anims.deathEggAnim : anims.deathAnim, false);
  const engine::Vector3 at = AiPos(0);
  // He sinks to 0.6 below the first stand point within half a second: a point at y = 1.0 leaves
  // him at 0.4. SetInitData kills this tween by its id when he is made ready again.
  GetScene()
      .Tweens()
      .Move(GetTransform(), {at.x, at.y - 0.6f, 0.0f}, 0.5f)
      .SetId(kDie)
      .SetTarget(&Object());
}

// Keeps the current enemy until its object goes inactive, then looks for another, and turns to a
// boss only when no enemy is found. The firing loop's HasLiveTarget reads the two target fields
// set here.
void Gunner::UpdateAim() {
  if (enemyTarget == nullptr || !enemyTarget->Object().ActiveInScene()) {
    const EnemyPooling* pool = EnemyPooling::Instance();
    enemyTarget = pool != nullptr ? pool->FindOneEnemyPossibleTransform() : nullptr;
  }
  if (enemyTarget != nullptr) {
    if (ikControl != nullptr) {
      ikControl->SetPosition(enemyTarget->Position());
    }
    return;
  }
  bossTarget = CrewBossTarget::Choose(bossTarget);
  if (bossTarget != nullptr && ikControl != nullptr) {
    ikControl->SetPosition(CrewBossTarget::AimPoint(*bossTarget));
  }
}

// ---------------------------------------------------------------- station hop

void Gunner::JumpDownDelayUpgrade(bool isImmediate) {
  if (!IsReceived()) {
    return;
  }
  StopShoot();
  KillMoves();
  // Read before any SetAnim below, because the answer comes from the animation playing now.
  const bool egg = IsCarryingEgg();
  const engine::Vector3 down = OnTrain(jumpDownPos);
  if (isImmediate) {
    StandAt(down);
    Face(false);
    SetAnim(egg ? anims.idleWithEggAnim : anims.idleAnim, true);
    return;
  }
  if (egg) {
    SetAnim(anims.moveWithEggAnim, true);
    // With the egg he first walks to the jump-off point. The landing point is worked out again
    // when that walk ends, so it fits the train's position at take-off.
    WalkTo(OnTrain(moveToJump), speedMove).OnComplete([this] {
      SetAnim(anims.jumpUpWithEggAnim, false);
      AddAnim(anims.jumpDownWithEggAnim, false);
      JumpTo(OnTrain(jumpDownPos), jumpPower, jumpDuration).OnComplete([this] {
        Face(false);
        SetAnim(anims.idleWithEggAnim, true);
      });
    });
    return;
  }
  SetAnim(anims.jumpUpAnim, false);
  AddAnim(anims.jumpDownAnim, false);
  // Without the egg he leaps straight from where he stands, so the arc is three times as strong: a
  // jumpPower of 1 gives 3, over a fixed 0.7 seconds.
  JumpTo(down, 3.0f * jumpPower, 0.7f).OnComplete([this] {
    Face(false);
    SetAnim(anims.idleAnim, true);
  });
}

void Gunner::JumpUpToTrain() {
  if (!IsReceived()) {
    return;
  }
  // A hop down still under way would otherwise keep moving him against the hop up.
  KillMoves();
  if (IsCarryingEgg()) {
    SetAnim(anims.jumpUpWithEggAnim, false);
    AddAnim(anims.jumpDownWithEggAnim, false);
    JumpTo(OnTrain(moveToJump), jumpPower, jumpDuration).OnComplete([this] {
      SetAnim(anims.moveWithEggAnim, true);
      WalkTo(AiPos(0), speedMove).OnComplete([this] {
        SetAnim(anims.idleWithEggAnim, true);
        Face(true);
      });
    });
    return;
  }
  SetAnim(anims.jumpUpAnim, false);
  AddAnim(anims.jumpDownAnim, false);
  JumpTo(OnTrain(moveToJump), jumpPower, jumpDuration).OnComplete([this] {
    SetAnim(anims.moveAnim, true);
    WalkTo(AiPos(0), speedMove).OnComplete([this] {
      // From the first stand point he jumps to index 4, then to 2, and walks to 1. AiPos clamps,
      // so on a train with three points index 4 is the same place as index 2.
      JumpTo(AiPos(4), jumpPower, jumpDuration).OnComplete([this] {
        Face(true);
        JumpTo(AiPos(2), jumpPower, jumpDuration).OnComplete([this] {
          SetAnim(anims.moveAnim, true);
          WalkTo(AiPos(1), speedMove).OnComplete([this] { SetAnim(anims.idleAnim, true); });
        });
      });
    });
  });
}

}  // namespace game
