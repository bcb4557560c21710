/*
 * Answers whether a barrier keeps a press from an object by comparing positions in one
 * back-to-front draw list. OnEnable and OnDisable keep the scene's barrier list current, and
 * Covers reads that list together with the draw list.
 */
#include "engine/ui/InputBarrier.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool IsWithin(const SceneObject* object, const SceneObject& root) {
  for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
    if (o == &root) {
      return true;
    }
  }
  return false;
}

// The index of the frontmost item drawn from root's subtree, or -1.
long FrontmostOf(const std::vector<UiDrawItem>& items, const SceneObject& root) {
  for (std::size_t i = items.size(); i > 0; --i) {
    if (IsWithin(&items[i - 1].graphic->Object(), root)) {
      return static_cast<long>(i - 1);
    }
  }
  return -1;
}

}  // namespace

void InputBarrier::OnEnable() { UiSystem::Of(GetScene()).AddBarrier(*this); }

void InputBarrier::OnDisable() {
  if (UiSystem* system = UiSystem::Find(GetScene())) {
    system->RemoveBarrier(*this);
  }
}

bool InputBarrier::Covers(const SceneObject& object) {
  UiSystem* system = UiSystem::Find(object.GetScene());
  if (system == nullptr || system->Barriers().empty()) {
    return false;
  }
  const std::vector<UiDrawItem>& items = system->BarrierScratchDrawList();
  // A later index is drawn further in front. With the object's graphics at 3 and 5 and a barrier
  // at 7, 7 > 5 refuses the press; a label of the object at 9 would let it through. An object with
  // nothing drawn gets -1, so a drawn barrier covers it.
  const long target = FrontmostOf(items, object);
  for (const InputBarrier* barrier : system->Barriers()) {
    const long stop = FrontmostOf(items, barrier->Object());
    // A barrier with nothing drawn stops no finger, so it stops no bot either.
    if (stop >= 0 && stop > target) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
