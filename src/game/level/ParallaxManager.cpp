#include "game/level/ParallaxManager.h"

#include "engine/core/Scene.h"
#include "game/combat/BoosterManager.h"
#include "game/level/MapData.h"

namespace game {

namespace {
constexpr const char* kSpeedTweenId = "ParallaxSpeed";
}

void ParallaxManager::StartMove() {
  GetScene().Tweens().Kill(kSpeedTweenId);
  isCanParallax = true;
  currentSpeedMove = speedMove;
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->ContinueMoveAll();
  }
}

void ParallaxManager::StopMove(float time) {
  GetScene().Tweens().Kill(kSpeedTweenId);
  GetScene()
      .Tweens()
      .To([this] { return currentSpeedMove; }, [this](float v) { currentSpeedMove = v; }, 0.0f, time)
      .SetId(kSpeedTweenId)
      .SetTarget(&Object())
      .OnComplete([this] {
        isCanParallax = false;
        if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
          boosters->StopMoveAll();
        }
      });
}

void ParallaxManager::StopMove() {
  GetScene().Tweens().Kill(kSpeedTweenId);
  isCanParallax = false;
  currentSpeedMove = 0.0f;
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->StopMoveAll();
  }
}

void ParallaxManager::LoadBg(int level) {
  if (mapData == nullptr || mapData->maps.empty()) {
    return;
  }
  currentMapIndex = mapData->CurrentMap(level).index;
  currentBg = mapData->Bg(currentMapIndex);
}

}  // namespace game
