// The managers' base: one instance per scene, reached through T::Instance().
//
// Instance() answers the established instance; the first call in a scene
// establishes one: the first T found on an active object of the current scene
// (others found are destroyed with a warning), or a new object carrying a T
// when the scene has none. A T created while another is established destroys
// its own object. Nothing survives the scene: the established pointer is a
// SceneStatic, cleared when the scene ends, so every new scene starts clean.
// `Persistent` is kept as a flag for scene data; with one scene per run there
// is no scene change for it to survive.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/SceneStatic.h"

namespace game {

namespace detail {

// Readable type name for the objects a singleton creates ("game::LevelManager" -> "LevelManager").
inline std::string SingletonObjectName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  if (const auto colon = name.rfind("::"); colon != std::string::npos) {
    name = name.substr(colon + 2);
  }
  return name;
}

}  // namespace detail

template <typename T>
class Singleton : public engine::Component {
 public:
  // The scene's instance of T, established on first use. Throws only when
  // there is no scene at all, which is a programming error.
  static T& Instance() {
    if (T* established = Established()) {
      return *established;
    }
    return CreateInstance();
  }

  // True once an instance was established in the current scene.
  static bool Instantiated() { return Established() != nullptr || State().destroyed; }
  // True once the established instance of the current scene was destroyed.
  static bool Destroyed() { return State().destroyed; }
  // The established instance, or nullptr, without creating one.
  static T* InstanceIfAny() { return Established(); }

  bool Persistent = false;

 protected:
  void OnCreate() override {
    T* established = Established();
    if (established != nullptr && established != static_cast<T*>(this)) {
      engine::Log::Warn("{}: a second instance on '{}' destroys itself", detail::SingletonObjectName(typeid(T)),
                        Object().Name());
      GetScene().Destroy(Object());
      return;
    }
    if (established == nullptr) {
      Establish(static_cast<T*>(this));
    }
  }

  void OnDestroy() override {
    if (Established() == static_cast<T*>(this)) {
      StateRecord record;
      record.destroyed = true;
      state_.Set(record);
    }
  }

 private:
  struct StateRecord {
    T* instance = nullptr;
    bool destroyed = false;
  };

  static StateRecord& State() { return state_.Get(); }
  static T* Established() { return State().instance; }

  static void Establish(T* instance) {
    StateRecord record;
    record.instance = instance;
    state_.Set(record);
  }

  static T& CreateInstance() {
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
      throw std::logic_error(detail::SingletonObjectName(typeid(T)) + "::Instance() used with no scene");
    }
    std::vector<T*> found;
    scene->FindObjectsOfType(found);
    if (!found.empty()) {
      for (std::size_t i = 1; i < found.size(); ++i) {
        engine::Log::Warn("{}: {} instances in the scene; keeping the first, destroying '{}'",
                          detail::SingletonObjectName(typeid(T)), found.size(), found[i]->Object().Name());
        scene->Destroy(found[i]->Object());
      }
      Establish(found.front());
      return *found.front();
    }
    engine::SceneObject& object = scene->CreateObject(detail::SingletonObjectName(typeid(T)));
    // Establish before the component's OnCreate runs, so it recognises itself.
    T& created = object.AddComponent<T>();
    if (Established() == nullptr) {
      Establish(&created);
    }
    return created;
  }

  static inline SceneStatic<StateRecord> state_;
};

// The pattern of the components that keep their own static Instance: set to
// themselves when created, the last one created wins, nothing checks for
// duplicates, and null means "not in this level". Cleared with the scene.
template <typename T>
class SelfInstance {
 public:
  static T* Get() { return instance_.Get(); }
  static void Set(T* instance) { instance_.Set(instance); }
  static void ClearIf(T* instance) {
    if (instance_.Get() == instance) {
      instance_.Set(nullptr);
    }
  }

 private:
  static inline SceneStatic<T*> instance_;
};

}  // namespace game
