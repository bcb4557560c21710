// Small skeletons built in code and a recorder of everything a state says,
// so a test reads as the timeline it expects.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"

namespace engine::testing {

inline AnimationData Anim(std::string name, float duration, std::vector<EventData> events = {}) {
  AnimationData animation;
  animation.name = std::move(name);
  animation.duration = duration;
  animation.events = std::move(events);
  return animation;
}

inline std::shared_ptr<const SkeletonData> Skeleton(std::string name, std::vector<AnimationData> animations) {
  return std::make_shared<const SkeletonData>(std::move(name), std::move(animations));
}

// Lines such as "start Walk", "event Walk Step", "complete Walk", "end Walk",
// from the state-wide listeners (entry callbacks are tested on their own).
class Recorder {
 public:
  explicit Recorder(AnimationState& state) {
    state.AddStartListener([this](TrackEntry& e) { Add("start", e); });
    state.AddCompleteListener([this](TrackEntry& e) { Add("complete", e); });
    state.AddEndListener([this](TrackEntry& e) { Add("end", e); });
    state.AddEventListener([this](TrackEntry& e, const EventData& event) {
      lines.push_back(fmt::format("event {} {}", e.AnimationName(), event.name));
    });
  }

  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;

 private:
  void Add(const char* what, const TrackEntry& e) {
    lines.push_back(fmt::format("{} {}", what, e.IsEmptyAnimation() ? "<empty>" : e.AnimationName()));
  }
};

}  // namespace engine::testing
