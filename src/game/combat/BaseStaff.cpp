/*
 * Runs one crew member's shared states: entering, working, leaving and drifting away.
 * SetUpStartInfo places him and queues the virtual MoveToTrain, while WalkTo and JumpTo are the
 * building blocks of a route and report its end through their callbacks. Animation events, not a
 * timer, trigger footsteps and work sounds; each work sound's source and its end time go into two
 * parallel vectors that OnUpdate prunes. The moves and the entry delay share the MoveId tween id,
 * so starting a new state first calls StopTimedCalls, or an old callback could still fire in the
 * new state.
 */
#include "game/combat/BaseStaff.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/combat/StaffSceneValues.h"
#include "game/core/Common.h"
#include "game/level/ParallaxManager.h"

namespace game {

namespace {
// Overlapping work sounds of one member: a swing every fraction of a second
// under a clip of about as long.
constexpr std::size_t kExpectedOverlap = 8;
}  // namespace

void BaseStaff::Configure(const StaffSceneValues& v) {
  // Here, when the member is built, rather than when he first comes on in
  // the middle of a level.
  fixSoundPlayed.reserve(kExpectedOverlap);
  fixSoundEnds_.reserve(kExpectedOverlap);
  idleAnim = v.idleAnim;
  moveAnim = v.moveAnim;
  jumpUpAnim = v.jumpUpAnim;
  jumpDownAnim = v.jumpDownAnim;
  fixAnim = v.fixAnim;
  waveHandAnim = v.waveHandAnim;
  fixEvent = v.fixEvent;
  fixSound = v.fixSound;
  dir = v.dir;
  posInitY = v.posInitY;
  speedMove = v.speedMove;
  targetFix = v.targetFix;
  moveToTrainDelay = v.moveToTrainDelay;
  waitPos = v.waitPos;
}

// The skeleton must be assigned before this runs, because nothing else here adds the listener;
// without a skeleton, footsteps and work sounds have no trigger.
void BaseStaff::OnCreate() {
  if (skeleton != nullptr) {
    eventListener_ = skeleton->State().AddEventListener(
        [this](engine::TrackEntry&, const engine::EventData& event) { OnAnimationEvent(event); });
  }
}

void BaseStaff::OnDestroy() {
  if (skeleton != nullptr && eventListener_ != 0) {
    skeleton->State().RemoveListener(eventListener_);
    eventListener_ = 0;
  }
}

// Footstep names are tested first, so a fixEvent with the same name as a footstep would play the
// step only.
void BaseStaff::OnAnimationEvent(const engine::EventData& event) {
  if (event.name == "SoundFoot1") {
    PlaySound(SingleSoundFx::FootRight);
  } else if (event.name == "SoundFoot2") {
    PlaySound(SingleSoundFx::FootLeft);
  } else if (event.name == fixEvent && HasFixSound()) {
    PlayFixSound();
    if (fixFx != nullptr) {
      // The effect's object is switched on before Play, and an effect already playing is left to
      // run rather than restarted by each swing.
      if (!fixFx->Object().ActiveSelf()) {
        fixFx->Object().SetActive(true);
      }
      if (!fixFx->IsPlaying()) {
        fixFx->Play();
      }
    }
  }
}

void BaseStaff::PlayFixSound() {
  if (!HasFixSound()) {
    return;
  }
  SoundManager* sounds = SoundManager::Instance();
  if (sounds == nullptr) {
    return;
  }
  // fixAudioSource holds just the latest source, even a null one; earlier sounds that still play
  // are reachable only through the list.
  engine::AudioSource* source = sounds->PlayAndReturnSingleSoundFx(fixSound, false);
  fixAudioSource = source;
  if (source == nullptr || source->Clip() == nullptr) {
    return;  // nothing sounds: nothing to stop later
  }
  // Both vectors grow together: entry i of one belongs to entry i of the other. A clip of 0.8 s
  // started at real time 10.0 gets the end 10.8.
  fixSoundPlayed.push_back(source);
  fixSoundEnds_.push_back(GetScene().GetTime().RealTime() + source->Clip()->Length());
}

void BaseStaff::ForgetFinishedSounds() {
  const double now = GetScene().GetTime().RealTime();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < fixSoundPlayed.size(); ++i) {
    // The manager takes the source back in the frame its clip has had its
    // length; this runs earlier in that frame, so the entry is gone first.
    if (fixSoundEnds_[i] - now > 1e-6) {
      fixSoundPlayed[kept] = fixSoundPlayed[i];
      fixSoundEnds_[kept] = fixSoundEnds_[i];
      ++kept;
    } else if (fixAudioSource == fixSoundPlayed[i]) {
      fixAudioSource = nullptr;
    }
  }
  fixSoundPlayed.resize(kept);
  fixSoundEnds_.resize(kept);
}

