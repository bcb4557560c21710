// A skeleton in the game world (train, gun, enemies, bosses, crew, gates).
//
// Re-initialising after new data clears the state: every track is cleared
// (their end callbacks run), then the starting animation, if any, is set.
// State-wide listeners and the time scale are kept, so a subscriber that
// removes and re-adds its listener around a data swap ends up registered once.
#pragma once

#include "engine/anim/SkeletonComponent.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent {
 public:
  void Initialize() override;
};

}  // namespace engine
