/*
 * Hands a shot's position, damage and critical values unchanged to the sub-pool of its slot index,
 * which does the actual showing. A slot without a sub-pool drops the shot silently.
 */
#include "game/combat/PlayerBulletActivePooling.h"

#include "game/util/EffectPools.h"

namespace game {

void PlayerBulletActivePooling::PrepareSlot(int index) {
  // An index outside the list is ignored, which also covers an empty list: with size 0 even index
  // 0 returns here.
  if (index < 0 || static_cast<std::size_t>(index) >= copiesInAdvance.size()) {
    return;
  }
  const auto [bullets, impacts] = copiesInAdvance[static_cast<std::size_t>(index)];
  if (bullets > 0) {
    PreCreate(index, bullets);
  }
  // Impacts are looked up by the same slot number as the bullets, so both pools must be numbered
  // alike; a pair of 6 and 0 builds bullets only.
  if (impactPooling != nullptr && impacts > 0) {
    impactPooling->PreCreate(index, impacts);
  }
}

void PlayerBulletActivePooling::Show(int index, const engine::Vector3& pos, int damage, float critPercent,
                                     float damageCritPercent) {
  if (BulletActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos, damage, critPercent, damageCritPercent);
  }
}

void PlayerBulletActivePooling::Show(int index, const engine::Vector3& pos, const engine::Vector3& rotEulerDegrees,
                                     int damage, float critPercent, float damageCritPercent) {
  if (BulletActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos, rotEulerDegrees, damage, critPercent, damageCritPercent);
  }
}

BaseBullet* PlayerBulletActivePooling::ShowAndReturn(int index, const engine::Vector3& pos,
                                                     const engine::Vector3& rotEulerDegrees, int damage,
                                                     float critPercent, float damageCritPercent) {
  BulletActivePooling* sub = SubPoolFor(index);
  return sub != nullptr ? sub->ShowAndReturn(pos, rotEulerDegrees, damage, critPercent, damageCritPercent) : nullptr;
}

}  // namespace game
