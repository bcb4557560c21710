#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Scaled time is summed in double and compared with a hair of slack, so that
// 1/60 s frames against a 0.02 s step do not lose a step to rounding.
constexpr double kFixedStepSlack = 1e-7;

// Scenes alive, in construction order; the last is the current one.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}

}  // namespace

Scene* Scene::Current() {
  const auto& scenes = LiveScenes();
  return scenes.empty() ? nullptr : scenes.back();
}

// Only the flag; the tree is torn down at the end of the frame.
void Scene::MarkDestroyPending(SceneObject& object) {
  object.destroyPending_ = true;
  for (SceneObject* child : object.children_) {
    MarkDestroyPending(*child);
  }
}

Scene::Scene(std::uint64_t seed)
    : random_(seed), routines_(time_), tweens_(time_), assets_(prefabs_, time_) {
  objects_.reserve(256);
  components_.reserve(1024);
  updates_.reserve(512);
  fixedUpdates_.reserve(256);
  pendingStarts_.reserve(256);
  startScratch_.reserve(256);
  pendingDestroys_.reserve(64);
  placeScratch_.reserve(64);
  // The first levels of activation lists exist from the start, so the first
  // object hidden in play (a station sliding off, say) does not allocate them.
  propagateScratch_.resize(4);
  for (auto& level : propagateScratch_) {
    level.reserve(32);
  }
  LiveScenes().push_back(this);
}

Scene::~Scene() {
  tearingDown_ = true;
  for (auto it = endCallbacks_.rbegin(); it != endCallbacks_.rend(); ++it) {
    (*it)();
  }
  endCallbacks_.clear();
  // Routines and tweens end while every object is still whole, so their
  // destructors and kill callbacks never reach freed components. OnDestroy
  // hooks may start new ones; those are ended again before any memory goes.
  routines_.Clear();
  tweens_.KillAll();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& object = *objects_[i];
    if (object.parent_ == nullptr && !object.tornDown_) {
      DestroyNow(object);
    }
  }
  routines_.Clear();
  tweens_.KillAll();
  assets_.Clear();
  components_.clear();
  updates_.clear();
  fixedUpdates_.clear();
  objects_.clear();
  auto& scenes = LiveScenes();
  scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
}

// Every component is at most once in each hook list, in the start lists and
// in a placement, and every object at most once in the destroy list and in
// each level of an activation change: with room for all the scene holds, a
// frame that builds nothing grows none of them, however crowded play gets.
// The room follows the capacity of the main lists, so it grows by doubling
// in the frames that build (set-up, a pool's pre-creation), never in play.
void Scene::KeepBookkeepingRoom() {
  const std::size_t components = components_.capacity();
  if (updates_.capacity() < components) {
    for (std::vector<Component*>* list : {&updates_, &fixedUpdates_, &pendingStarts_, &startScratch_, &placeScratch_}) {
      list->reserve(components);
    }
  }
  const std::size_t objects = objects_.capacity();
  if (pendingDestroys_.capacity() < objects) {
    pendingDestroys_.reserve(objects);
    for (std::vector<SceneObject*>& level : propagateScratch_) {
      level.reserve(objects);
    }
  }
}

SceneObject& Scene::CreateObject(std::string_view name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, nextInstanceId_++, name));
  KeepBookkeepingRoom();
  SceneObject& object = *objects_.back();
  if (parent != nullptr) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
    object.activeInScene_ = parent->activeInScene_;
    object.destroyPending_ = parent->destroyPending_;
  }
  return object;
}

SceneObject* Scene::Instantiate(std::string_view prefabName, SceneObject* parent) {
  const Prefab* prefab = prefabs_.Find(prefabName);
  if (prefab == nullptr) {
    Log::Warn("scene: no prefab named '{}'", prefabName);
    return nullptr;
  }
  return Instantiate(*prefab, parent);
}

SceneObject* Scene::Instantiate(const Prefab& prefab, SceneObject* parent) {
  BuildScope scope(*this);
  SceneObject& root = CreateObject(prefab.name, parent);
  if (prefab.build) {
    prefab.build(root);
  }
  return &root;
}

