/*
 * Passes clip-length queries on to the animator and swaps skeleton data in a fixed order: set the
 * data, then Initialize.
 */
#include "game/util/AnimatorExtension.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/UiAnimator.h"
#include "engine/anim/UiSkeleton.h"

namespace game {

float AnimatorExtension::LengAnimation(const engine::UiAnimator& animator, std::string_view name) {
  return animator.ClipLength(name);
}

void ZelvoUtility::SetSkeletonDataAsset(engine::UiSkeleton& skeleton,
                                        std::shared_ptr<const engine::SkeletonData> dataAsset) {
  skeleton.SetSkeletonData(std::move(dataAsset));
  skeleton.Initialize();
}

void ZelvoUtility::SetSkeletonDataAsset(engine::SkeletonAnimation& skeleton,
                                        std::shared_ptr<const engine::SkeletonData> dataAsset) {
  skeleton.SetSkeletonData(std::move(dataAsset));
  skeleton.Initialize();
  // Runs last, on the state Initialize leaves behind, so no track carries over to the new data.
  skeleton.State().ClearTracks();
}

}  // namespace game
