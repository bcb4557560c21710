// The workhorse pool: copies of one template, handed out again whenever one
// is hidden.
//
// A pool is a component; its copies live as children of the pool's object
// and are never destroyed: returning one only hides it, and it keeps its
// position, scale and state until the next Show sets what it needs. Taking
// walks the copies in creation order and hands out the first that is not
// active in the scene (GetObjPossibleLocal tests the copy's own flag
// instead, for UI pools whose panel may be hidden); with none free a new copy
// is built from the template. There is no upper limit. The delayed returns
// run as routines on the pool object and are not cancelled when the copy is
// handed out again in between, so a copy shown again early is hidden by the
// earlier routine.
//
// Templates are prefabs (named factories that build a fresh tree); T is the
// component the copy's root carries.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineFramePool.h"
#include "game/util/ObjectPool.h"

namespace game {

template <typename T>
class GenericObjectActivePooling : public ObjectPool {
 public:
  const engine::Prefab* templateObj = nullptr;
  std::vector<T*> pools;
  bool autoDeactive = true;

  // Hands out a copy; builds one when none is free. Null only when there is no usable template.
  T* GetObjPossible() {
    for (T* copy : pools) {
      if (!copy->Object().ActiveInScene()) {
        copy->Object().SetActive(true);
        return copy;
      }
    }
    return GrowInPlay();
  }

  // As GetObjPossible, but a copy is free when its own active flag is off.
  T* GetObjPossibleLocal() {
    for (T* copy : pools) {
      if (!copy->Object().ActiveSelf()) {
        copy->Object().SetActive(true);
        return copy;
      }
    }
    return GrowInPlay();
  }

  virtual void ReturnToPool(T* obj) {
    if (obj != nullptr) {
      obj->Object().SetActive(false);
    }
  }

  // By index: a hiding hook may build a copy in this pool, which grows the list.
  void ReturnAllToPool() override {
    for (std::size_t i = 0; i < pools.size(); ++i) {
      pools[i]->Object().SetActive(false);
    }
  }

  int ActiveCount() const override {
    int active = 0;
    for (const T* copy : pools) {
      active += copy->Object().ActiveInScene() ? 1 : 0;
    }
    return active;
  }

  // Pre-creates `amount` hidden copies half a second (and a frame) from now.
  void SpawnAmount(int amount) { StartRoutine(DelaySpawnAmount(amount)); }

  // Builds hidden copies now until the pool holds `total`, so that play never
  // builds one mid-frame. They are built inside one build scope and hidden
  // before it closes, so none of their hooks runs (no OnCreate, no OnEnable,
  // no random draw) until a copy is first handed out: it then starts exactly
  // as a copy built on demand would.
  void PreCreate(int total) {
    const int had = static_cast<int>(pools.size());
    engine::Scene::BuildScope build(GetScene());
    preparedCount_ = std::max(preparedCount_, static_cast<std::size_t>(std::max(total, 0)));
    pools.reserve(static_cast<std::size_t>(std::max(total, 0)));
    while (static_cast<int>(pools.size()) < total) {
      T* copy = CreateCopy();
      if (copy == nullptr) {
        return;
      }
      copy->Object().SetActive(false);
      // Its place among the scene's components is taken when it is first handed out.
      GetScene().PlaceOnFirstUse(copy->Object());
    }
    ReserveReturnRoutines(static_cast<int>(pools.size()) - had);
  }
  void DelayToDeactiveObj(T* obj) { StartRoutine(DelayDeactive(obj)); }

  // A copy shown for a while waits out its life in a DelayDeactive routine:
  // the routine frame cache gets room for one more per copy made in advance,
  // so a burst that shows more of them than ever before takes no frame from the heap.
  void ReserveReturnRoutines(int copies) {
    if (!autoDeactive || copies <= 0) {
      return;
    }
    const engine::RoutineFramePool::Stats before = engine::RoutineFramePool::GetStats();
    const engine::Routine probe = DelayDeactive(nullptr, 0.0f);  // never started: only its frame is looked at
    const engine::RoutineFramePool::Stats with = engine::RoutineFramePool::GetStats();
    for (std::size_t sizeClass = 0; sizeClass < with.liveBlocks.size(); ++sizeClass) {
      if (with.liveBlocks[sizeClass] > before.liveBlocks[sizeClass]) {
        engine::RoutineFramePool::ReserveMore(engine::RoutineFramePool::kSmallestBlock << sizeClass,
                                              static_cast<std::size_t>(copies));
      }
    }
  }

  engine::Routine DelayDeactive(T* obj) { return DelayDeactive(obj, deactiveTime); }
  engine::Routine DelayDeactive(T* obj, float lifeTime) {
    if (!autoDeactive) {
      co_return;
    }
    co_await engine::WaitSeconds{lifeTime};
    ReturnToPool(obj);
  }

  // The element kinds' own ways of showing a copy; the base shows nothing.
  virtual void Show(const engine::Vector3& /*pos*/) {}
  virtual T* ShowAndReturn(const engine::Vector3& /*pos*/) { return nullptr; }
  virtual T* ShowAndReturn(const engine::Vector3& /*point*/, const engine::Vector3& /*rot*/, int /*damage*/,
                           float /*critPercent*/, float /*damageCritPercent*/) {
    return nullptr;
  }
  virtual void Show(const engine::Vector3& /*point*/, const engine::Vector3& /*rot*/) {}
  virtual void Show(const engine::Vector3& /*point*/, const engine::Vector3& /*rot*/, int /*dir*/) {}
  virtual void Show(const engine::Vector3& /*point*/, int /*damage*/, float /*critPercent*/,
                    float /*damageCritPercent*/) {}
  virtual void Show(const engine::Vector3& /*point*/, const engine::Vector3& /*rot*/, int /*damage*/,
                    float /*critPercent*/, float /*damageCritPercent*/) {}

  float DeactiveTime() const { return deactiveTime; }
  void SetDeactiveTime(float seconds) { deactiveTime = seconds; }

 protected:
  engine::Routine DelaySpawnAmount(int amount) {
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds{0.5};
    for (int i = 0; i < amount; ++i) {
      if (T* copy = CreateCopy()) {
        copy->Object().SetActive(false);
      }
    }
  }

  T* CreateCopy() {
    if (templateObj == nullptr) {
      engine::Log::Warn("pool '{}': no template to copy", Object().Name());
      return nullptr;
    }
    engine::SceneObject* root = GetScene().Instantiate(*templateObj, &Object());
    if (root == nullptr) {
      return nullptr;
    }
    T* copy = root->GetComponentInChildren<T>(true);
    if (copy == nullptr) {
      engine::Log::Warn("pool '{}': template '{}' has no component of the pooled kind", Object().Name(),
                        templateObj->name);
      GetScene().Destroy(*root);
      return nullptr;
    }
    pools.push_back(copy);
    return copy;
  }

 private:
  // A pool sized in advance that still runs out builds the copy (play goes
  // on) but says so once: its count in the data is too small.
  T* GrowInPlay() {
    if (preparedCount_ > 0 && !hasWarnedGrowth_) {
      hasWarnedGrowth_ = true;
      engine::Log::Warn("pool '{}': all {} copies made in advance are in use; building more in play", Object().Name(),
                        pools.size());
    }
    return CreateCopy();
  }

  float deactiveTime = 1.0f;
  std::size_t preparedCount_ = 0;  // the most copies PreCreate was asked for
  bool hasWarnedGrowth_ = false;
};

}  // namespace game
