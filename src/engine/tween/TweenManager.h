// PLACEHOLDER until the tween module lands.
#pragma once

namespace engine {

class SceneObject;
class Time;

class TweenManager {
 public:
  explicit TweenManager(const Time& time) : time_(time) {}
  void Update() {}
  void OnObjectDestroyed(const SceneObject& /*object*/) {}
  void KillAll(bool /*complete*/ = false) {}

 private:
  [[maybe_unused]] const Time& time_;
};

}  // namespace engine
