// "After N seconds, do X" without writing a routine for it:
//
//   StartDelayed(*this, 1.5, [this] { Object().SetActive(false); });
//
// The callback is moved into a small routine owned by the component, so it
// is dropped, uncalled, when the component's object stops being active or is
// destroyed, and it can be cancelled through the returned handle like any
// routine. It runs in the frame pass, by the rules of WaitSeconds /
// WaitRealSeconds (see Routine.h); a delay of 0 runs it next frame.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

namespace detail {

template <typename Wait, typename Callback>
Routine CallAfter(Wait wait, Callback callback) {
  co_await wait;
  std::invoke(callback);
}

}  // namespace detail

// Calls callback after `seconds` of scaled time.
template <typename Callback>
  requires std::invocable<std::decay_t<Callback>&>
RoutineHandle StartDelayed(Component& owner, double seconds, Callback&& callback) {
  return owner.StartRoutine(
      detail::CallAfter(WaitSeconds{seconds}, std::decay_t<Callback>(std::forward<Callback>(callback))));
}

// Calls callback after `seconds` of real time, also while the game is paused.
template <typename Callback>
  requires std::invocable<std::decay_t<Callback>&>
RoutineHandle StartDelayedRealtime(Component& owner, double seconds, Callback&& callback) {
  return owner.StartRoutine(
      detail::CallAfter(WaitRealSeconds{seconds}, std::decay_t<Callback>(std::forward<Callback>(callback))));
}

}  // namespace engine
