/*
 * Parks new data until an initialisation collects it, and feeds the scene's frame delta, scaled by
 * a time scale, into the animation state.
 */
#include "engine/anim/SkeletonComponent.h"

#include "engine/core/Scene.h"

namespace engine {

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  pendingData_ = std::move(data);
  // The flag is separate from the pointer so that a null pointer still counts as data given.
  hasPendingData_ = true;
}

bool SkeletonComponent::TakePendingData(std::shared_ptr<const SkeletonData>& data) {
  if (!hasPendingData_) {
    return false;
  }
  data = std::move(pendingData_);
  pendingData_.reset();
  hasPendingData_ = false;
  return true;
}

void SkeletonComponent::ApplyStartingAnimation() {
  if (!startingAnimation.empty()) {
    state_.SetAnimation(0, startingAnimation, startingLoop);
  }
}

void SkeletonComponent::Advance(float sceneDelta) {
  // NaN fails the comparison as well, so it freezes the tracks like a negative scale.
  const float scale = timeScale > 0.0f ? timeScale : 0.0f;
  state_.Update(sceneDelta * scale);
}

void SkeletonComponent::OnCreate() {
  // A skeleton given its data before it first came alive starts with it, as if loaded so.
  if (!isInitialized_ && hasPendingData_) {
    Initialize();
  }
}

void SkeletonComponent::OnUpdate() {
  const Time& time = GetScene().GetTime();
  Advance(isUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace engine
