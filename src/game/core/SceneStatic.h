// A static value that belongs to the running scene.
//
// The game reaches its managers and a few self-registered components through
// static fields. Those must not outlive the scene that set them: a test (or a
// new game) that builds a fresh scene starts with every one of them empty.
// SceneStatic<T> keeps the scene that set the value and registers one end
// callback on it, so the value is cleared the moment that scene goes, before
// any of its objects are torn down. Reading it from another scene yields the
// empty value, and so does reading it while the scene is being torn down.
#pragma once

#include "engine/core/Scene.h"

namespace game {

template <typename T>
class SceneStatic {
 public:
  // The value, or a default-constructed T when it belongs to no live current scene.
  T& Get() {
    if (owner_ != nullptr && owner_ != engine::Scene::Current()) {
      // Only reached when a second live scene became current; the first still
      // owns the value, so leave it alone and answer empty for this one.
      empty_ = T{};
      return empty_;
    }
    return value_;
  }

  // Sets the value for the current scene. Nothing happens without one, or
  // while it is being torn down: its end callbacks have already run, so a
  // value set then could never be cleared.
  void Set(T value) {
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr || scene->IsTearingDown()) {
      return;
    }
    Bind(*scene);
    value_ = std::move(value);
  }

  bool BelongsToCurrentScene() const { return owner_ != nullptr && owner_ == engine::Scene::Current(); }

  void Clear() {
    value_ = T{};
    owner_ = nullptr;
  }

 private:
  void Bind(engine::Scene& scene) {
    if (owner_ == &scene) {
      return;
    }
    owner_ = &scene;
    scene.AddEndCallback([this, ending = &scene] {
      if (owner_ == ending) {
        Clear();
      }
    });
  }

  T value_{};
  T empty_{};
  engine::Scene* owner_ = nullptr;
};

}  // namespace game
