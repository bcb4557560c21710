/*
 * Takes a copy from the pool, shifts it sideways at random so numbers spread out, and writes the
 * damage on it; without a copy nothing is shown.
 */
#include "game/combat/DamageTextActivePooling.h"

#include "engine/core/Scene.h"
#include "engine/ui/TextMesh.h"

namespace game {

void DamageTextActivePooling::Show(const engine::Vector3& point, int damage, float originOffsetY) {
  DamageChild* copy = GetObjPossible();
  if (copy == nullptr) {
    return;
  }
  const float dx = GetScene().GetRandom().Range(-kOffsetX, kOffsetX);
  copy->GetTransform().SetPosition({point.x + dx, point.y + originOffsetY, point.z});
  if (copy->textMesh != nullptr) {
    copy->textMesh->SetTextFormatted("-{}", damage);
  }
}

}  // namespace game
