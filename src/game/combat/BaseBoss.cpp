/*
 * Takes a boss from set-up through walking and damage to its death, and tells the level when it is
 * gone. SetStats and SetLook copy in the data that SetUpBaseData and the animations draw on, so
 * they come first. Walks and delays are tweens under the instance id, which lets StopEverything
 * drop them together. A fatal hit in TakeDamage leads through Death to DieAndSlide, which stops
 * the boss, drops its rewards and slides it away; the end of the slide destroys and reports it.
 */
#include "game/combat/BaseBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/Renderer2D.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/level/BossData.h"
#include "game/level/LevelManager.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainController.h"
#include "game/ui/HealBar.h"
#include "game/util/ObjectPooling.h"

namespace game {

void BaseBoss::SetStats(const BossTemplate& entry) {
  BaseDamage = entry.BaseDamage;
  Hp = entry.Hp;
  speedMove = entry.speedMove;
  expSeedType = entry.expSeedType;
  expSeedCount = entry.expSeedCount;
  offsetDamageY = entry.offsetDamageY;
  isHasEggReward = entry.isHasEggReward;
  isHasExpReward = entry.isHasExpReward;
}

void BaseBoss::SetLook(const BossPrefabValues& values) {
  sounds = values.sounds;
  idleAnim = values.idleAnim;
  moveAnim = values.moveAnim;
  deathAnim = values.deathAnim;
}

void BaseBoss::OnCreate() {
  // The id exists from creation, so a set-up in the frame the boss is built
  // (before its first frame) already tags its tweens.
  instanceId = std::to_string(Object().GetInstanceID());
  if (collider2D == nullptr) {
    collider2D = Object().GetComponent<engine::Collider2D>();
  }
}

void BaseBoss::OnStart() {
  // The flag keeps the listener from being added twice and tells OnDestroy whether there is one to
  // remove.
  if (skeleton != nullptr && !isListening_) {
    eventListener_ = skeleton->State().AddEventListener(
        [this](engine::TrackEntry& entry, const engine::EventData& event) { HandleAnimationStateEvent(entry, event); });
    isListening_ = true;
  }
}

void BaseBoss::OnEnable() {
  if (collider2D == nullptr) {
    collider2D = Object().GetComponent<engine::Collider2D>();
  }
  if (collider2D != nullptr) {
    // BeginDeath switches the collider off, so a boss enabled again needs it back on to be hit.
    collider2D->SetEnabled(true);
  }
  engine::Scene& scene = GetScene();
  if (engine::Camera2D* camera = engine::Camera2D::Main(scene)) {
    const TrainController* train = Train();
    const float duration = train != nullptr ? train->shakeDuration : 0.3f;
    const float strength = train != nullptr ? train->shakeStrength : 0.3f;
    // Without a train both numbers fall back to 0.3. Only the duration is stretched by the loop
    // count; the strength is passed as it is.
    camera->ShakeCamera(duration * kEntranceShakeLoops, strength, scene.GetRandom());
  }
}

void BaseBoss::OnDestroy() {
  // The listener captures this, so it must not stay on the skeleton once the boss is gone.
  if (skeleton != nullptr && isListening_) {
    skeleton->State().RemoveListener(eventListener_);
    isListening_ = false;
  }
  GetScene().Tweens().Kill(instanceId);
  // Whoever still aims at this boss lets go of it: the scene lives on into
  // later levels, and a pointer kept past this frame would dangle.
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->ForgetBoss(*this);
  }
}

void BaseBoss::SetUpBaseData(ScaleRate damageRate, ScaleRate hpRate) {
  // Hp and BaseDamage stay unscaled, so a second set-up scales from the same base and the rates do
  // not pile up.
  totalHp = currentHp = hpRate.Scale(Hp);
  currentDamage = damageRate.Scale(BaseDamage);
  StartMove();
  if (healBar != nullptr) {
    healBar->SetUp(currentHp);
  }
  PlaySoundFx(sounds.spawnSound);
}

