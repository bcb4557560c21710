// What the sound manager's object carries in the scene (data/sounds.json):
// how many audio sources its pool makes up front, the music's clip, and one
// record per SingleSoundFx id with the id's clip and its repeat rule.
//
//   { "poolSize": 12, "bgMusic": "BgMusic",
//     "singleSounds": [ { "type": "Tap", "clip": "Tap" },
//                       { "type": "CollectCoin", "clip": "CollectCoin",
//                         "isCanOverride": false, "delayNextPlay": 0.05 }, ... ] }
//
// The list is in id order and complete (61 records): the manager indexes it
// by the numeric id, so each record names its id and a record out of place is
// refused rather than silently playing another sound. Loading is all or
// nothing; messages name the file, the record and the field. The built-in
// values (every record named after its id, free to overlap itself) are what
// a scene without the file plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/audio/SingleSound.h"

namespace game {

inline constexpr std::string_view kSoundsFileName = "sounds.json";

struct SoundSceneValues {
  // Sources made when the scene is built; the pool grows past it only when
  // more sounds overlap than this.
  int poolSize = 12;
  std::string bgMusic = "BgMusic";
  // One per SingleSoundFx id, in id order.
  std::vector<SingleSound> singleSounds = DefaultSingleSounds();

  // Every id's record with the id's name as its clip and no repeat limit.
  static std::vector<SingleSound> DefaultSingleSounds();

  bool LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);
};

}  // namespace game
