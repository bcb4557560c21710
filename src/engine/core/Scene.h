// One running scene: its objects, clock, random generator and the engine
// systems that step with it.
//
// Frame order (Frame):
//   1. the caller feeds input events before calling Frame
//   2. fixed steps: scaled time accumulates; per 0.02 s step, the fixed-step
//      hooks, then routines waiting for a fixed step, then each registered
//      fixed-step system (physics, with its trigger events)
//   3. first-frame hooks (OnStart) of components that became ready
//   4. per-frame hooks (OnUpdate), in creation order
//   5. asset-load completions requested in an earlier frame
//   6. routines waiting seconds, real seconds, frames or conditions
//   7. tweens
//   8. routines waiting for the end of the frame
//   9. deferred destroys
// Rendering is the front end's, after Frame returns.
//
// Iteration never allocates: components live in one list in creation order;
// a component added during a phase is appended and first seen by the next
// phase that starts after it; destroyed slots are nulled and compacted at the
// end of the frame. The lists that follow them (hooks, starts, destroys) keep
// room for everything the scene holds, grown when something is built, so
// showing, hiding and destroying what exists never grows a list.
//
// The per-frame and fixed-step phases walk hook lists rather than every
// component: each holds, in creation order, the components that are started,
// enabled, on an object active in the scene, and whose class has the hook (a
// class without it says so the first time the empty base hook runs, and
// leaves that list for good). Membership follows every change of those flags
// as it happens, so a walk sees exactly what a walk over all components
// checking the flags at each visit would: a component that joins the list
// behind the walk's position during a hook is visited in the same pass, one
// that leaves is not, and components registered after the pass began wait
// for the next one. Everything that belongs to the scene (managers, static
// instances of the game) is cleared through the end callbacks when it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Something that steps with the fixed clock (the physics world).
class FixedStepSystem {
 public:
  virtual ~FixedStepSystem() = default;
  virtual void FixedStep(float fixedDeltaTime) = 0;
};

class Scene {
 public:
  explicit Scene(std::uint64_t seed = 1);
  ~Scene();

  // The scene game code reaches without holding a reference (the managers'
  // Instance lookups): the most recently constructed scene that is still
  // alive, or nullptr. There is one running scene at a time; a test that
  // builds a fresh scene gets a fresh set of managers.
  static Scene* Current();
  // True while the destructor runs its end callbacks and tears objects down.
  bool IsTearingDown() const { return tearingDown_; }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Creates an active object (under parent when given) at the parent's origin.
  SceneObject& CreateObject(std::string_view name, SceneObject* parent = nullptr);
  // Builds a registered prefab; unknown names are logged and give nullptr.
  SceneObject* Instantiate(std::string_view prefabName, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
  // For a tree built hidden ahead of its use (a pool's pre-created copy):
  // none of its components has run a hook, and each takes its place in
  // registration order, and gets its first hooks in that order, only when
  // the tree is first activated, exactly as if it were built at that moment.
  // So building copies early changes no update order, and no run.
  void PlaceOnFirstUse(SceneObject& root);
  // Destroys the object and its children at the end of the frame.
  void Destroy(SceneObject& object);

  // First object active in the scene with this name / tag, in creation order.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  // First component of type T on an object of the scene, in creation order;
  // objects on their way out are skipped, inactive ones unless asked for.
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->tornDown_ || object->destroyPending_ || (!includeInactive && !object->activeInScene_)) {
        continue;
      }
      if (T* found = object->template GetComponent<T>()) {
        return found;
      }
    }
    return nullptr;
  }
  // Every such component, in creation order, appended to out.
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->tornDown_ || object->destroyPending_ || (!includeInactive && !object->activeInScene_)) {
        continue;
      }
      if (T* found = object->template GetComponent<T>()) {
        out.push_back(found);
      }
    }
  }
  std::size_t ObjectCount() const { return objects_.size(); }

  // Runs one frame of unscaledDelta real seconds.
  void Frame(float unscaledDelta);

  // Tells every active component that the application went to the background or came back.
  void SendApplicationPause(bool paused);
  // The application is quitting: every created component that is not destroyed hears it once.
  void SendApplicationQuit();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Random& GetRandom() { return random_; }
  RoutineScheduler& Routines() { return routines_; }
  TweenManager& Tweens() { return tweens_; }
  PrefabRegistry& Prefabs() { return prefabs_; }
  AssetLoader& Assets() { return assets_; }

  // Whether a front end draws this scene (true unless told otherwise). The
  // simulator draws nothing, so what exists only to be seen may skip its
  // work there: particle effects keep their lifecycle but not their motion.
  bool IsDrawn() const { return isDrawn_; }
  void SetDrawn(bool drawn) { isDrawn_ = drawn; }

  void AddFixedStepSystem(FixedStepSystem& system);
  void RemoveFixedStepSystem(FixedStepSystem& system);

  // Runs when the scene ends (in reverse order of registration), before any object is torn down.
  void AddEndCallback(std::function<void()> callback);

  // While one of these lives, new objects and components get their OnCreate and
  // OnEnable only when the outermost scope closes, so a tree is complete
  // (every field set) before its first hook runs.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

 private:
  friend class SceneObject;
  friend class Component;

  void RegisterComponent(Component& component);
  // Gives the bookkeeping lists room for every component and object the scene holds.
  void KeepBookkeepingRoom();
  // Puts the component in, or takes it out of, the hook lists its flags call for.
  void SyncHookLists(Component& component);
  static void SyncList(std::vector<Component*>& list, Component& component, bool wanted, bool& member);
  // Calls `hook` on every member of `list` in creation order (see the head comment).
  template <typename Hook>
  void WalkHookList(std::vector<Component*>& list, bool Component::*hasNoHook, Hook hook);
  void PropagateActive(SceneObject& root, bool active);
  static void CollectActiveChanges(SceneObject& object, bool active, std::vector<SceneObject*>& changed);
  // On a pre-created tree's first activation: renumbers its unplaced
  // components in their old order and runs their first hooks in it.
  void PlaceAndActivate(SceneObject& root);
  static void CollectUnplaced(SceneObject& object, std::vector<Component*>& out);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void DestroyNow(SceneObject& object);
  static void MarkDestroyPending(SceneObject& object);
  void RunFixedStep();
  void RunStarts();
  void RunUpdates();
  void RunDestroys();
  void Compact();
  void EndBuild();
  bool IsBuilding() const { return buildDepth_ > 0; }

  Time time_;
  Random random_;
  RoutineScheduler routines_;
  TweenManager tweens_;
  PrefabRegistry prefabs_;
  AssetLoader assets_;

  int nextInstanceId_ = 1;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> updates_;
  std::vector<Component*> fixedUpdates_;
  // Bumped by every change of a hook list, so a walk knows to find its place again.
  std::uint64_t hookListsVersion_ = 0;
  std::uint64_t nextSequence_ = 1;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> startScratch_;
  std::vector<SceneObject*> pendingDestroys_;
  std::vector<Component*> deferredBuild_;
  std::vector<FixedStepSystem*> fixedSystems_;
  std::vector<std::function<void()>> endCallbacks_;
  // One list per nesting level of activation changes (hooks may start more).
  std::vector<std::vector<SceneObject*>> propagateScratch_;
  std::vector<Component*> placeScratch_;
  std::size_t propagateDepth_ = 0;
  float fixedAccumulator_ = 0.0f;
  int buildDepth_ = 0;
  bool hasDeadComponents_ = false;
  bool tearingDown_ = false;
  bool isDrawn_ = true;
};

}  // namespace engine
