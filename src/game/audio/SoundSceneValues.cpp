/*
 * Supplies the sound settings, either built in or read from JSON. Loading fills a separate object
 * and gathers the problems of the whole document, so one run can report several of them. The
 * current values are replaced only when the list of problems is empty.
 */
#include "game/audio/SoundSceneValues.h"

#include "engine/core/DataFile.h"
#include "game/util/CatalogueLoad.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// Far past any mix a phone could sound at once; a typo such as 1200 is refused.
constexpr int kMaxPoolSize = 64;

}  // namespace

// Gives each id a record whose clip name is the name of the id itself, so id 0 asks the library
// for "Tap". The other fields keep the defaults of the struct.
std::vector<SingleSound> SoundSceneValues::DefaultSingleSounds() {
  std::vector<SingleSound> sounds(static_cast<std::size_t>(kSingleSoundFxCount));
  for (int i = 0; i < kSingleSoundFxCount; ++i) {
    SingleSound& sound = sounds[static_cast<std::size_t>(i)];
    sound.type = static_cast<SingleSoundFx>(i);
    sound.clip = std::string(SingleSoundFxName(sound.type));
  }
  return sounds;
}

bool SoundSceneValues::LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error) {
  nlohmann::json doc;
  if (!engine::ParseJsonDocument(jsonText, fileName, doc, error)) {
    return false;
  }
  const std::string file(fileName);
  std::vector<std::string> errors;
  SoundSceneValues read;
  if (!doc.is_object()) {
    error = file + ": must hold one object, found " + engine::ShownJson(doc);
    return false;
  }
  JsonFields root(doc, file, "", errors);
  read.poolSize = root.Int("poolSize", read.poolSize, 1, kMaxPoolSize);
  read.bgMusic = root.String("bgMusic", read.bgMusic);
  if (root.Has("bgMusic") && read.bgMusic.empty()) {
    root.Error("bgMusic", "must name an audio clip, found an empty text");
  }
  if (const nlohmann::json* list = root.Array("singleSounds")) {
    // A record's place decides its id, so with a wrong count the places prove nothing and the
    // records are not read at all.
    if (list->size() != static_cast<std::size_t>(kSingleSoundFxCount)) {
      root.Error("singleSounds", "must hold one record per sound id (" + std::to_string(kSingleSoundFxCount) +
                                     ", Tap to OpenShopGun, in id order), found " + std::to_string(list->size()));
    } else {
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "singleSounds[" + std::to_string(i) + "]";
        const nlohmann::json& item = (*list)[i];
        if (!item.is_object()) {
          errors.push_back(file + ": " + path + ": must be an object, found " + engine::ShownJson(item));
          continue;
        }
        JsonFields entry(item, file, path, errors);
        const auto expected = static_cast<SingleSoundFx>(i);
        const bool hasType = entry.Has("type");
        // Remembers the error count so that the place is judged only for a record that read
        // without errors. If record 3 has an unknown type, its type stays Tap, and without this
        // test it would also be reported as a Tap out of place.
        const std::size_t before = errors.size();
        SingleSound sound = ReadSingleSound(entry);
        if (!hasType) {
          entry.Error("type", "missing (this place belongs to \"" + std::string(SingleSoundFxName(expected)) + "\")");
        } else if (errors.size() == before && sound.type != expected) {
          entry.Error("type", "\"" + std::string(SingleSoundFxName(sound.type)) + "\" is out of place: record " +
                                  std::to_string(i) + " belongs to \"" + std::string(SingleSoundFxName(expected)) +
                                  "\"");
        }
        // Stored even when the record had errors, which does no harm because the whole of `read`
        // is then dropped below.
        read.singleSounds[i] = std::move(sound);
      }
    }
  }
  root.RejectUnknown();
  // Returning here leaves the values from before the load untouched.
  if (!JoinLoadErrors(errors, error)) {
    return false;
  }
  *this = std::move(read);
  return true;
}

bool SoundSceneValues::LoadFromFile(const std::string& path, std::string& error) {
  return LoadTableFile(path, error, [this](std::string_view text, const std::string& fileName, std::string& e) {
    return LoadFromJson(text, fileName, e);
  });
}

}  // namespace game
