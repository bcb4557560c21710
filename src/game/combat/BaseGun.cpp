#include "game/combat/BaseGun.h"

#include "engine/core/Scene.h"

namespace game {

void BaseGun::ResetAngleShoot() {
  GetScene().Tweens().To([this] { return angle; }, [this](float a) { angle = a; }, 0.0f, 0.5f).SetTarget(&Object());
}

}  // namespace game
