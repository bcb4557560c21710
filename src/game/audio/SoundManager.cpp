#include "game/audio/SoundManager.h"

namespace game {

bool SoundManager::PlaySingleSoundFx(SingleSoundFx id, bool /*isVibrate*/) {
  const int index = static_cast<int>(id);
  if (index < 0 || index >= kSingleSoundFxCount) {
    return false;
  }
  ++playCounts_[static_cast<std::size_t>(index)];
  return true;
}

}  // namespace game
