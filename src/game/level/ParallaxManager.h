// The scrolling background: whether it scrolls, at what speed, and which
// map's background the level shows. The layers themselves arrive with the
// background art.
#pragma once

#include <string>

#include "game/core/Singleton.h"

namespace game {

class MapData;

class ParallaxManager : public Singleton<ParallaxManager> {
 public:
  // Scrolling on at full speed at once.
  void StartMove();
  // Speed falls to 0 over `time`; scrolling stays on until it arrives.
  void StopMove(float time);
  // Scrolling off at once.
  void StopMove();
  // Picks the background of the level's map.
  void LoadBg(int level);

  const MapData* mapData = nullptr;
  bool isCanParallax = false;
  float speedMove = 7.0f;
  float currentSpeedMove = 0.0f;
  int currentMapIndex = 0;
  std::string currentBg;
};

}  // namespace game
