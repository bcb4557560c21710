// One member of the station's repair crew. At an upgrade stop he appears at
// the screen's edge on his side, walks (and the climbers jump) to his
// working spot on the train, and works there in a looping work animation;
// when the stop ends he takes his kind's route off the train to a waiting
// spot beside the track, waves, and is left behind: he drifts left with the
// scenery until he is past the left edge and hides.
//
// Work sounds and sparks fire on the work animation's `fixEvent`, and only
// when the member has a work sound: a member without one works silently
// and throws no sparks. Work sounds overlap (a clip can outlast one swing),
// so every one still playing is kept in `fixSoundPlayed`, and closing the
// station at once stops them all. An entry leaves the list when its clip has
// had its length, measured on the real clock as the sound manager's own
// return of the source is: the member never keeps (and so never stops) a
// source the manager has handed on to another sound.
//
// Every move and delayed call of a member is one tween id of his own, so
// "stop his timed calls" is one kill. Facing is the sign of the skeleton's
// horizontal scale (+1 right).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/audio/SingleSound.h"
#include "game/util/MinMax.h"

namespace engine {
class AudioSource;
class ParticleEffect;
class SkeletonAnimation;
struct EventData;
}  // namespace engine

namespace game {

struct StaffSceneValues;

class BaseStaff : public engine::Component {
 public:
  // Takes the member's names, sound, side, ranges and points.
  virtual void Configure(const StaffSceneValues& values);

  // Enter from the side: placed at the screen's edge facing the train, and
  // off to the train after moveToTrainDelay.
  void SetUpStartInfo();
  // The kind's route onto the train, ending in Fix(); the base only walks in place.
  virtual void MoveToTrain();
  // Looping work animation.
  virtual void Fix();
  // At the working spot at once, working (the station shown already in its upgrade state).
  virtual void SetUpInHome();
  // The kind's route off the train to the waiting spot; the base stops the
  // work sound and the sparks and faces left.
  virtual void LeaveFromTrain();
  // Work pauses: idle, no sparks, the last work sound stopped (only while active).
  void StopFix();
  // StopFix, then every work sound still playing stops.
  void StopAllFixSound();
  void ContinueFix();
  // Looping waveHandAnim, when there is one.
  void SetWaveHand();
  // Start drifting off with the scenery.
  void MoveOutScreen() { isMoveToOutScreen = true; }
  bool IsMoveToOutScreen() const { return isMoveToOutScreen; }

  bool IsFacingRight() const;
  std::string_view CurrentAnimation() const;
  // Whether the member's walk, jump or delayed call is under way.
  bool IsOnRoute() const;

  engine::SkeletonAnimation* skeleton = nullptr;
  std::string idleAnim;
  std::string moveAnim;
  std::string jumpUpAnim;
  std::string jumpDownAnim;
  std::string fixAnim;
  std::string waveHandAnim;
  std::string fixEvent;
  SingleSound fixSound;
  engine::AudioSource* fixAudioSource = nullptr;
  int dir = 1;
  MinMaxFloat posInitY;
  MinMaxFloat speedMove;
  engine::ParticleEffect* fixFx = nullptr;
  engine::Vector3 targetFix{};
  float moveToTrainDelay = 0.5f;
  engine::Vector3 waitPos{};
  // The work sounds still playing.
  std::vector<engine::AudioSource*> fixSoundPlayed;

 protected:
  void OnCreate() override;
  virtual void OnAnimationEvent(const engine::EventData& event);
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool HasFixSound() const { return !fixSound.clip.empty(); }
  // Plays the work sound and keeps its source (fixAudioSource, fixSoundPlayed).
  void PlayFixSound();
  void Face(bool right);
  void StopTimedCalls();
  void StopFixFx();
  // A walk at a fresh random speed from speedMove, looping moveAnim; linear
  // unless `isDefaultEase`.
  void WalkTo(const engine::Vector3& position, engine::TweenCallback arrived, bool isDefaultEase = false);
  // One hop: both jump animations, the jump sound, an in-out sine arc.
  void JumpTo(const engine::Vector3& position, float power, float duration, engine::TweenCallback landed);
  // waitPos plus a random point in the unit circle.
  engine::Vector3 WaitSpot() const;
  // Placed at `position` with z 0.
  void StandAt(const engine::Vector3& position);

  bool isMoveToOutScreen = false;

 private:
  void ForgetFinishedSounds();
  void StopSource(engine::AudioSource* source) const;

  const std::string& MoveId() const;

  mutable std::string moveId_;
  int eventListener_ = 0;
  // Real time at which each fixSoundPlayed entry's clip has had its length.
  std::vector<double> fixSoundEnds_;
};

}  // namespace game
