/*
 * Keeps the train's hp and turns each change of it into what the player sees: the bar, two grades
 * of damage smoke, hit reactions and the lose sequence. trainInfo holds the values as given,
 * currentInfo the copy that boosts change, and currentHp what is left. Damage passes through
 * BaseTakeDamage, which ends in a normal hit, a boss hit or ShowLoseOrRevival; the last waits for
 * the death animation before a timed popup. Revival and ResetState bring the train back and stop
 * the pushes and popup timers still pending.
 */
#include "game/train/TrainController.h"

#include <stdexcept>

#include <algorithm>
#include <limits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Camera2D.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseGun.h"
#include "game/combat/BoosterManager.h"
#include "game/combat/TextMeshActivePooling.h"
#include "game/core/EventID.h"
#include "game/core/GameEventBus.h"
#include "game/flow/GameManager.h"
#include "game/combat/CharacterController.h"
#include "game/level/LevelManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainMovement.h"
#include "game/ui/HealBar.h"
#include "game/ui/UiManager.h"
#include "game/util/ObjectPooling.h"
#include "game/util/RoundHalfEven.h"
#include "game/util/ScaleRate.h"

namespace game {

namespace {

// The push and the return after it share this id, so one Kill stops whichever is running.
constexpr const char* kPushTrain = "PushTrain";
constexpr const char* kChangeGunFx = "ChangeGunFx";
// The waits of the lose sequence carry this id, so a new level's reset can
// stop them; they also target the train's object, so they end with it.
constexpr const char* kLoseTimer = "TrainLoseTimer";
constexpr float kUpdateGunFxTime = 2.0f;
constexpr float kPushMin = 0.5f;
constexpr float kPushMax = 0.7f;
constexpr float kPushTime = 0.5f;
// A speed in units per second, unlike kPushTime: a return over 0.65 units takes about half a
// second.
constexpr float kPushBackSpeed = 1.3f;
constexpr float kLosePopupDelay = 2.0f;
constexpr float kRevivePopupDelay = 1.0f;

// Reads the effect's own active flag. An effect that is not set counts as not shown, so
// ChangeSmokeFx enters its band again on each call.
bool IsShown(const engine::ParticleEffect* fx) { return fx != nullptr && fx->Object().ActiveSelf(); }

void ShowAndPlay(engine::ParticleEffect* fx) {
  if (fx == nullptr) {
    return;
  }
  fx->Object().SetActive(true);
  fx->Play();
}

void Hide(engine::ParticleEffect* fx) {
  if (fx != nullptr) {
    fx->Object().SetActive(false);
  }
}

}  // namespace

void TrainController::OnCreate() {
  Singleton<TrainController>::OnCreate();
  if (Object().IsDestroyPending()) {
    return;  // a second instance, already on its way out
  }
  movement = Object().GetComponent<TrainMovement>();
  if (movement == nullptr) {
    // A train set up without its movement is a fault of the scene's
    // construction; making one here would hide it behind default tuning.
    throw std::logic_error("TrainController on '" + Object().Name() +
                           "': the object has no TrainMovement; add it before the controller");
  }
}

// Valid only after OnCreate has found the component; the pointer is not checked here.
TrainMovement& TrainController::Movement() { return *movement; }

// The share is of trainInfo.hp, not of the boosted currentInfo.hp: with 100 given, a boost to 120
// and a full bar, the result is 1.2. The smoke bands, the boss hit and the medkit all work from
// this value.
float TrainController::PercentHp() const {
  if (trainInfo.hp <= 0) {
    return 0.0f;
  }
  return static_cast<float>(currentHp) / static_cast<float>(trainInfo.hp);
}

// The value is stored unclamped, so a heavy hit can leave it below zero; callers that raise hp do
// their own capping.
void TrainController::SetCurrentHp(int value) {
  currentHp = value;
  if (healBar != nullptr) {
    healBar->UpdateHpFill(value);
  }
}

// A change of train carries over the boost and the fill. With 100 given, 120 after boosts and 60
// left, boost is 1.2 and fill 0.5, so a copy with 200 hp becomes 240 with 120 left. Otherwise both
// stay 1 and the train starts full.
void TrainController::InitInfo(const TrainInfo& info, bool isChangeTrain) {
  float boost = 1.0f;
  float fill = 1.0f;
  if (isChangeTrain && trainInfo.hp > 0 && currentInfo.hp > 0) {
    boost = static_cast<float>(currentInfo.hp) / static_cast<float>(trainInfo.hp);
    fill = static_cast<float>(currentHp) / static_cast<float>(currentInfo.hp);
  }
  // The ratios above must be taken before this line, which overwrites the values they come from.
  trainInfo = info;
  currentInfo = TrainInfo::PlayCopy(info);
  ApplyModelLook();
  currentInfo.hp = RoundHalfEven(static_cast<double>(boost) * currentInfo.hp);
  // The bar needs its new maximum before SetCurrentHp updates its fill.
  if (isChangeTrain && healBar != nullptr) {
    healBar->maxHp = currentInfo.hp;
  }
  SetCurrentHp(RoundHalfEven(static_cast<double>(fill) * currentInfo.hp));
  if (engine::ParticleEffect* smoke = Movement().smokeTrainFx) {
    smoke->GetTransform().SetLocalPosition(currentInfo.pos);
    smoke->GetTransform().SetLocalEulerAngles(currentInfo.angle);
  }
}

// Needs currentInfo already replaced, as it reads the skeleton from there. The tracks are cleared
// even if the look stays the same, so an animation has to be set afterwards for the body to move.
void TrainController::ApplyModelLook() {
  engine::SkeletonAnimation* body = Movement().Skeleton();
  if (body == nullptr) {
    return;
  }
  if (currentInfo.dataAsset != nullptr) {
    body->SetSkeletonData(currentInfo.dataAsset);
    body->Initialize();
  }
  body->State().ClearTracks();
}

void TrainController::ResetState(bool isStartLevel) {
  TrainMovement& move = Movement();
  move.ResetState();
  Hide(smoke65Fx);
  Hide(smoke50Fx);
  if (gun != nullptr) {
    gun->ResetAngleShootImmediate();
  }
  // Stopped before the position is set: a running push would go on writing x, and a pending lose
  // timer would open its popup over the restarted train.
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(kPushTrain);
  tweens.Kill(kLoseTimer);
  if (isStartLevel) {
    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.Position();
    // Only x and z go back to zero; the height is kept. Revival passes false, so a revived train
    // stays where it fell.
    p.x = 0.0f;
    p.z = 0.0f;
    t.SetPosition(p);
  }
  if (CharacterController* handler = CharacterController::InstanceIfAny()) {
    handler->SetAnimIdle();
  }
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->ImpostorInitData();
  }
  SetHealPosition();
  if (healBar != nullptr) {
    healBar->SetUp(currentInfo.hp);
  }
  // Starts the smoke again, since ShowLoseOrRevival stopped it.
  if (engine::ParticleEffect* smoke = move.smokeTrainFx) {
    smoke->Object().SetActive(true);
    smoke->Play();
  }
  move.StopSmokeFly();
}

