/*
 * Hands skeleton data to the state, by a reset on the first call and a rebind on later ones.
 */
#include "engine/anim/UiSkeleton.h"

namespace engine {

void UiSkeleton::Initialize() {
  std::shared_ptr<const SkeletonData> data = SharedSkeletonData();
  TakePendingData(data);
  if (IsInitialized()) {
    State().RebindData(std::move(data));
    return;
  }
  State().ResetData(std::move(data));
  MarkInitialized();
  ApplyStartingAnimation();
}

}  // namespace engine
