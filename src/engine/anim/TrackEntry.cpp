/*
 * Computes an entry's pose time, its fraction of the duration and its mix share from the stored
 * clocks, changing none of them.
 */
#include "engine/anim/TrackEntry.h"

#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
  const double duration = animation_->duration;
  if (duration <= 0.0) {
    return 0.0f;
  }
  if (!loop_) {
    return static_cast<float>(trackTime_ < duration ? trackTime_ : duration);
  }
  // A looped duration of 1.2 at track time 3.0 gives 0.6.
  const double wrapped = std::fmod(trackTime_, duration);
  return static_cast<float>(wrapped < 0.0 ? 0.0 : wrapped);
}

float TrackEntry::NormalizedTime() const {
  const float duration = animation_->duration;
  return duration > 0.0f ? AnimationTime() / duration : 1.0f;
}

float TrackEntry::MixAlpha() const {
  if (mixingFrom_ == nullptr || mixDuration_ <= 0.0f) {
    return 1.0f;
  }
  const float alpha = mixTime_ / mixDuration_;
  return alpha < 1.0f ? alpha : 1.0f;
}

}  // namespace engine