void BaseStaff::StopSource(engine::AudioSource* source) const {
  // Only a source still in the list is still this member's sound.
  if (source != nullptr && std::find(fixSoundPlayed.begin(), fixSoundPlayed.end(), source) != fixSoundPlayed.end()) {
    source->Stop();
  }
}

// Pruning comes before the early return, since sounds need it whether or not the member is
// drifting.
void BaseStaff::OnUpdate() {
  ForgetFinishedSounds();
  if (!isMoveToOutScreen) {
    return;
  }
  const ParallaxManager* parallax = ParallaxManager::InstanceIfAny();
  const float speed = parallax != nullptr ? parallax->currentSpeedMove : 0.0f;
  engine::Vector3 p = GetTransform().Position();
  p.x -= speed * GetScene().GetTime().DeltaTime();
  GetTransform().SetPosition(p);
  // The limit mirrors the entry position, one unit beyond the border: with a right border of 5 he
  // hides once x is below -6. The flag is cleared first so that he does not resume drifting when
  // shown again.
  if (p.x < -(Common::RightBorderX() + 1.0f)) {
    isMoveToOutScreen = false;
    Object().SetActive(false);
  }
}

// Forgets the sources without stopping them: sounds under way play out, and a member shown again
// holds no source that may since serve another sound.
void BaseStaff::OnDisable() {
  fixSoundPlayed.clear();
  fixSoundEnds_.clear();
  fixAudioSource = nullptr;
}

// The instance id keeps the name distinct per member, so killing one member's tweens leaves the
// others' alone.
const std::string& BaseStaff::MoveId() const {
  // Named on first use: a member built hidden is called before his first activation.
  if (moveId_.empty()) {
    moveId_ = "Staff_" + std::to_string(Object().GetInstanceID());
  }
  return moveId_;
}

// Killing by id covers tweens and sequences only; routines started on this component need the
// second call.
void BaseStaff::StopTimedCalls() {
  GetScene().Tweens().Kill(MoveId());
  StopAllRoutines();
}

void BaseStaff::StopFixFx() {
  if (fixFx != nullptr) {
    fixFx->Stop();
  }
}

void BaseStaff::StandAt(const engine::Vector3& position) { GetTransform().SetPosition({position.x, position.y, 0.0f}); }

// The side follows dir: with 1 and a right border of 5 he starts at x = 6 facing left, with -1 at
// x = -6 facing right. The old calls are stopped first, so a repeated entry cannot leave two
// delayed starts pending.
void BaseStaff::SetUpStartInfo() {
  StopTimedCalls();
  isMoveToOutScreen = false;
  StandAt({(Common::RightBorderX() + 1.0f) * static_cast<float>(dir), posInitY.GetRandom(), 0.0f});
  Face(dir < 0);
  StopFixFx();
  Object().SetActive(true);
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(moveToTrainDelay)
      .AppendCallback([this] { MoveToTrain(); })
      .SetId(MoveId())
      .SetTarget(&Object());
}

void BaseStaff::MoveToTrain() {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, moveAnim, true);
  }
}

void BaseStaff::Fix() {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, fixAnim, true);
  }
}

// Skips the route entirely, so no arrival callback runs and Fix is called directly. Facing stays
// as it was.
void BaseStaff::SetUpInHome() {
  StopTimedCalls();
  isMoveToOutScreen = false;
  StandAt(targetFix);
  Object().SetActive(true);
  Fix();
}

