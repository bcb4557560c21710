/*
 * Answers name lookups and totals by walking the animation list on each call, with no index kept.
 */
#include "engine/anim/SkeletonData.h"

#include <utility>

namespace engine {

SkeletonData::SkeletonData(std::string name, std::vector<AnimationData> animations)
    : name_(std::move(name)), animations_(std::move(animations)) {}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  // The first match wins. The pointer leads into animations_, so it is valid only while this
  // object lives.
  for (const auto& animation : animations_) {
    if (animation.name == name) {
      return &animation;
    }
  }
  return nullptr;
}

float SkeletonData::Duration(std::string_view name) const {
  const AnimationData* animation = FindAnimation(name);
  return animation != nullptr ? animation->duration : 0.0f;
}

std::size_t SkeletonData::EventCount() const {
  std::size_t count = 0;
  for (const auto& animation : animations_) {
    count += animation.events.size();
  }
  return count;
}

}  // namespace engine
