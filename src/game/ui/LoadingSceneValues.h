// The loading screen's values as the scene sets them (data/scene.json,
// "loading"): the phase times in seconds and where the chasing figures run.
#pragma once

#include <string>
#include <vector>

namespace game {

class JsonFields;

struct LoadingSceneValues {
  // Added to the chase at both ends, so the figures are still running when the bar fills.
  float fadingTime = 0.3f;
  // The launch's first phase when it may be long (online, not the very first opening).
  float defaultFirstLoadingTime = 3.0f;
  // The first phase between levels, offline and on the very first opening.
  float fastFirstLoadingTime = 1.0f;
  float lastLoadingTime = 0.5f;
  // Where the crew figure and the monster run: their height above the bar
  // and the canvas units of one unit of their run (canvas units of the
  // 1920x1080 reference).
  float chaseY = -250.0f;
  float chaseUnit = 200.0f;
};

// Reads the "loading" section (required; strict; on any problem `out` keeps its values).
void ReadLoadingSceneValues(JsonFields& root, std::vector<std::string>& errors, LoadingSceneValues& out);

}  // namespace game
