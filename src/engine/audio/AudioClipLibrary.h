// The scene's sounds by name.
//
// Clips are kept at stable addresses, so sources and records may hold a
// plain pointer for as long as the library lives. Adding a clip under a name
// that is taken replaces that clip's contents in place: pointers stay valid
// and the next play uses the new sound (one already playing finishes with
// the old one).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend;

class AudioClipLibrary {
 public:
  const AudioClip& Add(AudioClip clip);
  // Loads a WAV file under `name`; on failure nothing is added and the error
  // (naming the file) is logged and, when given, returned.
  const AudioClip* LoadWav(std::string_view name, const std::filesystem::path& path, std::string* error = nullptr);

  // nullptr when there is no such clip.
  const AudioClip* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::size_t Count() const { return clips_.size(); }

  // Lets a backend convert every clip now rather than on first play.
  void PrepareAll(AudioBackend& backend) const;

 private:
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
