// The strip of wave and checkpoint markers with its arrow, in the in-game
// screen: one marker per wave of every checkpoint, and one station marker
// (the thunder icon) between each pair of neighbouring checkpoints, so a
// level of W waves over C checkpoints shows W + C - 1 markers. A wave with a
// boss carries the boss icon.
//
// The level flow advances it: at the next wave, when the train rolls into a
// station (onto the station marker) and at the start of the next checkpoint
// (onto its first wave). The arrow sits above the current marker and slides
// to the next in arrowMoveDur, playing its "Move" state on the way and
// "Idle" at rest. Markers come from the pool (the strip's own copies), laid
// out left to right 40 canvas units apart; the strip grows to fit them.
#pragma once

#include <string>
#include <vector>

#include "game/util/GenericObjectActivePooling.h"
#include "game/ui/WaveUI.h"

namespace engine {
class RectTransform;
class SceneObject;
class UiAnimator;
}  // namespace engine

namespace game {

struct Level;

class TrainWaveProcess : public GenericObjectActivePooling<WaveUI> {
 public:
  // A marker's step along the strip and the strip's growth per marker:
  // n markers take n * kMarkerStep - kMarkerGap.
  static constexpr float kMarkerStep = 40.0f;
  static constexpr float kMarkerGap = 20.0f;

  // Builds the strip from the level being played.
  void SetUp();
  void SetUp(const Level& level);
  // The current marker is passed; the arrow moves on unless it was the last.
  void NextPoint();

  int CurrentPoint() const { return currentPoint; }
  // The marker's x along the strip's marker row (centred on the strip).
  float MarkerX(int index) const;

  std::string passedSprite;
  std::string playingSprite;
  std::string notPassSprite;
  float waveHeight = 60.0f;
  float checkpointHeight = 80.0f;
  std::string thunderSprite;
  std::string bossSprite;
  std::vector<WaveUI*> waveUIs;
  engine::SceneObject* parent = nullptr;
  engine::RectTransform* rect = nullptr;
  float originSize = 0.0f;
  engine::UiAnimator* arrow = nullptr;
  float arrowMoveDur = 0.5f;

 private:
  WaveUI* AddMarker(float height, const std::string& icon);
  void PlaceArrow();
  engine::Routine PlaceArrowNextFrame();

  int currentPoint = 0;
  engine::RoutineHandle arrowRoutine_;
};

}  // namespace game
