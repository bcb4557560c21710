#include "game/abilities/DeathBombFx.h"

#include "game/combat/BaseGun.h"
#include "game/train/TrainController.h"

namespace game {

std::optional<int> DeathBombFx::DamageBase() {
  // InstanceIfAny: an effect shown in a scene without a train must not make one.
  const TrainController* train = TrainController::InstanceIfAny();
  const BaseGun* gun = train != nullptr ? train->Gun() : nullptr;
  if (gun == nullptr) {
    return std::nullopt;
  }
  return gun->currentInfo.damage;
}

}  // namespace game
