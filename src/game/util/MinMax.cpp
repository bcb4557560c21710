/*
 * Draws that name no generator use the current scene's, or else one static generator whose
 * sequence continues from call to call.
 */
#include "game/util/MinMax.h"

#include "engine/core/Scene.h"

namespace game {

engine::Random& GameRandom() {
  if (engine::Scene* scene = engine::Scene::Current()) {
    return scene->GetRandom();
  }
  static engine::Random detached(1);
  return detached;
}

float MinMaxFloat::GetRandom() const { return GetRandom(GameRandom()); }

int MinMaxInt::GetRandom() const { return GetRandom(GameRandom()); }

}  // namespace game
