/*
 * Reads the position, changes only x and writes it back, so y and z are left as found.
 */
#include "game/ui/AutoScroll.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

void AutoScroll::OnUpdate() {
  engine::Transform& transform = GetTransform();
  engine::Vector3 p = transform.Position();
  p.x += -speed * GetScene().GetTime().DeltaTime();
  transform.SetPosition(p);
}

}  // namespace game
