// The sound manager: plays the game's effects by id. The audio sources, the
// music, the switches and the clips arrive with the sound feature; until
// then it keeps how often each effect was asked for, so the flow's sounds can
// be followed in tests and reports.
#pragma once

#include <array>

#include "game/audio/SingleSound.h"
#include "game/audio/SingleSoundFx.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager : public engine::Component {
 public:
  static SoundManager* Instance() { return SelfInstance<SoundManager>::Get(); }

  // Returns whether the effect played.
  bool PlaySingleSoundFx(SingleSoundFx id, bool isVibrate);
  // Plays the effect and hands back the source that plays it, so the caller
  // can fade or stop it (the slot machine's roll sound); nullptr when it did not play.
  engine::AudioSource* PlayKeep(SingleSoundFx id);
  // A record held by the caller (a gun's shot): played unless it may not
  // overlap itself and its delay since the last start has not passed.
  bool PlaySingleSound(SingleSound& sound);
  // The music switches from the home tune to the in-game tune.
  void PlayInGameMusic() { isInGameMusic = true; }
  void PlayHomeMusic() { isInGameMusic = false; }
  bool isInGameMusic = false;
  int PlayCount(SingleSoundFx id) const { return playCounts_[static_cast<std::size_t>(id)]; }

 protected:
  void OnCreate() override { SelfInstance<SoundManager>::Set(this); }
  void OnDestroy() override { SelfInstance<SoundManager>::ClearIf(this); }

 private:
  std::array<int, kSingleSoundFxCount> playCounts_{};
};

// Plays through the scene's sound manager when there is one.
inline void PlaySound(SingleSoundFx id) {
  if (SoundManager* sounds = SoundManager::Instance()) {
    sounds->PlaySingleSoundFx(id, false);
  }
}

}  // namespace game
