// The boosters' scene values (data/scene.json, "boosters"): the manager's
// waits and thresholds and the two crate templates. No rule of play shows a
// crate, so these only matter to SpawnTnt, which nothing calls; they are
// data all the same, so a designer switching the crates on finds them here.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/audio/SingleSoundFx.h"
#include "game/util/MinMax.h"

namespace game {

class JsonFields;

struct CrateSceneValues {
  int totalHp = 30;
  engine::Vector3 offsetDamagePos{0.0f, 0.6f, 0.0f};  // where its damage numbers appear
  SingleSoundFx explosionSound = SingleSoundFx::RocketBazookaExplision;
  float colliderRadius = 0.45f;
  float healBarOffsetY = 0.8f;
  float restoreHpPercent = 0.2f;  // the medkit's heal, a share of the train's hit points
  float shakeDuration = 0.6f;     // the TNT blast's camera shake
  float shakeStrength = 0.2f;
};

struct BoosterSceneValues {
  int minEnemyToShowTnt = 10;
  MinMaxFloat delayStartTurnShowTnt{2.0f, 4.0f};
  MinMaxFloat delayShowNextTnt{6.0f, 10.0f};
  int maxTntPerWave = 6;
  float maxHpToShowMedkit = 0.5f;
  MinMaxFloat delayShowNextMedkit{8.0f, 12.0f};
  int maxMedkitPerWave = 6;
  float scaleTime = 0.3f;
  float speedMoveToTrain = 8.0f;
  CrateSceneValues tnt;
  CrateSceneValues medkit;
};

void ReadBoosterSceneValues(JsonFields& root, std::vector<std::string>& errors, BoosterSceneValues& out);

}  // namespace game
