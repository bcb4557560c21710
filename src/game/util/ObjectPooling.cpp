#include "game/util/ObjectPooling.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Delayed.h"
#include "game/combat/DamageTextActivePooling.h"

namespace game {

namespace {

class DestroyTimer : public engine::Component {};

}  // namespace

void ObjectPooling::ShowDamage(const engine::Vector3& point, int damage, bool isWithCrit, float originOffsetY) const {
  DamageTextActivePooling* pool = isWithCrit ? critTextActivePooling : damageTextActivePooling;
  if (pool != nullptr) {
    pool->Show(point, damage, originOffsetY);
  }
}

void ObjectPooling::ReturnAllDamageToPool() const {
  if (critTextActivePooling != nullptr) {
    critTextActivePooling->ReturnAllToPool();
  }
  if (damageTextActivePooling != nullptr) {
    damageTextActivePooling->ReturnAllToPool();
  }
}

void ObjectPooling::DestroyAfter(engine::SceneObject& obj, float time) {
  DestroyTimer* timer = obj.GetComponent<DestroyTimer>();
  if (timer == nullptr) {
    timer = &obj.AddComponent<DestroyTimer>();
  }
  engine::SceneObject* target = &obj;
  engine::StartDelayed(*timer, time, [target] { target->GetScene().Destroy(*target); });
}

}  // namespace game
