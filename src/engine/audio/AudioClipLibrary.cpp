/*
 * Keeps one heap-allocated clip per name: Add fills or refills an entry, and lookups hand out
 * pointers to the clips themselves.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

const AudioClip& AudioClipLibrary::Add(AudioClip clip) {
  if (const auto it = clips_.find(clip.Name()); it != clips_.end()) {
    *it->second = std::move(clip);
    return *it->second;
  }
  std::string name = clip.Name();
  auto owned = std::make_unique<AudioClip>(std::move(clip));
  // Taken before owned moves into the map: the move passes on the pointer, not the clip, so the
  // reference still holds.
  const AudioClip& ref = *owned;
  clips_.emplace(std::move(name), std::move(owned));
  return ref;
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  const auto it = clips_.find(name);
  return it != clips_.end() ? it->second.get() : nullptr;
}

void AudioClipLibrary::PrepareAll(AudioBackend& backend) const {
  for (const auto& [name, clip] : clips_) {
    backend.PrepareClip(*clip);
  }
}

}  // namespace engine
