// Every table the game reads at start-up, loaded together: the level, boss
// and map tables, the scene's values, the skeletons' animations, and the gun
// and train catalogues (which refer to the skeletons), and the remote
// configuration's built-in defaults. All or nothing: on any problem the
// caller's copy is untouched and the message names file, line or entry, and
// field. The desktop game, the simulator and check-data load through here.
#pragma once

#include <string>

#include "engine/anim/SkeletonLibrary.h"
#include "game/combat/GunData.h"
#include "game/core/SceneData.h"
#include "game/level/LevelTables.h"
#include "game/services/RemoteConfigDefaults.h"
#include "game/train/TrainData.h"

namespace game {

struct GameData {
  LevelTables levels;
  SceneData scene;
  engine::SkeletonLibrary skeletons;
  GunCatalogue guns;
  TrainCatalogue trains;
  RemoteConfigDefaults remoteConfig;
};

inline constexpr const char* kSkeletonFileName = "skeletons.json";

bool LoadGameData(const std::string& dataDir, const std::string& levelCsvOverride, GameData& out, std::string& error);

}  // namespace game
