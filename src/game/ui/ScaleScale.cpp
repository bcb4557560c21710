/*
 * Multiplies the scale once, at creation, by the scaler in force then.
 */
#include "game/ui/ScaleScale.h"

#include "engine/core/Transform.h"
#include "game/core/Common.h"

namespace game {

void ScaleScale::OnCreate() {
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(transform.LocalScale() * Common::CameraScaler());
}

}  // namespace game