// Takes the numbers as final: no rates apply, the base values and reward flags from SetStats are
// overwritten, and no spawn sound is played.
void BaseBoss::SetUpBaseData(int baseDamage, int baseHp, bool isRewardEgg, bool isRewardExp) {
  BaseDamage = baseDamage;
  Hp = currentHp = baseHp;
  currentDamage = baseDamage;
  StartMove();
  if (healBar != nullptr) {
    healBar->SetUp(currentHp);
  }
  isHasEggReward = isRewardEgg;
  isHasExpReward = isRewardExp;
}

void BaseBoss::StartMove() { SetAnim(moveAnim, true); }

void BaseBoss::ContinueAttack() {
  if (IsDeath()) {
    return;  // a dead boss is not raised by a revival
  }
  StartMove();
}

void BaseBoss::TakeDamage(int damageHit, bool isHasCrit) {
  // Without this a second hit on a dying boss would start its death again and hand out the rewards
  // twice.
  if (currentHp <= 0) {
    return;
  }
  currentHp -= damageHit;
  engine::Vector3 at = GetTransform().Position();
  at.y += offsetDamageY;
  if (ObjectPooling* pools = ObjectPooling::InstanceIfAny()) {
    pools->ShowDamage(at, damageHit, isHasCrit, 0.0f);
  }
  if (healBar != nullptr) {
    healBar->UpdateHpFill(currentHp);
  }
  PlaySoundFx(SingleSoundFx::SpiderCreepTakeDamage);
  // Checked last, so the damage number and the bar show the fatal hit before Death hides the bar.
  if (currentHp <= 0) {
    Death();
  }
}

void BaseBoss::BeginDeath() {
  if (collider2D != nullptr) {
    collider2D->SetEnabled(false);
  }
  // Must come before SlideOff: the death slide carries the same instance id, and this would kill
  // it too.
  StopEverything();
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->BossDying(*this);
  }
}

void BaseBoss::Death() {
  // ReportGone still reads members after the Destroy call, so the object has to live on past that
  // call.
  DieAndSlide([this] {
    GetScene().Destroy(Object());
    ReportGone();
  });
}

void BaseBoss::DieAndSlide(engine::TweenCallback onArrival) {
  BeginDeath();
  SetAnim(deathAnim, false);
  // Empties track 1, so that nothing left playing there lies over the death animation.
  ClearTrack(1);
  if (healBar != nullptr) {
    healBar->Object().SetActive(false);
  }
  // Done before the slide starts, so the rewards drop where the boss died and not where it ends
  // up.
  GiveRewards(GetTransform().Position());
  SlideOff(std::move(onArrival));
  PlayDeathSounds();
}

void BaseBoss::SlideOff(engine::TweenCallback onArrival) {
  // speedMove is a speed here, so the time taken depends on where the boss fell: at speed 2, a
  // distance of 6 takes 3 s.
  auto slide = GetScene()
                   .Tweens()
                   .MoveX(GetTransform(), kDeathSlideX, speedMove)
                   .SetSpeedBased()
                   .SetEase(engine::Ease::Linear)
                   .SetId(instanceId)
                   .SetTarget(&Object());
  // With an empty callback the boss only slides; nothing here then destroys or reports it.
  if (onArrival) {
    slide.OnComplete(std::move(onArrival));
  }
}

bool BaseBoss::IsReadyToDecide() {
  if (IsDeath()) {
    return false;
  }
  // More than a query: with the train down, or no train at all, it also puts the boss into its
  // idle animation.
  if (IsTrainDown()) {
    SetAnim(idleAnim, true);
    return false;
  }
  return true;
}

void BaseBoss::GiveRewards(const engine::Vector3& at) {
  if (isHasExpReward) {
    if (ObjectPooling* pools = ObjectPooling::InstanceIfAny(); pools != nullptr && pools->expsPooling != nullptr) {
      pools->expsPooling->ShowWithCountInRectangle(expSeedType, at, kSeedMinX, kSeedMaxX, kSeedMinY, kSeedMaxY,
                                                   expSeedCount);
    }
  }
  if (isHasEggReward) {
    if (GameManager* gm = GameManager::InstanceIfAny()) {
      gm->SpawnEgg(at);
    }
  }
}

