#include "game/util/ObjectPooling.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Delayed.h"
#include "game/combat/DamageTextActivePooling.h"
#include "game/util/ObjectPool.h"

namespace game {

namespace {

// Rides on an object that DestroyAfter will destroy. The timers themselves run
// on ObjectPooling, so hiding the object does not cancel them; if the object
// goes first (destroyed by someone else), this stops them so they never reach
// the freed object.
class DestroyTimer : public engine::Component {
 public:
  ~DestroyTimer() override {
    if (ObjectPooling* pools = ObjectPooling::InstanceIfAny()) {
      for (const engine::RoutineHandle handle : handles) {
        pools->StopRoutine(handle);
      }
    }
  }

  std::vector<engine::RoutineHandle> handles;
};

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

void ObjectPooling::ReturnAllToPool() const {
  std::vector<ObjectPool*> pools;
  GetScene().FindObjectsOfType(pools, true);
  for (ObjectPool* pool : pools) {
    pool->ReturnAllToPool();
  }
}

int ObjectPooling::ActiveCopies() const {
  std::vector<ObjectPool*> pools;
  GetScene().FindObjectsOfType(pools, true);
  int active = 0;
  for (const ObjectPool* pool : pools) {
    active += pool->ActiveCount();
  }
  return active;
}

void ObjectPooling::DestroyAfter(engine::SceneObject& obj, float time) {
  DestroyTimer* timer = obj.GetComponent<DestroyTimer>();
  if (timer == nullptr) {
    timer = &obj.AddComponent<DestroyTimer>();
  }
  engine::SceneObject* target = &obj;
  timer->handles.push_back(engine::StartDelayed(*this, time, [target] { target->GetScene().Destroy(*target); }));
}

}  // namespace game
