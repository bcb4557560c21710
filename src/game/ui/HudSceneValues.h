// The train HUD's values as the scene sets them (data/scene.json, "hud"):
// where the experience bar, the wave strip and the rail sit on the in-game
// screen (anchored positions from the top centre or top left of the
// 1920x1080 reference canvas), their sprites, sizes and heights, and the
// durations of the arrow's states and moves.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class JsonFields;

struct ExpBarSceneValues {
  engine::Vector3 position{160.0f, -40.0f, 0.0f};  // bar's left-centre from the top left
  engine::Vector3 size{420.0f, 34.0f, 0.0f};
  std::string backSprite = "exp_back";
  std::string fillSprite = "exp_fill";
  float levelFontSize = 34.0f;
};

struct WaveStripSceneValues {
  engine::Vector3 position{0.0f, -112.0f, 0.0f};  // strip's centre from the top centre
  float originSize = 60.0f;                        // the strip's width without markers
  float height = 90.0f;
  std::string stripSprite = "wave_strip";
  std::string passedSprite = "wave_passed";
  std::string playingSprite = "wave_playing";
  std::string notPassSprite = "wave_ahead";
  float waveHeight = 34.0f;
  float checkpointHeight = 54.0f;
  std::string thunderSprite = "icon_thunder";
  std::string bossSprite = "icon_boss";
  engine::Vector3 iconSize{34.0f, 34.0f, 0.0f};  // the icons' native size
  std::string arrowSprite = "wave_arrow";
  engine::Vector3 arrowSize{30.0f, 26.0f, 0.0f};
  float arrowMoveDur = 0.5f;
  float arrowIdleLength = 0.8f;  // one loop of the arrow's "Idle" bob
  float arrowMoveLength = 0.5f;  // the arrow's "Move" state
};

struct RailSceneValues {
  engine::Vector3 position{0.0f, -190.0f, 0.0f};  // rail's centre from the top centre
  float startPos = -300.0f;
  float lengthRails = 600.0f;
  std::string railSprite = "rail_line";
  float railHeight = 8.0f;
  std::string markerSprite = "rail_checkpoint";
  engine::Vector3 markerSize{22.0f, 22.0f, 0.0f};
  std::string lastCheckPointSprite = "rail_station";
  engine::Vector3 lastCheckPointSize{36.0f, 36.0f, 0.0f};
  std::string trainSprite = "rail_train";
  engine::Vector3 trainSize{56.0f, 32.0f, 0.0f};
};

struct HudSceneValues {
  ExpBarSceneValues expBar;
  WaveStripSceneValues waveStrip;
  RailSceneValues rail;
};

// Reads the "hud" section (required; strict; on any problem `out` keeps its values).
void ReadHudSceneValues(JsonFields& root, std::vector<std::string>& errors, HudSceneValues& out);

}  // namespace game
