#include "game/audio/SoundManager.h"

#include "engine/core/Scene.h"

namespace game {

bool SoundManager::PlaySingleSoundFx(SingleSoundFx id, bool /*isVibrate*/) {
  const int index = static_cast<int>(id);
  if (index < 0 || index >= kSingleSoundFxCount) {
    return false;
  }
  ++playCounts_[static_cast<std::size_t>(index)];
  return true;
}

bool SoundManager::PlaySingleSound(SingleSound& sound) {
  const float now = static_cast<float>(GetScene().GetTime().TimeSinceStart());
  if (!sound.CanPlay(now)) {
    return false;
  }
  sound.SetLastPlayTime(now);
  return true;
}

}  // namespace game

namespace game {

// STUB until the sound feature gives the manager real sources.
engine::AudioSource* SoundManager::PlayKeep(SingleSoundFx id) {
  PlaySingleSoundFx(id, false);
  return nullptr;
}

}  // namespace game
