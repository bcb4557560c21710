// The gun on the train's roof: for now the gun mounted (its catalogue entry
// and the copy it fires with) and its aim angle, which the level flow turns
// back to zero at each checkpoint start and station. Firing arrives with the
// gun itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/combat/GunInfo.h"

namespace game {

class BaseEnemy;

class BaseGun : public engine::Component {
 public:
  // Mounts a gun: the catalogue entry and a fresh private copy the gun fires
  // with. A change is only counted for now; carrying over what abilities
  // have added arrives with the gun itself.
  virtual void InitInfo(const GunInfo& info, bool isChangeGun) {
    gunInfo = &info;
    currentInfo = GunInfo::FiringCopy(info);
    if (isChangeGun) {
      ++changeCount;
    }
    ResetAngleShootImmediate();
  }
  // Turns the pivot back to 0 degrees over 0.5 s.
  void ResetAngleShoot();
  virtual void ResetAngleShootImmediate() { angle = 0.0f; }

  // Turns the gun at once towards `enemy` (nothing without one).
  virtual void AutoRotateByEnemy(BaseEnemy* enemy) { (void)enemy; }
  // A train-gun bullet hit something at `pos`.
  virtual void ShowImpactFx(const engine::Vector3& pos) { (void)pos; }

  // When set, the joystick does not turn the gun: the level flow aims it.
  bool isAutoControlGun = false;
  float angle = 0.0f;
  const GunInfo* gunInfo = nullptr;
  GunInfo currentInfo;
  int changeCount = 0;
};

}  // namespace game
