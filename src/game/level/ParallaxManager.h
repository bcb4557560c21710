// The scrolling background: whether it scrolls, at what speed, and which
// map's scene the level shows.
//
// The train stands still; the world moving left is the travel. This holds
// the speed every moving thing reads (the layers, the tunnel, the seeds on
// the ground, the repair crew walking off) and tells the boosters to move or
// stop with it. A stop can be at once or gradual; during a gradual stop
// scrolling stays on while the speed falls, so everything slows together.
//
// Each level set-up asks for its map (CheckToLoadNewBg): a level of the map
// already shown reloads nothing; another map sets the interface's backdrop
// image, loads the asset "Map_<index>" and, one frame after it has loaded,
// swaps the old map object for the new one under this manager. A map placed
// under the manager in advance (before any load) is cleared a frame later.
#pragma once

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

namespace engine {
class SceneObject;
}

namespace game {

class MapData;

class ParallaxManager : public Singleton<ParallaxManager> {
 public:
  static constexpr const char* kMapKeyPrefix = "Map_";

  // Scrolling on at full speed at once; the boosters move again.
  void StartMove();
  // Scrolling on; the speed rises to percent % of speedMove over percent / 100 seconds.
  void StartMove(int percent);
  // Speed falls to 0 over `time`; scrolling stays on until it arrives, then the boosters stop.
  void StopMove(float time);
  // Scrolling off at once; the boosters stop.
  void StopMove();
  // Loads the map of the level being played, unless it is already shown.
  void CheckToLoadNewBg();
  void CheckToLoadNewBg(int level);

  const MapData* mapData = nullptr;
  float speedMove = 7.0f;
  float currentSpeedMove = 0.0f;
  bool isCanParallax = false;
  int currentMapIndex = 0;
  engine::SceneObject* currentMap = nullptr;

 private:
  void SpeedTo(float speed, float time);
  void StopBoosters();
  void ContinueBoosters();
  engine::Routine SwapMapNextFrame(int mapIndex, int serial);
  engine::Routine DestroyNextFrame(engine::SceneObject* placed);
  void BuildNextMapHidden(int mapIndex);

  int loadSerial_ = 0;
  // The next map, built hidden when the level asking for it is set up, so
  // the swap a couple of frames later builds nothing; null when none waits.
  engine::SceneObject* nextMap_ = nullptr;
  int nextMapIndex_ = 0;
};

}  // namespace game
