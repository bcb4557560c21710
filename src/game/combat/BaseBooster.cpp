/*
 * Runs one crate from set-up to its end, which is either arriving on the left or being shot to 0;
 * both hide the object here rather than destroy it. The roll is a tween under the instance id, and
 * pausing, resuming and hiding all act through that id.
 */
#include "game/combat/BaseBooster.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/core/Common.h"
#include "game/ui/HealBar.h"
#include "game/util/ObjectPooling.h"

namespace game {

void BaseBooster::OnCreate() { instanceId = std::to_string(Object().GetInstanceID()); }

// Without this, the roll of a hidden crate would go on and call EndMove when it arrived.
void BaseBooster::OnDisable() { GetScene().Tweens().Kill(instanceId); }

float BaseBooster::CameraScaler() const {
  const engine::Camera2D* camera = engine::Camera2D::Main(GetScene());
  constexpr float kReferenceAspect = 16.0f / 9.0f;
  // At an aspect of 2.0 this gives 1.125, so the lane ends at 11.25 instead of 10; at 4:3 the 0.75
  // is raised to 1.
  return camera != nullptr ? std::max(1.0f, camera->Aspect() / kReferenceAspect) : 1.0f;
}

void BaseBooster::ShowBurst(MultiFxType type) const {
  if (AnyEffectFxPooling* effects = AnyEffectFxPooling::Instance()) {
    engine::Vector3 at = GetTransform().Position();
    at.y -= kExplosionDrop;
    effects->Show(static_cast<int>(type), at);
  }
}

void BaseBooster::SetUp() {
  currentHp = totalHp;
  if (healBar != nullptr) {
    healBar->SetUp(totalHp);
  }
  engine::Random& random = GetScene().GetRandom();
  const float x = kLaneEndX * CameraScaler();
  const bool isUpper = random.Range(0, 2) == 0;
  const float y = isUpper ? kUpperLaneY : random.Range(kLowerLaneMinY, kLowerLaneMaxY);
  GetTransform().SetPosition({x, y, 0.0f});
  if (sprite != nullptr) {
    sprite->SetSortingOrder(isUpper ? kUpperLaneOrder : kLowerLaneOrder);
  }
  Move();
}

void BaseBooster::Move() {
  // SetSpeedBased makes the third argument a speed, so a wider view means a longer roll, not a
  // faster one.
  GetScene()
      .Tweens()
      .MoveX(GetTransform(), -kLaneEndX * CameraScaler(), Common::BaseSpeedMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(instanceId)
      .OnComplete([this] { EndMove(); });
}

void BaseBooster::StopMove() { GetScene().Tweens().Pause(instanceId); }

void BaseBooster::ContinueMove() { GetScene().Tweens().Play(instanceId); }

void BaseBooster::EndMove() { Object().SetActive(false); }

void BaseBooster::TakeDamage(int damageHit, bool isHasCrit) {
  // A further hit on a crate already at 0 must not explode it twice.
  if (currentHp <= 0) {
    return;
  }
  if (ObjectPooling* pools = ObjectPooling::InstanceIfAny()) {
    pools->ShowDamage(GetTransform().Position() + offsetDamagePos, damageHit, isHasCrit, 0.0f);
  }
  // May fall below 0 (10 less 25 is -15), hence the tests for <= 0.
  currentHp -= damageHit;
  if (healBar != nullptr) {
    healBar->UpdateHpFill(currentHp);
  }
  if (currentHp <= 0) {
    Explosion();
  } else {
    PlayHitSound();
  }
}

void BaseBooster::Explosion() {
  PlaySound(explosionSound);
  Object().SetActive(false);
}

}  // namespace game
