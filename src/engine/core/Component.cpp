/*
 * Forwards a component's lookups and routine calls to its object and scene, and turns enabled-flag
 * changes into hook-list updates and OnEnable or OnDisable.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }

Scene& Component::GetScene() const { return object_->GetScene(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->ActiveInScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  Scene& scene = GetScene();
  // Must follow the flag change, since the lists are rebuilt from enabled_.
  scene.SyncHookLists(*this);
  if (scene.IsBuilding() || !created_) {
    return;
  }
  if (enabled) {
    if (object_->ActiveInScene()) {
      scene.ActivateComponent(*this);
    }
  } else if (running_) {
    // Cleared before the hook, so re-enabling from inside OnDisable runs OnEnable again if the
    // object is active.
    running_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAllOwnedBy(*this); }

}  // namespace engine