void Scene::Destroy(SceneObject& object) {
  if (tearingDown_ || object.destroyPending_ || object.tornDown_) {
    return;
  }
  MarkDestroyPending(object);
  pendingDestroys_.push_back(&object);
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (!object->tornDown_ && object->activeInScene_ && object->name_ == name) {
      return object.get();
    }
  }
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_) {
    if (!object->tornDown_ && object->activeInScene_ && object->tag_ == tag) {
      return object.get();
    }
  }
  return nullptr;
}

void Scene::Frame(float unscaledDelta) {
  const float scaled = time_.BeginFrame(unscaledDelta);
  fixedAccumulator_ += scaled;
  const double fixedDelta = time_.FixedDeltaTime();
  while (fixedAccumulator_ + kFixedStepSlack >= fixedDelta) {
    fixedAccumulator_ -= fixedDelta;
    RunFixedStep();
  }
  RunStarts();
  RunUpdates();
  assets_.Update();
  routines_.RunFrame();
  tweens_.Update();
  routines_.RunEndOfFrame();
  RunDestroys();
  Compact();
}

void Scene::SendApplicationPause(bool paused) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->created_ && c->IsActiveAndEnabled()) {
      c->OnApplicationPause(paused);
    }
  }
}

void Scene::SendApplicationQuit() {
  // Inactive components hear it too: quitting is the last chance to save, whatever is on screen.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c != nullptr && c->created_ && !c->destroyed_) {
      c->OnApplicationQuit();
    }
  }
}

void Scene::AddFixedStepSystem(FixedStepSystem& system) {
  if (std::find(fixedSystems_.begin(), fixedSystems_.end(), &system) == fixedSystems_.end()) {
    fixedSystems_.push_back(&system);
  }
}

void Scene::RemoveFixedStepSystem(FixedStepSystem& system) {
  fixedSystems_.erase(std::remove(fixedSystems_.begin(), fixedSystems_.end(), &system), fixedSystems_.end());
}

void Scene::AddEndCallback(std::function<void()> callback) { endCallbacks_.push_back(std::move(callback)); }

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() { scene_.EndBuild(); }

void Scene::EndBuild() {
  if (--buildDepth_ > 0) {
    return;
  }
  std::vector<Component*> built;
  built.swap(deferredBuild_);
  for (Component* c : built) {
    if (!c->destroyed_ && c->object_->activeInScene_) {
      ActivateComponent(*c);
    }
  }
  built.clear();
  if (deferredBuild_.empty()) {
    deferredBuild_.swap(built);  // keep the capacity for the next build
  }
}

void Scene::RegisterComponent(Component& component) {
  component.sequence_ = nextSequence_++;
  components_.push_back(&component);
  KeepBookkeepingRoom();
  if (IsBuilding()) {
    deferredBuild_.push_back(&component);
    return;
  }
  if (component.object_->activeInScene_) {
    ActivateComponent(component);
  }
}

