// Keeps an outside service's callbacks from reaching a manager that is gone.
//
// The front ends keep their services (the local ad networks) for the whole
// run, while each level's managers live as long as its scene: an ad still on
// screen when a scene ends would otherwise call back into a destroyed
// manager. A manager holds one guard and wraps every callback it hands a
// service; once the guard is destroyed with its manager, the wrapped
// callbacks do nothing.
#pragma once

#include <memory>
#include <utility>

namespace game {

class ServiceCallbackGuard {
 public:
  ServiceCallbackGuard() = default;
  ~ServiceCallbackGuard() { *alive_ = false; }
  ServiceCallbackGuard(const ServiceCallbackGuard&) = delete;
  ServiceCallbackGuard& operator=(const ServiceCallbackGuard&) = delete;

  template <typename F>
  auto Wrap(F f) const {
    return [alive = alive_, f = std::move(f)](auto&&... args) {
      if (*alive) {
        f(std::forward<decltype(args)>(args)...);
      }
    };
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
