// Every table the game reads at start-up, loaded together: the level, boss
// and map tables, the scene's values, the skeletons' animations, and the gun
// and train catalogues (which refer to the skeletons), the ability
// catalogue, the sounds' settings, and the remote configuration's built-in
// defaults. All or nothing: on any problem the
// caller's copy is untouched and the message names file, line or entry, and
// field. The desktop game, the simulator and check-data load through here.
//
// Besides each table's own rules, the tables are held to each other: every
// enemy kind the level table sends needs its template in scene.json. Without
// one the kind's enemies would never appear (the turn counts them as dead),
// which a designer would only notice as strangely easy levels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "game/abilities/AbilityData.h"
#include "game/audio/SoundSceneValues.h"
#include "game/combat/GunData.h"
#include "game/flow/SceneData.h"
#include "game/level/LevelTables.h"
#include "game/rewards/LevelEndData.h"
#include "game/services/RemoteConfigDefaults.h"
#include "game/services/ServicesData.h"
#include "game/train/TrainData.h"

namespace game {

struct GameData {
  LevelTables levels;
  SceneData scene;
  engine::SkeletonLibrary skeletons;
  GunCatalogue guns;
  TrainCatalogue trains;
  RemoteConfigDefaults remoteConfig;
  AbilityCatalogue abilities;
  SoundSceneValues sounds;
  LevelEndData levelEnd;
  ServicesData services;
};

inline constexpr const char* kSkeletonFileName = "skeletons.json";

// The level table's enemy kinds against the scene's enemy templates: one
// message per kind without a template, naming where the table first sends it
// (its CSV line when `lines` is given). Kinds that are not enemies at all are
// the level table's own rule and are left to it.
std::vector<std::string> CheckEnemyTemplates(const LevelData& levels, const SceneData& scene,
                                             const LevelSourceLines* lines, std::string_view csvName);

// The experience table against what a level can give: every seed of every
// enemy and boss the table sends, at its colour's value in scene.json. A
// level that can give more than the last threshold would leave the train at
// its last level part-way through with nothing more to choose. One message
// for the first such level, naming both tables.
std::vector<std::string> CheckExpTableLength(const LevelData& levels, const BossData* bosses, const SceneData& scene,
                                             const TrainExpData& trainExp, std::string_view csvName);

bool LoadGameData(const std::string& dataDir, const std::string& levelCsvOverride, GameData& out, std::string& error);

}  // namespace game
