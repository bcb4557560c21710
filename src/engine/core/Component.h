// Behaviour attached to a scene object.
//
// A component is owned by its object and receives the lifecycle hooks the
// scene calls; every hook is optional (empty by default):
//   OnCreate   once, the first time the object is active in the scene
//   OnEnable   each time the component becomes active and enabled
//   OnStart    once, in the first-frame phase before its first OnUpdate
//   OnUpdate / OnFixedUpdate   per frame / per fixed step while active and enabled
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when its object is destroyed (only if OnCreate ran)
//   OnTriggerEnter / OnTriggerExit   contacts of the object's colliders
//   OnApplicationPause   the application went to the background (true) or came back
//   OnApplicationQuit    the application is about to quit (every live component, before the scene goes)
// Routines belong to a component; they all stop when the component's object
// stops being active in the scene or is destroyed (disabling only the
// component leaves them running, as a timer owner may rely on).
#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"

namespace engine {

class Collider2D;
class Scene;
class SceneObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  // The component's own switch; it runs only when enabled and its object is active in the scene.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Routines (see engine/routine/Routine.h).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  // Runs once, as the component joins its object (the scene's build time,
  // even for a copy built hidden whose other hooks wait for its first use).
  // Only for making room ahead: other components may not exist yet.
  virtual void OnBuilt() {}
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Called by the physics world; public so it can reach them without friendship.
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}
  virtual void OnTriggerExit(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Scene;
  friend class SceneObject;
  friend class RoutineScheduler;

  // The per-frame and fixed steps: a class overrides them (at any access).
  // The base versions note that the class has no such step, so the scene
  // stops visiting it for that hook (see Scene's hook lists); they are
  // private so that no override can call them and be taken for a class
  // without the step.
  virtual void OnUpdate() { hasNoUpdate_ = true; }
  virtual void OnFixedUpdate() { hasNoFixedUpdate_ = true; }

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  // True between OnEnable and OnDisable, so the pair always alternates.
  bool running_ = false;
  bool destroyed_ = false;
  // Registration order in the scene (from 1): the order every hook list keeps.
  std::uint64_t sequence_ = 0;
  // Built ahead of use and never yet activated (Scene::PlaceOnFirstUse): it
  // takes its place in registration order when first activated.
  bool unplaced_ = false;
  bool hasNoUpdate_ = false;
  bool hasNoFixedUpdate_ = false;
  bool inUpdates_ = false;
  bool inFixedUpdates_ = false;
  // Routines of this component started and not yet finished or stopped, so
  // stopping all of them needs no search when there are none.
  mutable std::uint32_t liveRoutines_ = 0;
};

}  // namespace engine
