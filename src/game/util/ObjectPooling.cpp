#include "game/util/ObjectPooling.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Delayed.h"

namespace game {

namespace {

class DestroyTimer : public engine::Component {};

}  // namespace

void ObjectPooling::DestroyAfter(engine::SceneObject& obj, float time) {
  DestroyTimer* timer = obj.GetComponent<DestroyTimer>();
  if (timer == nullptr) {
    timer = &obj.AddComponent<DestroyTimer>();
  }
  engine::SceneObject* target = &obj;
  engine::StartDelayed(*timer, time, [target] { target->GetScene().Destroy(*target); });
}

}  // namespace game
