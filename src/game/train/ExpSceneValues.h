// The experience seeds' values as the level scene sets them (data/scene.json,
// "exps"): per colour the experience a seed carries, how fast it drops to the
// ground and slides away with it, its sprite and how many copies are made in
// advance; and for the pull the point on the train the seeds fly to and the
// range of their flight times. The defaults are the shipped scene's, so a scene built without data plays the
// same seeds as the game.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/train/ExpSeedType.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

// One seed template.
struct ExpSeedSceneValues {
  float exp = 2.0f;        // experience added when it reaches the train
  float speedFall = 9.0f;  // units per second of the drop to the ground
  float speedMove = 7.0f;  // units per second of the slide to the left edge (the ground's speed)
  std::string look;        // the seed's sprite
  int amount = 0;          // copies made when the level is built, so a fight does not grow the pool
};

struct ExpSceneValues {
  // Indexed by ExpSeedType.
  std::array<ExpSeedSceneValues, kExpSeedTypeCount> seeds{{
      {2.0f, 9.0f, 7.0f, "ExpSeedBlue", 100},
      {3.0f, 9.0f, 7.0f, "ExpSeedOrange", 80},
      {4.0f, 9.0f, 7.0f, "ExpSeedRed", 100},
  }};
  // From the train's position to the point the pulled seeds fly to.
  engine::Vector3 offsetTrain{-0.4f, 0.9f, 0.0f};
  // Bounds of a pulled seed's random flight time, seconds.
  float startTime = 0.6f;
  float endTime = 1.1f;

  const ExpSeedSceneValues& Seed(ExpSeedType type) const { return seeds[static_cast<std::size_t>(type)]; }
};

// The colours as scene.json writes them, by ExpSeedType.
inline constexpr std::array<const char*, kExpSeedTypeCount> kExpSeedTypeNames{"Blue", "Orange", "Red"};

// Reads this feature's sections of scene.json from the root object (strict:
// every field named, messages collected in `errors`; on any problem the
// caller keeps the old values).
void ReadExpSceneValues(JsonFields& root, std::vector<std::string>& errors, ExpSceneValues& out);
// The animation and skeleton names the values use, against the skeletons.
void CheckExpSceneSkeletons(const ExpSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems);

}  // namespace game
