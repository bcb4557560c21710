// The sub-pool of one bullet template: takes a hidden copy (or builds one),
// aims and places it, plays its trail and loads its damage.
#pragma once

#include "engine/core/Math.h"
#include "game/combat/BaseBullet.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

class BulletActivePooling : public GenericObjectActivePooling<BaseBullet> {
 public:
  using GenericObjectActivePooling<BaseBullet>::Show;
  using GenericObjectActivePooling<BaseBullet>::ShowAndReturn;

  void Show(const engine::Vector3& point, int damage, float critPercent, float damageCritPercent) override;
  // rot: world Euler angles in degrees.
  void Show(const engine::Vector3& point, const engine::Vector3& rot, int damage, float critPercent,
            float damageCritPercent) override;
  BaseBullet* ShowAndReturn(const engine::Vector3& point, const engine::Vector3& rot, int damage, float critPercent,
                            float damageCritPercent) override;

 private:
  BaseBullet* Take(const engine::Vector3& point, const engine::Vector3* rot, int damage, float critPercent,
                   float damageCritPercent);
};

}  // namespace game