// An ordinary hit. Like the other overloads it ignores a train with no hp left, which keeps
// further hits from starting the lose sequence twice.
void TrainController::TakeDamage(int damageHit, bool isShowTextDamage) {
  if (currentHp <= 0) {
    return;
  }
  BaseTakeDamage(damageHit, {}, isShowTextDamage, false, false);
}

// A boss hit without damage text, given a default position for the hit effect.
void TrainController::TakeDamage(int damageHit) {
  if (currentHp <= 0) {
    return;
  }
  BaseTakeDamage(damageHit, {}, false, true, true);
}

// The position matters only when isFromBoss is true; an ordinary hit never reads it.
void TrainController::TakeDamage(int damageHit, const engine::Vector3& bossAttackPos, bool isShowTextDamage,
                                 bool isFromBoss) {
  if (currentHp <= 0) {
    return;
  }
  BaseTakeDamage(damageHit, bossAttackPos, isShowTextDamage, isFromBoss, true);
}

// Callers must have checked that hp is left. With 30 left, a hit of 45 gives -15 and goes to the
// lose sequence; a surviving train takes either the boss reaction or the medkit offer and hit
// sound, not both.
void TrainController::BaseTakeDamage(int damageHit, const engine::Vector3& pos, bool isShowTextDamage,
                                     bool isFromBoss, bool isHasBossHitFx) {
  SetCurrentHp(currentHp - damageHit);
  // Runs before the branches below, so an animation chosen here for the new smoke gives way to the
  // boss hit or death animation set after it.
  ChangeSmokeFx(false);
  if (isShowTextDamage) {
    if (ObjectPooling* pools = ObjectPooling::InstanceIfAny()) {
      pools->ShowDamage(GetTransform().Position(), damageHit, false, damageTextOffsetY);
    }
  }
  if (currentHp <= 0) {
    PlaySound(SingleSoundFx::TrainBreak);
    ShowLoseOrRevival();
    return;
  }
  if (isFromBoss) {
    HitFromBoss(pos, isHasBossHitFx);
    return;
  }
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->SpawnMedkitImmediate(PercentHp());
  }
  PlaySound(SingleSoundFx::TrainTakeDamage);
}

