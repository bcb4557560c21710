#include "game/combat/GunnerBullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/Gunner.h"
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
  // The gunner shows his own impact; a bullet outliving him shows the rifle's.
  if (Gunner* gunner = Gunner::Instance()) {
    gunner->ShowImpactFx(GetTransform().Position());
  } else if (MultiEffectFxPooling* impacts = ObjectPooling::Instance().impostorImpactPooling) {
    impacts->Show(static_cast<int>(ImpostorGunType::AK1), GetTransform().Position());
  }
  HurtTarget(other);
}

}  // namespace game
