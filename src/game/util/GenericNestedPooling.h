// A pool of pools: one template per small integer index (an effect, enemy or
// bullet kind), and per index used so far one sub-pool, built on first use
// from the sub-pool template and named after its element template with
// "_Pooling" appended. An index with no template (an empty slot, or outside
// the array) shows nothing and creates no sub-pool.
//
// SubPool is the sub-pool component kind (a GenericObjectActivePooling<T>
// or one derived from it); its template is a prefab carrying one, so a
// sub-pool can bring its own autoDeactive and deactive time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

template <typename T, typename SubPool = GenericObjectActivePooling<T>>
class GenericNestedPooling : public engine::Component {
 public:
  std::vector<const engine::Prefab*> miniTemplates;
  // Builds an object carrying a SubPool; without one, a plain SubPool is made.
  const engine::Prefab* poolingTemplate = nullptr;
  std::map<int, SubPool*> poolingDicts;

  bool ExistMiniTemplate(int index) const {
    return index >= 0 && index < static_cast<int>(miniTemplates.size()) &&
           miniTemplates[static_cast<std::size_t>(index)] != nullptr;
  }

  // The sub-pool of `index`, built on first use; null when the slot is empty.
  SubPool* CheckAndAddPooling(int index) {
    if (auto it = poolingDicts.find(index); it != poolingDicts.end()) {
      return it->second;
    }
    if (!ExistMiniTemplate(index)) {
      return nullptr;
    }
    const engine::Prefab* element = miniTemplates[static_cast<std::size_t>(index)];
    SubPool* sub = nullptr;
    if (poolingTemplate != nullptr) {
      if (engine::SceneObject* root = GetScene().Instantiate(*poolingTemplate, &Object())) {
        sub = root->GetComponent<SubPool>();
        if (sub == nullptr) {
          GetScene().Destroy(*root);
        }
      }
    }
    if (sub == nullptr) {
      engine::SceneObject& root = GetScene().CreateObject("", &Object());
      sub = &root.AddComponent<SubPool>();
    }
    sub->templateObj = element;
    sub->Object().SetName(element->name + "_Pooling");
    poolingDicts.emplace(index, sub);
    return sub;
  }

  void ReturnToPool(T* obj) {
    if (obj != nullptr) {
      obj->Object().SetActive(false);
    }
  }

  void ReturnAllToPool() {
    for (auto& [index, sub] : poolingDicts) {
      sub->ReturnAllToPool();
    }
  }

  // Forwarding helpers for the concrete nested pools: the sub-pool of
  // `index`, or null when there is no template for it.
  SubPool* SubPoolFor(int index) { return ExistMiniTemplate(index) ? CheckAndAddPooling(index) : nullptr; }

  // Builds the sub-pool of `index` if need be and fills it with hidden copies
  // up to `total` (SubPool::PreCreate): the pool's own set-up, in one step,
  // for a kind that comes into use in the middle of a level (a gun mounted
  // then). Null when the slot is empty.
  SubPool* PreCreate(int index, int total) {
    SubPool* sub = SubPoolFor(index);
    if (sub != nullptr) {
      sub->PreCreate(total);
    }
    return sub;
  }

  // Every copy of every sub-pool, for walks over all elements. By index, so
  // a callback that makes a copy (a hook showing another enemy) cannot
  // invalidate the walk; copies made during it may or may not be visited.
  template <typename Fn>
  void ForEachCopy(Fn&& fn) {
    for (auto& [index, sub] : poolingDicts) {
      for (std::size_t i = 0; i < sub->pools.size(); ++i) {
        fn(*sub->pools[i]);
      }
    }
  }
};

// The free-list variant: taken copies leave the list, returned ones are
// appended. A building block with no user among the game's pools.
template <typename T>
class GenericObjectPooling : public engine::Component {
 public:
  const engine::Prefab* templateObj = nullptr;
  std::vector<T*> pools;  // the hidden copies only

  T* GetObjPossible() {
    if (!pools.empty()) {
      T* copy = pools.front();
      pools.erase(pools.begin());
      copy->Object().SetActive(true);
      return copy;
    }
    if (templateObj == nullptr) {
      return nullptr;
    }
    engine::SceneObject* root = GetScene().Instantiate(*templateObj, &Object());
    return root != nullptr ? root->GetComponentInChildren<T>(true) : nullptr;
  }

  void ReturnToPool(T* obj) {
    if (obj == nullptr) {
      return;
    }
    obj->Object().SetActive(false);
    pools.push_back(obj);
  }

  engine::Routine DelayDeactive(T* obj) { return DelayDeactive(obj, deactiveTime); }
  engine::Routine DelayDeactive(T* obj, float lifeTime) {
    co_await engine::WaitSeconds{lifeTime};
    ReturnToPool(obj);
  }

  float deactiveTime = 1.0f;
};

}  // namespace game
