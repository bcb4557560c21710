/*
 * Hands out a pooled seed placed at a position and turned about z, with or without starting its
 * drop; when GetObjPossible gives no copy, Show does nothing and ShowAndReturn gives null.
 */
#include "game/train/ExpMiniActivePooling.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace game {

void ExpMiniActivePooling::Show(const engine::Vector3& pos) {
  if (ExpSeed* seed = ShowAndReturn(pos)) {
    seed->MoveBack();
  }
}

ExpSeed* ExpMiniActivePooling::ShowAndReturn(const engine::Vector3& pos) {
  ExpSeed* seed = GetObjPossible();
  if (seed == nullptr) {
    return nullptr;
  }
  engine::Transform& t = seed->GetTransform();
  t.SetPosition(pos);
  const int angle = GetScene().GetRandom().Range(0, 360);
  t.SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(angle)});
  return seed;
}

}  // namespace game
