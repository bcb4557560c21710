// A skeleton drawn in the interface (gun previews, reward figures, the
// tutorial hand).
//
// Re-initialising after new data replaces what the skeleton shows without
// clearing its tracks: the animations playing and queued are looked up again
// by name in the new data and carry on with their times, so a gun preview
// that plays "Idle" keeps playing "Idle" of the gun just loaded. The first
// initialisation starts from empty tracks and the starting animation, like
// the world variant. Listeners and the time scale are kept.
#pragma once

#include "engine/anim/SkeletonComponent.h"

namespace engine {

class UiSkeleton : public SkeletonComponent {
 public:
  void Initialize() override;
};

}  // namespace engine
