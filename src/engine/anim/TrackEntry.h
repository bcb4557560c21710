// One animation played on one track of an AnimationState: what plays, where
// it stands in time, and the callbacks of this one play.
//
// Entries are pooled by their state. A pointer handed out by SetAnimation or
// AddAnimation stays valid until the entry's end callback has run (it was
// replaced, cleared, followed by the next queued entry, or finished mixing
// out); after that the slot may be reused for a later play. Code that keeps a
// pointer longer can compare Serial() with the value it saw when it got it.
//
// Callbacks are InplaceFunctions (48-byte inline buffer, never the heap): set
// them right after SetAnimation/AddAnimation returns. Start runs when the
// entry first advances (the next state update for SetAnimation, the moment it
// takes over for a queued entry), so a callback set after the call still
// sees it. A callback may re-enter the state freely, also to replace or clear
// its own entry; it must not overwrite itself while it runs (the running
// lambda would be destroyed under its own feet).
#pragma once

#include <cstdint>

#include "engine/anim/SkeletonData.h"
#include "engine/tween/InplaceFunction.h"

namespace engine {

class AnimationState;

class TrackEntry {
 public:
  using Callback = InplaceFunction<void(TrackEntry&)>;
  using EventCallback = InplaceFunction<void(TrackEntry&, const EventData&)>;

  // This play's own callbacks; they run before the state-wide listeners.
  Callback onStart;
  // Each time the animation reaches its end: once for a single play, every loop when looping.
  Callback onComplete;
  // Once, when the entry stops being used (see above).
  Callback onEnd;
  EventCallback onEvent;

  TrackEntry() = default;
  TrackEntry(const TrackEntry&) = delete;
  TrackEntry& operator=(const TrackEntry&) = delete;

  const AnimationData& Animation() const { return *animation_; }
  // The name asked for (also for an unknown animation); empty for the empty animation.
  const std::string& AnimationName() const { return animation_->name; }
  float Duration() const { return animation_->duration; }
  int TrackIndex() const { return trackIndex_; }
  bool IsEmptyAnimation() const { return isEmpty_; }
  // Counts plays handed out by the state, so a kept pointer can tell it was reused.
  std::uint32_t Serial() const { return serial_; }

  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Multiplies the skeleton's time scale for this entry only; negative values are taken as 0.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Seconds this entry has played (scaled by its time scales); it keeps growing
  // after a single play ends, while the last pose holds.
  double TrackTime() const { return trackTime_; }
  // The time inside the animation: wrapped into [0, duration) when looping,
  // held at the duration once a single play has ended.
  float AnimationTime() const;
  // AnimationTime over the duration, in [0, 1]; 1 for a zero-length animation.
  float NormalizedTime() const;
  // Whole loops completed so far (a single play counts 1 once it has ended).
  int CompletedLoops() const { return completedLoops_; }
  bool IsComplete() const { return completedLoops_ > 0; }
  // For a queued entry: the previous entry's track time at which this one takes over.
  double StartTrigger() const { return trigger_; }
  // The entry queued after this one, or nullptr.
  TrackEntry* Next() const { return next_; }

  // Mixing out (SetEmptyAnimation): the entry being faded out under this one,
  // and how far the fade is. Alpha is this entry's share of the pose: it grows
  // from 0 to 1 over the mix; the entry mixed out shows with 1 - alpha.
  TrackEntry* MixingFrom() const { return mixingFrom_; }
  float MixDuration() const { return mixDuration_; }
  float MixTime() const { return mixTime_; }
  float MixAlpha() const;

 private:
  friend class AnimationState;

  const AnimationData* animation_ = nullptr;
  TrackEntry* next_ = nullptr;
  TrackEntry* mixingFrom_ = nullptr;
  double trackTime_ = 0.0;
  double trigger_ = 0.0;
  float startDelay_ = 0.0f;
  float timeScale_ = 1.0f;
  float mixDuration_ = 0.0f;
  float mixTime_ = 0.0f;
  int trackIndex_ = 0;
  int completedLoops_ = 0;
  std::uint32_t serial_ = 0;
  bool loop_ = false;
  bool isEmpty_ = false;
  bool isStarted_ = false;
  bool isApplied_ = false;
  bool isRetired_ = false;
};

}  // namespace engine