// Above 0.65 no smoke shows, above 0.5 up to 0.65 the lighter one, and from 0.5 down the heavier
// one. A band whose smoke already shows does nothing, so repeated hits do not restart its effect
// or animation. changeAnim is true after healing or a boost: a rise from 0.4 to 0.6 swaps the
// smokes and calls RestoreHpState1.
void TrainController::ChangeSmokeFx(bool changeAnim) {
  const float p = PercentHp();
  TrainMovement& move = Movement();
  if (p > 0.5f && p <= 0.65f && !IsShown(smoke65Fx)) {
    ShowAndPlay(smoke65Fx);
    Hide(smoke50Fx);
    if (changeAnim) {
      move.RestoreHpState1();
    }
    return;
  }
  if (p <= 0.5f && !IsShown(smoke50Fx)) {
    ShowAndPlay(smoke50Fx);
    Hide(smoke65Fx);
    if (changeAnim) {
      move.RestoreHpState2();
    } else {
      // Damage that reaches the lower band also changes the looping animation, idle if the train
      // has stopped before the gate and moving otherwise.
      const LevelManager* level = LevelManager::InstanceIfAny();
      if (level != nullptr && level->isTrainMovedToBeforeGate) {
        move.SetAnimIdleByState();
      } else {
        move.SetAnimMoveByState();
      }
    }
    return;
  }
  if (p > 0.65f) {
    Hide(smoke65Fx);
    Hide(smoke50Fx);
    if (changeAnim) {
      move.RestoreHpState1();
    }
  }
}

void TrainController::HitFromBoss(const engine::Vector3& bossAttackPos, bool isHasBossHitFx) {
  ShowAndPlay(bossBreakFx);
  if (isHasBossHitFx && bossHitFx != nullptr) {
    bossHitFx->GetTransform().SetPosition(bossAttackPos);
    ShowAndPlay(bossHitFx);
  }
  engine::Scene& scene = GetScene();
  if (engine::Camera2D* camera = engine::Camera2D::Main(scene)) {
    camera->ShakeCamera(shakeDuration, shakeStrength, scene.GetRandom());
  }
  TrainMovement& move = Movement();
  if (PercentHp() >= 0.5f) {
    move.SetAnim(hitNormalAnim, false);
    // Queued behind the one-shot hit, so the body returns to a looping move when the hit ends.
    move.AddAnim(move.moveState1Anim, true);
  } else {
    move.SetAnim(hitHalfAnim, false);
    move.AddAnim(move.moveState2Anim, true);
  }
  if (LevelManager* level = LevelManager::InstanceIfAny()) {
    level->ImpostorHit();
  }
  engine::TweenManager& tweens = scene.Tweens();
  tweens.Kill(kPushTrain);
  engine::Transform& t = GetTransform();
  // Measured from the present x, so a second hit during the push drives the train further. From x
  // = 0 a draw of 0.6 moves it to 0.6 in half a second.
  const float pushedX = t.Position().x + scene.GetRandom().Range(kPushMin, kPushMax);
  tweens.MoveX(t, pushedX, kPushTime)
      .SetEase(engine::Ease::OutCubic)
      .SetId(kPushTrain)
      .OnComplete([this] {
        TrainMovement& m = Movement();
        // Read when the push ends, not when the hit lands, so the return heads for the target's
        // place at that time.
        const float backX = m.trainTarget != nullptr ? m.trainTarget->Position().x : 0.0f;
        GetScene()
            .Tweens()
            .MoveX(GetTransform(), backX, kPushBackSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::OutSine)
            .SetId(kPushTrain);
      });
}

