// Keeps an outside service's callbacks from reaching a manager that is gone.
//
// The front ends keep their services (the local ad networks) for the whole
// run, while each level's managers live as long as its scene: an ad still on
// screen when a scene ends would otherwise call back into a destroyed
// manager. A manager holds one guard and wraps every callback it hands a
// service; once the guard is destroyed with its manager, the wrapped
// callbacks do nothing.
//
// A guard is a number, never given out twice, listed as alive from the
// guard's construction to its destruction. A wrapped callback carries only
// that number and the manager's small lambda, so a std::function holding it
// keeps it in its own buffer: handing an advert its callbacks in play does
// not touch the heap. The list is shared by every game of the process, so
// it is locked; it is read only when a service calls back.
#pragma once

#include <cstdint>
#include <utility>

namespace game {

class ServiceCallbackGuard {
 public:
  ServiceCallbackGuard();
  ~ServiceCallbackGuard();
  ServiceCallbackGuard(const ServiceCallbackGuard&) = delete;
  ServiceCallbackGuard& operator=(const ServiceCallbackGuard&) = delete;

  template <typename F>
  auto Wrap(F f) const {
    return [token = token_, f = std::move(f)](auto&&... args) {
      if (IsAlive(token)) {
        f(std::forward<decltype(args)>(args)...);
      }
    };
  }

  static bool IsAlive(std::uint64_t token);

 private:
  std::uint64_t token_;
};

}  // namespace game
