/*
 * Runs one clock for the current named state and turns it into completion callbacks. Play picks
 * the clip and resets the clock and the completion count; Advance adds the scaled step, works out
 * how many ends the clock has passed and reports those not yet counted. Length and looping are
 * read through current_, where -1 stands for no clip, so an unknown state has length 0 and does
 * not loop.
 */
#include "engine/anim/UiAnimator.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void UiAnimator::SetClips(std::vector<UiAnimatorClip> clips) {
  // Must be a copy: CurrentState returns a view into clips_, which the next line replaces. The
  // clock and completion count are left alone, so a state found again carries on from its time.
  const std::string playing(CurrentState());
  clips_ = std::move(clips);
  // Keep pointing at the state that plays, by name.
  if (hasState_) {
    current_ = FindFirst(playing);
    if (current_ < 0) {
      unknownState_ = playing;
    }
  }
}

void UiAnimator::SetClips(const SkeletonData& data) {
  std::vector<UiAnimatorClip> clips;
  clips.reserve(data.Animations().size());
  for (const auto& animation : data.Animations()) {
    clips.push_back(UiAnimatorClip{animation.name, animation.duration, animation.loop});
  }
  SetClips(std::move(clips));
}

int UiAnimator::FindFirst(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

float UiAnimator::ClipLength(std::string_view name) const {
  float length = 0.0f;
  for (const auto& clip : clips_) {
    if (clip.name == name) {
      length = clip.length;
    }
  }
  return length;
}

bool UiAnimator::HasState(std::string_view name) const { return FindFirst(name) >= 0; }

void UiAnimator::Play(std::string_view state, float normalizedTime) {
  ++playSerial_;
  hasState_ = true;
  current_ = FindFirst(state);
  if (current_ < 0) {
    unknownState_.assign(state.data(), state.size());
    bool warned = false;
    for (const auto& name : warned_) {
      warned = warned || name == state;
    }
    if (!warned) {
      warned_.emplace_back(state);
      Log::Warn("animator on \"{}\": no state \"{}\"; it finishes at once", Object().Name(), state);
    }
  }
  const float length = CurrentLength();
  const float start = normalizedTime > 0.0f ? normalizedTime : 0.0f;
  stateTime_ = start * length;
  // Ends before the starting point count as already reported: starting at 2.5 on a 2 s loop sets
  // the clock to 5 s and the count to 2, so the next callback comes at 6 s. A single play started
  // at 1 or later never runs onComplete.
  completions_ = length > 0.0f ? static_cast<int>(std::floor(start)) : 0;
}

std::string_view UiAnimator::CurrentState() const {
  if (!hasState_) {
    return {};
  }
  return current_ >= 0 ? std::string_view(clips_[static_cast<std::size_t>(current_)].name)
                       : std::string_view(unknownState_);
}

float UiAnimator::CurrentLength() const {
  return current_ >= 0 ? clips_[static_cast<std::size_t>(current_)].length : 0.0f;
}

bool UiAnimator::IsCurrentLooping() const {
  return current_ >= 0 && clips_[static_cast<std::size_t>(current_)].loop;
}

float UiAnimator::NormalizedTime() const {
  const float length = CurrentLength();
  if (!hasState_) {
    return 0.0f;
  }
  return length > 0.0f ? stateTime_ / length : 1.0f;
}

bool UiAnimator::IsFinished() const {
  return hasState_ && !IsCurrentLooping() && stateTime_ >= CurrentLength();
}

void UiAnimator::Advance(float sceneDelta) {
  if (!hasState_) {
    return;
  }
  const float step = sceneDelta * (speed > 0.0f ? speed : 0.0f);
  stateTime_ += step > 0.0f ? step : 0.0f;
  const float length = CurrentLength();
  const bool looping = IsCurrentLooping();
  // Ends reached so far: one for a finished single play, every whole loop when looping.
  int reached = 0;
  if (length <= 0.0f) {
    // Length 0 cannot be divided by, so a looping state completes once per Advance and a single
    // play once in all.
    reached = looping ? completions_ + 1 : 1;
  } else if (looping) {
    reached = static_cast<int>(std::floor(stateTime_ / length));
  } else {
    reached = stateTime_ >= length ? 1 : 0;
  }
  const unsigned serial = playSerial_;
  // One long step can pass several ends: a 0.5 s loop going from 0.4 to 1.6 s runs the callback
  // three times.
  while (completions_ < reached) {
    ++completions_;
    if (onComplete) {
      completedState_.assign(CurrentState());
      onComplete(completedState_);
    }
    // The serial also catches a replay of the same state, which the name or index would not show;
    // reached belongs to the old play by then.
    if (playSerial_ != serial) {
      return;  // the callback started another state
    }
  }
}

void UiAnimator::OnUpdate() {
  const Time& time = GetScene().GetTime();
  Advance(isUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace engine
