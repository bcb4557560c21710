// The timing side of one skeleton: its named animations, how long each lasts
// and the named events inside them.
//
// Nothing here poses bones; the game only needs when things happen (a shot
// leaves on "Fire", a bite lands on "Attack", feet sound on "SoundFoot1"), so
// a skeleton is reduced to a list of animations, each with a duration in
// seconds and its events in time order. Instances are immutable once built:
// the library hands them out as shared pointers, so a component keeps the
// data it plays alive even when the library is reloaded underneath it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct EventData {
  std::string name;
  // Seconds from the start of the animation, in [0, duration].
  float time = 0.0f;
};

struct AnimationData {
  std::string name;
  float duration = 0.0f;
  // Sorted by time (equal times keep their file order).
  std::vector<EventData> events;
  // The default loop flag, read by UI animators whose states loop by
  // themselves; skeleton tracks take the loop flag from each call instead.
  bool loop = false;
};

class SkeletonData {
 public:
  SkeletonData(std::string name, std::vector<AnimationData> animations);

  const std::string& Name() const { return name_; }
  const std::vector<AnimationData>& Animations() const { return animations_; }
  // nullptr when the skeleton has no animation of that name. A linear search:
  // a skeleton holds a few dozen animations and lookups happen per play, not per frame.
  const AnimationData* FindAnimation(std::string_view name) const;
  // The duration of the named animation, 0 when there is none.
  float Duration(std::string_view name) const;
  std::size_t EventCount() const;

 private:
  std::string name_;
  std::vector<AnimationData> animations_;
};

}  // namespace engine