void Scene::ActivateComponent(Component& c) {
  if (c.destroyed_ || (IsBuilding() && !c.created_)) {
    return;
  }
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  if (!c.enabled_ || c.destroyed_ || !c.object_->activeInScene_) {
    return;
  }
  if (!c.running_) {
    c.running_ = true;
    c.OnEnable();
  }
  if (!c.started_ && !c.startQueued_ && c.running_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
}

void Scene::DeactivateComponent(Component& c) {
  if (c.running_) {
    c.running_ = false;
    c.OnDisable();
  }
}

void Scene::PropagateActive(SceneObject& root, bool active) {
  // Flags first, hooks second: while any hook of the subtree runs, the whole
  // subtree already reads as (in)active, so a parent's OnEnable can reach a
  // child's component (start its routine, say) as if it had always been on.
  if (propagateDepth_ == propagateScratch_.size()) {
    propagateScratch_.emplace_back().reserve(32);
  }
  // Hooks may flip other objects, which nests another propagation and can
  // grow the outer list: the list of this level is reached by index every
  // time, never through a reference held across a hook.
  const std::size_t depth = propagateDepth_++;
  propagateScratch_[depth].clear();
  CollectActiveChanges(root, active, propagateScratch_[depth]);
  if (active) {
    // A pre-created tree's first activation; what it activates, the walk
    // below finds already active.
    PlaceAndActivate(root);
  }
  for (std::size_t k = 0; k < propagateScratch_[depth].size(); ++k) {
    SceneObject* object = propagateScratch_[depth][k];
    auto& components = object->components_;
    // A hook may flip an object further down the list; it is then skipped.
    for (std::size_t i = 0; i < components.size() && object->activeInScene_ == active; ++i) {
      Component& c = *components[i];
      if (active) {
        ActivateComponent(c);
      } else {
        routines_.StopAllOwnedBy(c);
        DeactivateComponent(c);
      }
    }
  }
  propagateScratch_[depth].clear();
  --propagateDepth_;
}

void Scene::PlaceOnFirstUse(SceneObject& root) {
  for (auto& component : root.components_) {
    if (!component->created_) {
      component->unplaced_ = true;
    }
  }
  for (SceneObject* child : root.children_) {
    PlaceOnFirstUse(*child);
  }
}

void Scene::CollectUnplaced(SceneObject& object, std::vector<Component*>& out) {
  for (auto& component : object.components_) {
    if (component->unplaced_) {
      out.push_back(component.get());
    }
  }
  for (SceneObject* child : object.children_) {
    CollectUnplaced(*child, out);
  }
}

void Scene::PlaceAndActivate(SceneObject& root) {
  // Cheap for every other activation: only a pre-created root is unplaced.
  if (root.components_.empty() || !root.components_.front()->unplaced_) {
    return;
  }
  placeScratch_.clear();
  // The whole tree, hidden parts included, takes its place at once, as it was built at once.
  CollectUnplaced(root, placeScratch_);
  std::sort(placeScratch_.begin(), placeScratch_.end(),
            [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
  for (Component* c : placeScratch_) {
    c->unplaced_ = false;
    c->sequence_ = nextSequence_++;
  }
  if (IsBuilding()) {
    // Shown inside a build: its hooks wait for the scope to close, as a tree built there would.
    deferredBuild_.insert(deferredBuild_.end(), placeScratch_.begin(), placeScratch_.end());
    placeScratch_.clear();
    return;
  }
  // As a build scope's close activates a fresh tree: in registration order.
  // A hook may change the list (activate more); it is walked by a copy.
  std::vector<Component*> order;
  order.swap(placeScratch_);
  for (Component* c : order) {
    if (!c->destroyed_ && c->object_->activeInScene_) {
      ActivateComponent(*c);
    }
  }
  order.clear();
  if (placeScratch_.empty()) {
    placeScratch_.swap(order);  // keep the room
  }
}

void Scene::CollectActiveChanges(SceneObject& object, bool active, std::vector<SceneObject*>& changed) {
  object.activeInScene_ = active;
  changed.push_back(&object);
  for (auto& component : object.components_) {
    object.scene_->SyncHookLists(*component);
  }
  for (SceneObject* child : object.children_) {
    const bool desired = child->activeSelf_ && active;
    if (child->activeInScene_ != desired) {
      CollectActiveChanges(*child, desired, changed);
    }
  }
}

void Scene::DestroyNow(SceneObject& object) {
  if (object.tornDown_) {
    return;
  }
  if (object.activeInScene_) {
    PropagateActive(object, false);
  }
  object.tornDown_ = true;
  object.destroyPending_ = true;
  for (auto& component : object.components_) {
    Component& c = *component;
    routines_.StopAllOwnedBy(c);
    if (c.created_ && !c.destroyed_) {
      c.OnDestroy();
    }
    c.destroyed_ = true;
    SyncHookLists(c);
    hasDeadComponents_ = true;
  }
  tweens_.OnObjectDestroyed(object);
  // Children go with their parent; index loop because a hook may re-parent.
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    DestroyNow(*object.children_[i]);
  }
  if (object.parent_ != nullptr && !object.parent_->tornDown_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  }
  hasDeadComponents_ = true;
}

void Scene::SyncList(std::vector<Component*>& list, Component& c, bool wanted, bool& member) {
  if (wanted == member) {
    return;
  }
  member = wanted;
  const auto at = std::lower_bound(list.begin(), list.end(), c.sequence_,
                                   [](const Component* a, std::uint64_t seq) { return a->sequence_ < seq; });
  if (wanted) {
    list.insert(at, &c);
  } else {
    list.erase(at);
  }
}

void Scene::SyncHookLists(Component& c) {
  if (tearingDown_) {
    // No frame runs again and the lists are dropped whole at the end:
    // leaving them one by one would cost a shift of the list per component.
    c.inUpdates_ = false;
    c.inFixedUpdates_ = false;
    return;
  }
  const bool live = c.started_ && c.enabled_ && !c.destroyed_ && c.object_->activeInScene_;
  if (c.inUpdates_ != (live && !c.hasNoUpdate_)) {
    SyncList(updates_, c, live && !c.hasNoUpdate_, c.inUpdates_);
    ++hookListsVersion_;
  }
  if (c.inFixedUpdates_ != (live && !c.hasNoFixedUpdate_)) {
    SyncList(fixedUpdates_, c, live && !c.hasNoFixedUpdate_, c.inFixedUpdates_);
    ++hookListsVersion_;
  }
}

template <typename Hook>
void Scene::WalkHookList(std::vector<Component*>& list, bool Component::*hasNoHook, Hook hook) {
  const std::uint64_t bound = nextSequence_;  // registered during the walk: next pass
  std::uint64_t last = 0;
  std::size_t i = 0;
  std::uint64_t version = hookListsVersion_;
  while (true) {
    if (version != hookListsVersion_) {
      version = hookListsVersion_;
      i = static_cast<std::size_t>(
          std::upper_bound(list.begin(), list.end(), last,
                           [](std::uint64_t seq, const Component* a) { return seq < a->sequence_; }) -
          list.begin());
    }
    if (i >= list.size() || list[i]->sequence_ >= bound) {
      return;
    }
    Component* c = list[i++];
    last = c->sequence_;
    hook(*c);
    // Its class may have turned out to have no such hook. Every other change
    // of membership (enabled, active, destroyed) was synced where it happened.
    if (c->*hasNoHook) {
      SyncHookLists(*c);
    }
  }
}

void Scene::RunFixedStep() {
  time_.SetInFixedStep(true);
  WalkHookList(fixedUpdates_, &Component::hasNoFixedUpdate_, [](Component& c) { c.OnFixedUpdate(); });
  routines_.RunFixedStep();
  for (std::size_t i = 0; i < fixedSystems_.size(); ++i) {
    fixedSystems_[i]->FixedStep(time_.FixedDeltaTime());
  }
  time_.AdvanceFixedTime();
  time_.SetInFixedStep(false);
}

void Scene::RunStarts() {
  if (pendingStarts_.empty()) {
    return;
  }
  startScratch_.swap(pendingStarts_);
  for (Component* c : startScratch_) {
    c->startQueued_ = false;
    if (c->destroyed_ || c->started_ || !c->IsActiveAndEnabled()) {
      continue;  // queued again the next time it becomes active
    }
    c->started_ = true;
    SyncHookLists(*c);
    c->OnStart();
  }
  startScratch_.clear();
}

void Scene::RunUpdates() {
  WalkHookList(updates_, &Component::hasNoUpdate_, [](Component& c) { c.OnUpdate(); });
}

void Scene::RunDestroys() {
  // Index loop: OnDestroy hooks may ask for more destroys.
  for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
    DestroyNow(*pendingDestroys_[i]);
  }
  pendingDestroys_.clear();
}

void Scene::Compact() {
  if (!hasDeadComponents_) {
    return;
  }
  hasDeadComponents_ = false;
  const auto dead = [](const Component* c) { return c == nullptr || c->destroyed_; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), dead), pendingStarts_.end());
  deferredBuild_.erase(std::remove_if(deferredBuild_.begin(), deferredBuild_.end(), dead), deferredBuild_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<SceneObject>& o) { return o->tornDown_; }),
                 objects_.end());
}

}  // namespace engine
