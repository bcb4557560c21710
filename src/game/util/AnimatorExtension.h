// Animation helpers of the game: the length of a named clip of a UI
// animator (popups time their open and close with it) and swapping a
// skeleton's data (a UI skeleton keeps what it shows; a world skeleton starts
// over with clear tracks).
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class SkeletonAnimation;
class SkeletonData;
class UiAnimator;
class UiSkeleton;
}  // namespace engine

namespace game {

namespace AnimatorExtension {
// Seconds of the clip named `name` (the last of that name); 0 when there is none.
float LengAnimation(const engine::UiAnimator& animator, std::string_view name);
}  // namespace AnimatorExtension

namespace ZelvoUtility {
void SetSkeletonDataAsset(engine::UiSkeleton& skeleton, std::shared_ptr<const engine::SkeletonData> dataAsset);
void SetSkeletonDataAsset(engine::SkeletonAnimation& skeleton, std::shared_ptr<const engine::SkeletonData> dataAsset);
}  // namespace ZelvoUtility

}  // namespace game
