/*
 * Works out the combined effect of the enabled groups on an object and its ancestors, walking from
 * the object towards the root. Alphas multiply, while raycasts and interaction stop at the first
 * group that refuses; the walk ends early at a group that ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The enabled group on this object, if any (disabled groups count for nothing).
const CanvasGroup* GroupOn(const SceneObject& object) {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  return group != nullptr && group->IsEnabled() ? group : nullptr;
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (const CanvasGroup* group = GroupOn(*o)) {
      // Multiplied before the break, so a group that ignores its parents still counts itself: 0.5
      // below a parent's 0.4 gives 0.5, not 0.2.
      alpha *= group->alpha_;
      if (group->ignoreParentGroups_) {
        break;
      }
    }
  }
  return alpha;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (const CanvasGroup* group = GroupOn(*o)) {
      if (!group->blocksRaycasts_) {
        return false;
      }
      if (group->ignoreParentGroups_) {
        break;
      }
    }
  }
  return true;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    if (const CanvasGroup* group = GroupOn(*o)) {
      if (!group->interactable_) {
        return false;
      }
      if (group->ignoreParentGroups_) {
        break;
      }
    }
  }
  return true;
}

}  // namespace engine
