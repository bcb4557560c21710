/*
 * Reads the scaler once, at creation, so ScaleCamera::Apply has to have set it before; a later
 * change does not move the object.
 */
#include "game/ui/ScalePosition.h"

#include "engine/core/Transform.h"
#include "game/core/Common.h"

namespace game {

void ScalePosition::OnCreate() {
  engine::Transform& transform = GetTransform();
  const float scaler = Common::CameraScaler();
  engine::Vector3 p = transform.Position();
  p.x = isScaleX ? p.x * scaler : p.x;
  p.y = isScaleY ? p.y * scaler : p.y;
  p.z = 0.0f;
  transform.SetPosition(p);
}

}  // namespace game