// Order matters here: play is paused first, then the body alone is set running for the death
// animation, whose completion leads to the popup.
void TrainController::ShowLoseOrRevival() {
  ++loseSequenceCount;
  LevelManager* level = LevelManager::InstanceIfAny();
  if (AnalyticsEvents* analytics = AnalyticsEvents::InstanceIfAny()) {
    analytics->PushEventVersionAndLevel("LEVEL_DIE_", "_" + (level != nullptr ? level->CurrentCPWaveTurn() : ""));
  }
  UiManager::Instance().ShowBarrier();
  GameManager::Instance().PauseAll();
  GameEventBus::Instance().PostEvent(this, EventID::StopShoot);
  TrainMovement& move = Movement();
  if (move.smokeTrainFx != nullptr) {
    move.smokeTrainFx->Stop();
  }
  engine::SkeletonAnimation* body = move.Skeleton();
  // A body left at time scale 0, as PauseMove leaves it, would never finish dieAnim, and no popup
  // would follow. This therefore has to come after PauseAll.
  if (body != nullptr) {
    body->timeScale = 1.0f;
  }
  // The completion is hooked before the crew react: a reaction that touched
  // the train's animation could otherwise recycle the entry first.
  engine::TrackEntry* entry = move.SetAnim(dieAnim, false);
  if (entry != nullptr) {
    entry->onComplete = [this](engine::TrackEntry&) { OnDieAnimComplete(); };
  }
  if (CharacterController* handler = CharacterController::InstanceIfAny()) {
    handler->Lose();
  }
  if (level != nullptr) {
    level->ImpostorLose();
  }
  if (entry == nullptr) {
    // No skeleton to wait for: the sequence goes on at once.
    OnDieAnimComplete();
  }
}

void TrainController::OnDieAnimComplete() {
  engine::TweenManager& tweens = GetScene().Tweens();
  // If the revive offer has already been shown, the level is lost and the lose popup follows after
  // two seconds; otherwise the offer comes after one.
  if (GameManager::Instance().isReviveShown) {
    if (LevelManager* level = LevelManager::InstanceIfAny()) {
      level->TrainLose();
    }
    tweens.CreateSequence()
        .AppendInterval(kLosePopupDelay)
        .AppendCallback([] {
          UiManager& ui = UiManager::Instance();
          ui.ShowWinLosePopup(false);
          ui.DisableBarrier();
        })
        .SetId(kLoseTimer)
        .SetTarget(&Object());
    return;
  }
  tweens.CreateSequence()
      .AppendInterval(kRevivePopupDelay)
      .AppendCallback([this] {
        // Time stops only once the wait is over, together with the popup. The barrier raised by
        // ShowLoseOrRevival stays until the popup has been shown.
        GetScene().GetTime().SetTimeScale(0.0f);
        UiManager& ui = UiManager::Instance();
        ui.ShowRevivePopup();
        ui.DisableBarrier();
      })
      .SetId(kLoseTimer)
      .SetTarget(&Object());
}

void TrainController::RestoreHp(float percent) {
  const int add = ScaleRate(percent).Scale(currentInfo.hp);
  // Capped at the boosted maximum: with 100 of 120 left, an addition of 36 gives 120.
  SetCurrentHp(std::min(currentInfo.hp, currentHp + add));
  ChangeSmokeFx(true);
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->ResetMedkitAfterChangeHp();
  }
}