// Only the latest work sound is cut here; older overlapping ones finish by themselves. An override
// that adds a route should start it after this call, which would otherwise kill it.
void BaseStaff::LeaveFromTrain() {
  // A member still on his way in turns back from where he is.
  StopTimedCalls();
  if (fixAudioSource != nullptr) {
    StopSource(fixAudioSource);
    fixAudioSource = nullptr;
  }
  StopFixFx();
  Face(false);
}

// A hidden member is skipped: OnDisable has already dropped his sounds. The stopped source stays
// in the list until its end time passes or the list is cleared.
void BaseStaff::StopFix() {
  if (!Object().ActiveInScene()) {
    return;
  }
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, idleAnim, true);
  }
  StopFixFx();
  if (fixAudioSource != nullptr) {
    StopSource(fixAudioSource);
    fixAudioSource = nullptr;
  }
}

void BaseStaff::StopAllFixSound() {
  StopFix();
  for (engine::AudioSource* source : fixSoundPlayed) {
    source->Stop();
  }
  fixSoundPlayed.clear();
  fixSoundEnds_.clear();
  fixAudioSource = nullptr;
}

void BaseStaff::ContinueFix() { Fix(); }

void BaseStaff::SetWaveHand() {
  if (skeleton != nullptr && !waveHandAnim.empty()) {
    skeleton->SetAnimation(0, waveHandAnim, true);
  }
}

bool BaseStaff::IsFacingRight() const {
  return skeleton == nullptr || skeleton->Object().GetTransform().LocalScale().x >= 0.0f;
}

std::string_view BaseStaff::CurrentAnimation() const {
  return skeleton != nullptr ? skeleton->State().CurrentAnimationName(0) : std::string_view{};
}

bool BaseStaff::IsOnRoute() const { return GetScene().Tweens().IsActive(MoveId()); }

// Taking the absolute value first makes repeated calls harmless and keeps the body's size: a scale
// of -0.8 becomes 0.8 facing right and -0.8 facing left.
void BaseStaff::Face(bool right) {
  if (skeleton == nullptr) {
    return;
  }
  engine::Transform& body = skeleton->Object().GetTransform();
  engine::Vector3 s = body.LocalScale();
  s.x = std::fabs(s.x) * (right ? 1.0f : -1.0f);
  body.SetLocalScale(s);
}

// The random value is a speed, not a duration, because of SetSpeedBased: 6 units at speed 2 take 3
// s. An earlier move is not stopped here, so legs of a route are chained through `arrived`.
void BaseStaff::WalkTo(const engine::Vector3& position, engine::TweenCallback arrived, bool isDefaultEase) {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, moveAnim, true);
  }
  engine::Tween walk = GetScene()
                           .Tweens()
                           .Move(GetTransform(), {position.x, position.y, 0.0f}, speedMove.GetRandom())
                           .SetSpeedBased();
  if (!isDefaultEase) {
    walk = walk.SetEase(engine::Ease::Linear);
  }
  walk.SetId(MoveId()).SetTarget(&Object()).OnComplete(std::move(arrived));
}

// Unlike a walk, a hop has a fixed duration whatever the distance. The falling animation is queued
// behind the rising one, and neither loops.
void BaseStaff::JumpTo(const engine::Vector3& position, float power, float duration, engine::TweenCallback landed) {
  if (skeleton != nullptr) {
    skeleton->SetAnimation(0, jumpUpAnim, false);
    skeleton->AddAnimation(0, jumpDownAnim, false);
  }
  PlaySound(SingleSoundFx::Jump);
  GetScene()
      .Tweens()
      .Jump(GetTransform(), {position.x, position.y, 0.0f}, power, 1, duration)
      .SetEase(engine::Ease::InOutSine)
      .SetId(MoveId())
      .SetTarget(&Object())
      .OnComplete(std::move(landed));
}

// Each call draws a new point, so a route should keep the result if it needs the same spot twice.
// With waitPos (3, -1) and an offset of (0.5, -0.5) it gives (3.5, -1.5).
engine::Vector3 BaseStaff::WaitSpot() const {
  const engine::Vector2 offset = GameRandom().InsideUnitCircle();
  return {waitPos.x + offset.x, waitPos.y + offset.y, 0.0f};
}

}  // namespace game
