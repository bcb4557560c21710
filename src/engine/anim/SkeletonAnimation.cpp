/*
 * Swaps in pending data, or keeps the current data, before clearing tracks and starting afresh.
 */
#include "engine/anim/SkeletonAnimation.h"

namespace engine {

void SkeletonAnimation::Initialize() {
  std::shared_ptr<const SkeletonData> data = SharedSkeletonData();
  TakePendingData(data);
  State().ResetData(std::move(data));
  MarkInitialized();
  ApplyStartingAnimation();
}

}  // namespace engine
