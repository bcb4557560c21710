/*
 * Drives the background's speed and swaps its map objects. Each speed change, at once or through
 * SpeedTo, first kills the tween under the shared id, so two changes never fight over
 * currentSpeedMove. A map request runs in stages: the map is built hidden, the asset loads, and a
 * frame later SwapMapNextFrame shows it. loadSerial_ ties these stages to one request, so a newer
 * request makes the older ones give up.
 */
#include "game/level/ParallaxManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/BoosterManager.h"
#include "game/level/LevelManager.h"
#include "game/level/MapData.h"
#include "game/ui/UiManager.h"
#include "game/util/BuildHidden.h"

namespace game {

namespace {
constexpr const char* kSpeedTweenId = "ParallaxSpeed";
}

void ParallaxManager::StartMove() {
  // A gradual stop still running would otherwise go on lowering the speed and, at its end, switch
  // scrolling off again.
  GetScene().Tweens().Kill(kSpeedTweenId);
  isCanParallax = true;
  currentSpeedMove = speedMove;
  ContinueBoosters();
}

void ParallaxManager::StartMove(int percent) {
  isCanParallax = true;
  // At speedMove 7, 50 percent means a speed of 3.5 reached in 0.5 s, starting from the current
  // speed.
  SpeedTo(speedMove * static_cast<float>(percent) / 100.0f, static_cast<float>(percent) / 100.0f);
  ContinueBoosters();
}

void ParallaxManager::StopMove(float time) {
  SpeedTo(0.0f, time);
}

void ParallaxManager::StopMove() {
  GetScene().Tweens().Kill(kSpeedTweenId);
  isCanParallax = false;
  currentSpeedMove = 0.0f;
  StopBoosters();
}

void ParallaxManager::SpeedTo(float speed, float time) {
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(kSpeedTweenId);
  auto tween = tweens.To([this] { return currentSpeedMove; }, [this](float v) { currentSpeedMove = v; }, speed, time)
                   .SetId(kSpeedTweenId)
                   .SetTarget(&Object());
  if (speed <= 0.0f) {
    tween.OnComplete([this] {
      isCanParallax = false;
      StopBoosters();
    });
  }
}

void ParallaxManager::StopBoosters() {
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->StopMoveAll();
  }
}

void ParallaxManager::ContinueBoosters() {
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->ContinueMoveAll();
  }
}

void ParallaxManager::CheckToLoadNewBg() {
  const LevelManager* level = LevelManager::InstanceIfAny();
  CheckToLoadNewBg(level != nullptr ? level->currentLevel : 1);
}

void ParallaxManager::CheckToLoadNewBg(int level) {
  engine::Scene& scene = GetScene();
  // Checked before BuildNextMapHidden adds a child of its own, so the front child is still the
  // placed one.
  if (currentMap == nullptr && nextMap_ == nullptr && !Object().Children().empty()) {
    // A map placed in the scene beforehand goes once the level's own is decided.
    StartRoutine(DestroyNextFrame(Object().Children().front()));
  }
  if (mapData == nullptr || mapData->maps.empty()) {
    return;
  }
  const MapInfo map = mapData->CurrentMap(level);
  if (map.index == currentMapIndex) {
    return;
  }
  currentMapIndex = map.index;
  if (UiManager* ui = UiManager::InstanceIfAny()) {
    ui->bgImg = mapData->Bg(map.index);
  }
  // If map 2 is asked for with serial 1 and then map 3 with serial 2, the load of map 2 finds 1 !=
  // 2 and does nothing.
  const int serial = ++loadSerial_;
  const int index = map.index;
  BuildNextMapHidden(index);
  scene.Assets().LoadAsync(kMapKeyPrefix + std::to_string(index), [this, index, serial](const engine::Prefab* prefab) {
    if (serial != loadSerial_) {
      return;  // a later level asked for another map meanwhile
    }
    if (prefab == nullptr) {
      engine::Log::Warn("background: no map scene \"{}{}\"; the old one stays", kMapKeyPrefix, index);
      return;
    }
    StartRoutine(SwapMapNextFrame(index, serial));
  });
}

engine::Routine ParallaxManager::DestroyNextFrame(engine::SceneObject* placed) {
  co_await engine::NextFrame{};
  if (placed != currentMap) {
    GetScene().Destroy(*placed);
  }
}

engine::Routine ParallaxManager::SwapMapNextFrame(int mapIndex, int serial) {
  co_await engine::NextFrame{};
  // Another request may have come during the awaited frame, so the serial is checked a second
  // time.
  if (serial != loadSerial_) {
    co_return;
  }
  if (currentMap != nullptr) {
    GetScene().Destroy(*currentMap);
    currentMap = nullptr;
  }
  if (nextMap_ != nullptr && nextMapIndex_ == mapIndex) {
    currentMap = nextMap_;
    // Cleared because currentMap now holds the object; otherwise the next BuildNextMapHidden would
    // destroy the map on show.
    nextMap_ = nullptr;
    currentMap->SetActive(true);  // its first hooks run now, as if it were built now
    co_return;
  }
  // No hidden copy fits, so the map is built on the spot.
  currentMap = GetScene().Instantiate(kMapKeyPrefix + std::to_string(mapIndex), &Object());
}

void ParallaxManager::BuildNextMapHidden(int mapIndex) {
  engine::Scene& scene = GetScene();
  if (nextMap_ != nullptr) {
    scene.Destroy(*nextMap_);  // asked for by a level that was left before its map came
    nextMap_ = nullptr;
  }
  nextMap_ = BuildHidden(scene, kMapKeyPrefix + std::to_string(mapIndex), &Object());
  nextMapIndex_ = mapIndex;
}

}  // namespace game