// Raises the maximum and keeps the fill: 50 of 100 with a gain of 20 becomes 60 of 120. An old
// maximum of zero counts as full, which avoids the division.
void TrainController::ChangeBaseHp(float percent) {
  const int old = currentInfo.hp;
  const double fill = old > 0 ? static_cast<double>(currentHp) / old : 1.0;
  // Summed wide and clamped, so no boost of the data's largest values can wrap around.
  const long long raised = static_cast<long long>(old) + ScaleRate(percent).Scale(old);
  // The floor of 1 keeps the maximum usable as a divisor for the next fill.
  currentInfo.hp = static_cast<int>(std::clamp<long long>(raised, 1, std::numeric_limits<int>::max()));
  const int newHp = RoundHalfEven(fill * currentInfo.hp);
  if (healBar != nullptr) {
    healBar->ChangeMaxHp(newHp, currentInfo.hp);
  }
  SetCurrentHp(newHp);
  ChangeSmokeFx(true);
}

void TrainController::Revival() {
  // Hp has to be above zero again first, since damage and the idle animation before the gate are
  // ignored while it is not.
  SetCurrentHp(currentInfo.hp);
  ResetState(false);
}

void TrainController::ShowLevelUpfx() {
  PlaySound(SingleSoundFx::TrainLevelUp);
  ShowAndPlay(levelUpFx);
  if (TextMeshActivePooling* texts = TextMeshActivePooling::Instance()) {
    engine::Vector3 p = GetTransform().Position();
    p.y += levelUpTextOffsetY;
    texts->Show(p, std::string_view("Level Up!"));
  }
  if (AnalyticsEvents* analytics = AnalyticsEvents::InstanceIfAny()) {
    analytics->PushEventVersionAndLevel("LEVEL_LEVELUP_",
                                        "_" + std::to_string(GameManager::Instance().currentTrainLevel));
  }
}

void TrainController::PlayUpdateGunFx() {
  engine::TweenManager& tweens = GetScene().Tweens();
  // Without this, calls at 0 and 1.5 seconds would let the first timer hide the effect at 2
  // seconds instead of 3.5.
  tweens.Kill(kChangeGunFx);
  ShowAndPlay(updateGunFx);
  // The timer holds the effect it showed, so it hides that one even if updateGunFx is set to
  // another meanwhile.
  engine::ParticleEffect* fx = updateGunFx;
  tweens.CreateSequence()
      .AppendInterval(kUpdateGunFxTime)
      .AppendCallback([fx] { Hide(fx); })
      .SetId(kChangeGunFx)
      .SetTarget(&Object());
}

// Freezes only the skeleton; its track stays in place, so ContinueMove resumes at the same frame.
void TrainController::PauseMove() {
  if (engine::SkeletonAnimation* body = Movement().Skeleton()) {
    body->timeScale = 0.0f;
  }
}

void TrainController::ContinueMove() {
  if (engine::SkeletonAnimation* body = Movement().Skeleton()) {
    body->timeScale = 1.0f;
  }
}

void TrainController::SetIdleAnimStopBeforeGate() {
  // A train without hp keeps its death animation, whose completion the lose sequence waits for.
  if (currentHp <= 0) {
    return;
  }
  TrainMovement& move = Movement();
  move.SetAnimIdleByState();
  move.StopSmokeFly();
}

// Without a level the bar takes the lower place, as it does when the gunner cannot shoot.
void TrainController::SetHealPosition() {
  const LevelManager* level = LevelManager::InstanceIfAny();
  if (level != nullptr && level->GunnerCanShoot()) {
    SetHealPosUp();
  } else {
    SetHealPosBot();
  }
}

void TrainController::SetHealPosUp() {
  if (healBar != nullptr) {
    healBar->GetTransform().SetLocalPosition(healTopPos);
  }
}

void TrainController::SetHealPosBot() {
  if (healBar != nullptr) {
    healBar->GetTransform().SetLocalPosition(healBotPos);
  }
}

}  // namespace game
