// The values placed on the scene's objects (data/scene.json): timings,
// distances and points a level designer sets on the managers, the station
// and the track. Each section belongs to one object of the scene; features
// add their sections as they arrive.
//
// Loading is strict and all or nothing: every field must be present with the
// right type and range, unknown keys are refused, and on any problem the old
// values stay and the messages name file, section and field.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

struct LevelManagerSceneData {
  float delayWarning = 2.0f;  // the boss warning's time on screen before the turn's enemies come
};

struct StationSceneData {
  float checkpointGateX = 4.0f;  // gate distance from the station's centre, checkpoint look
  float stationGateX = 6.0f;     // the same for the full station look
  float delayUpgradeTime = 3.5f;
};

struct StationPointSceneData {
  // Where the station is dressed at a level's start (its centre then sits one gate distance to the right).
  engine::Vector3 position{-6.0f, 0.0f, 0.0f};
  engine::Vector3 startPoint{30.0f, 0.0f, 0.0f};
  engine::Vector3 beforeBarierPoint{6.0f, 0.0f, 0.0f};
  engine::Vector3 endPoint{-30.0f, 0.0f, 0.0f};
};

struct ParallaxSceneData {
  float speedMove = 7.0f;  // ground scroll speed while the train rolls
};

struct SceneData {
  LevelManagerSceneData levelManager;
  StationSceneData station;
  StationPointSceneData stationPoint;
  ParallaxSceneData parallax;

  bool LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);
  // "scene.json: 4 sections" style summary for check-data.
  std::string Describe() const;
};

inline constexpr std::string_view kSceneFileName = "scene.json";

}  // namespace game