void BaseBoss::PlayDeathSounds() {
  PlaySoundFx(sounds.deadSound);
  // Tied to the object but not to the instance id: killing by id alone leaves this sound pending,
  // while StopEverything, which also kills by object, ends it.
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(kDefeatSoundDelay)
      .AppendCallback([] { PlaySound(SingleSoundFx::BossDefeat); })
      .SetTarget(&Object());
}

void BaseBoss::ReportGone() {
  // The level hears BossDeath at most once from each boss, however many paths lead here.
  if (isReported_) {
    return;
  }
  isReported_ = true;
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->BossDeath();
  }
}

// Skips ReportGone, so the level gets no BossDeath; OnDestroy still makes it forget the boss.
void BaseBoss::DestroyAll() { GetScene().Destroy(Object()); }

void BaseBoss::SetIdleTrainLose() {
  if (IsDeath()) {
    return;  // its death slide goes on: the flow still waits for its end
  }
  // The stop is not final: ContinueAttack sets a living boss walking again after a revival.
  SetAnim(idleAnim, true);
  if (skeleton != nullptr) {
    skeleton->State().SetEmptyAnimation(1, kTrackMixOut);
  }
  StopEverything();
}

void BaseBoss::StopEverything() {
  StopAllRoutines();
  engine::TweenManager& tweens = GetScene().Tweens();
  // The id reaches walks and delays; the kill by object below also catches tweens that carry only
  // the target, such as the defeat sound.
  tweens.Kill(instanceId);
  tweens.Kill(Object());
}

void BaseBoss::HandleAnimationStateEvent(engine::TrackEntry& entry, const engine::EventData& event) {
  if (event.name == "SoundFoot") {
    PlaySoundFx(SingleSoundFx::BossFoot);
  }
  // Receives every event, footsteps included, so a handler there must expect "SoundFoot" as well.
  RegisterAnimationEventExtra(entry, event);
}

// Returns null without a skeleton, so callers must check before using the entry.
engine::TrackEntry* BaseBoss::SetAnim(int track, std::string_view name, bool loop) {
  return skeleton != nullptr ? skeleton->SetAnimation(track, name, loop) : nullptr;
}

engine::TrackEntry* BaseBoss::AddAnim(int track, std::string_view name, bool loop) {
  return skeleton != nullptr ? skeleton->AddAnimation(track, name, loop, 0.0f) : nullptr;
}

void BaseBoss::ClearTrack(int track) {
  if (skeleton != nullptr) {
    skeleton->State().SetEmptyAnimation(track, kTrackMixOut);
  }
}

void BaseBoss::WalkTo(float targetX, float speed, bool isJitter, engine::TweenCallback then) {
  // The random number is drawn only with isJitter, so an exact walk does not advance the scene's
  // random sequence.
  const float jitter = isJitter ? GetScene().GetRandom().Range(-kJitter, kJitter) : 0.0f;
  GetScene()
      .Tweens()
      .MoveX(GetTransform(), targetX + jitter, speed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(instanceId)
      .SetTarget(&Object())
      .OnComplete(std::move(then));
}

void BaseBoss::After(float seconds, engine::TweenCallback then) {
  // A tween rather than a bare timer, so a death or StopEverything during the wait drops `then`
  // and it never runs.
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(seconds)
      .AppendCallback(std::move(then))
      .SetId(instanceId)
      .SetTarget(&Object());
}

void BaseBoss::PlaySoundFx(SingleSoundFx id) const { PlaySound(id); }

TrainController* BaseBoss::Train() const { return TrainController::InstanceIfAny(); }

float BaseBoss::TrainPercentHp() const {
  const TrainController* train = Train();
  // A missing train reads as 0, in step with IsTrainDown, which counts it as down.
  return train != nullptr ? train->PercentHp() : 0.0f;
}

bool BaseBoss::IsTrainDown() const {
  const TrainController* train = Train();
  return train == nullptr || train->CurrentHp() <= 0;
}

}  // namespace game
