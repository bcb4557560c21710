// What the world skeleton and the UI skeleton share: a skeleton's data, its
// AnimationState, a time scale, and the per-frame advance.
//
// The state advances in the component's per-frame hook by the scene's scaled
// delta (or the real delta, for skeletons that must move while the game is
// frozen) times `timeScale`; a time scale of 0 freezes every track, and a
// hidden object does not advance at all. The two variants differ only in what
// re-initialising does after new data is given (see SkeletonAnimation and
// UiSkeleton), which is why Initialize is virtual.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"

namespace engine {

class SkeletonComponent : public Component {
 public:
  // Editor-set: played on track 0 when the skeleton is initialised, if not empty.
  std::string startingAnimation;
  bool startingLoop = true;
  // The skeleton's own speed ("animation speed"); tweens may drive it. Negative is taken as 0.
  float timeScale = 1.0f;
  // Advance by real time, so the skeleton keeps moving at a game time scale of 0.
  bool isUnscaledTime = false;

  // Gives the skeleton new data; takes effect with Initialize.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* GetSkeletonData() const { return state_.Data(); }
  const std::shared_ptr<const SkeletonData>& SharedSkeletonData() const { return state_.SharedData(); }
  // Applies the data given last and re-initialises (see the variants).
  virtual void Initialize() = 0;
  bool IsInitialized() const { return isInitialized_; }

  AnimationState& State() { return state_; }
  const AnimationState& State() const { return state_; }

  // Shortcuts for the calls the game makes most.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop) { return state_.SetAnimation(track, name, loop); }
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f) {
    return state_.AddAnimation(track, name, loop, delay);
  }
  std::string_view CurrentAnimationName(int track = 0) const { return state_.CurrentAnimationName(track); }

  // The same advance the per-frame hook makes, for tools and tests that step by hand.
  void Advance(float sceneDelta);

 protected:
  SkeletonComponent() = default;

  // Takes the pending data, if any; true when there was some.
  bool TakePendingData(std::shared_ptr<const SkeletonData>& data);
  void ApplyStartingAnimation();
  void MarkInitialized() { isInitialized_ = true; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  AnimationState state_;
  std::shared_ptr<const SkeletonData> pendingData_;
  bool hasPendingData_ = false;
  bool isInitialized_ = false;
};

}  // namespace engine
