#include "game/combat/GunnerBullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/ImpostorGunType.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

void GunnerBullet::OnHit(engine::Collider2D& other) {
  if (!IsEnemyOrBoss(other)) {
    return;
  }
  StopMove();
  Hide();
  // Stands in for the gunner's own impact call until the gunner exists.
  if (MultiEffectFxPooling* impacts = ObjectPooling::Instance().impostorImpactPooling) {
    impacts->Show(static_cast<int>(ImpostorGunType::AK1), GetTransform().Position());
  }
  HurtTarget(other);
}

}  // namespace game
