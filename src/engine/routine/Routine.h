// Routines: game logic that spans frames, written as C++ coroutines.
//
//   Routine Blink(Sprite& sprite) {
//     for (int i = 0; i < 6; ++i) {
//       sprite.SetVisible(i % 2 == 1);
//       co_await WaitSeconds{0.1};
//     }
//   }
//   ...
//   StartRoutine(Blink(sprite));   // from a component
//
// Calling a routine function only builds it; nothing runs until a component
// starts it (Component::StartRoutine), which runs it at once up to its first
// wait. After that the scene's RoutineScheduler resumes it in the pass its
// wait belongs to:
//   fixed-step pass, inside each fixed step after OnFixedUpdate:  WaitFixedStep
//   frame pass, after OnUpdate and asset completions:             WaitSeconds,
//       WaitRealSeconds, NextFrame, WaitUntil, WaitWhile
//   end-of-frame pass, after tweens:                              WaitEndOfFrame
// Within a pass routines resume in the order they were started.
//
// When a wait ends (frame N is the frame in which the routine began waiting,
// i.e. Time::FrameCount() at the co_await; between frames that is the frame
// just finished):
//   - No wait ever ends in the same pass in which it began, and no frame-pass
//     wait ends in frame N: frame N's delta was already spent when it began.
//   - WaitSeconds{t} ends in the frame pass of the first frame M > N for which
//     the scaled deltas of frames N+1..M add up to t (give or take a
//     millionth, so that 0.5 s at 50 fps is 25 frames although 1/50 s rounds
//     down as a float). At time scale 0 the deltas are 0 and it stands still.
//     t <= 0 ends in frame N+1 whatever the time scale.
//   - WaitRealSeconds{t}: the same with unscaled deltas; runs on at time scale 0.
//   - NextFrame{}: frame N+1.
//   - WaitUntil{pred} / WaitWhile{pred}: pred is tested at the co_await; if it
//     already holds (fails, for WaitWhile) the routine does not wait at all.
//     Otherwise it is tested once per frame pass from frame N+1 on.
//   - WaitFixedStep{}: the first fixed-step pass that starts after the wait
//     began. From OnFixedUpdate that is the same step's pass; from a routine
//     resumed in a fixed step, the next step. At time scale 0 there are no
//     fixed steps, so it waits.
//   - WaitEndOfFrame{}: this frame's end-of-frame pass if that has not started
//     yet, otherwise the next frame's.
//   - co_await Child(): the child runs at once, inside the parent; the parent
//     resumes the moment the child ends, in the same pass. Stopping the parent
//     destroys the child. An exception that escapes the child comes out of the
//     parent's co_await.
//
// An exception that escapes an outermost routine is logged and ends that
// routine; it never reaches the frame. A finished or stopped routine frees its
// frame. Frames come from RoutineFramePool; a wait is an object inside the
// coroutine frame and the scheduler keeps only a pointer to it, so starting a
// routine in steady play and waiting never touch the heap.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler;

// Names a started routine; 0 never names one.
struct RoutineHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

enum class WaitPhase : std::uint8_t { kFixedStep, kFrame, kEndOfFrame };

class RoutineWait;

}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // Hands control to the parent that awaited this routine, or back to the scheduler.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) const noexcept {
      const Handle parent = self.promise().parent;
      if (parent) {
        return parent;
      }
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame, std::size_t bytes) noexcept;

    // The outermost routine of a chain of nested ones; it holds the chain's state.
    promise_type* root = this;
    // Set on a nested routine: the routine that awaits it.
    Handle parent;
    // The exception that escaped a nested routine, rethrown into its parent.
    std::exception_ptr error;
    // On the root only: the wait the chain is parked on, the coroutine parked
    // on it (the innermost one), and the clock of the scene running it.
    detail::RoutineWait* wait = nullptr;
    std::coroutine_handle<> parked;
    const Time* time = nullptr;
  };

  // Resumes the parent when the awaited child ends; owns the child until then.
  class ChildAwaiter {
   public:
    explicit ChildAwaiter(Handle child) noexcept : child_(child) {}
    ChildAwaiter(ChildAwaiter&& other) noexcept : child_(std::exchange(other.child_, {})) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(ChildAwaiter&&) = delete;
    ~ChildAwaiter() {
      if (child_) {
        child_.destroy();
      }
    }

    bool await_ready() const noexcept { return !child_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      promise_type& child = child_.promise();
      child.parent = parent;
      child.root = parent.promise().root;
      return child_;
    }
    void await_resume() const {
      if (child_ && child_.promise().error) {
        std::rethrow_exception(child_.promise().error);
      }
    }

   private:
    Handle child_;
  };

  Routine() noexcept = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // False for a default-constructed or moved-from routine.
  explicit operator bool() const noexcept { return static_cast<bool>(frame_); }

  // `co_await Child();` runs the child inside this routine (see the top of the file).
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter(std::exchange(frame_, {})); }

 private:
  friend class RoutineScheduler;

  explicit Routine(Handle frame) noexcept : frame_(frame) {}
  Handle Release() noexcept { return std::exchange(frame_, {}); }
  void Reset() noexcept {
    if (frame_) {
      std::exchange(frame_, {}).destroy();
    }
  }

  Handle frame_;
};

namespace detail {

// The part of every wait the scheduler sees. A wait notes the frame (and
// whatever clock it needs) when its routine parks on it; the scheduler then
// asks it once per pass of its phase whether it is over. It is never asked in
// the pass it began in: a pass only visits the routines that were parked
// when it started, and each of them once.
class RoutineWait {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) noexcept {
    Routine::promise_type& root = *routine.promise().root;
    beganFrame_ = root.time->FrameCount();
    OnBegin(*root.time);
    root.wait = this;
    root.parked = routine;
  }
  void await_resume() const noexcept {}

 protected:
  explicit RoutineWait(WaitPhase phase) noexcept : phase_(phase) {}
  RoutineWait(const RoutineWait&) = default;
  RoutineWait& operator=(const RoutineWait&) = default;
  ~RoutineWait() = default;

  bool InLaterFrame(const Time& time) const noexcept { return time.FrameCount() > beganFrame_; }

 private:
  friend class engine::RoutineScheduler;

  virtual void OnBegin(const Time& /*time*/) {}
  // True when the wait is over; may throw (a user predicate).
  virtual bool Ready(const Time& time) = 0;

  std::int64_t beganFrame_ = 0;
  WaitPhase phase_;
};

// Frame deltas arrive as floats; this much slack (relative, at least a
// microsecond) keeps their rounding from costing a whole frame.
inline bool HasElapsed(double elapsed, double wanted) noexcept {
  constexpr double kSlack = 1e-6;
  return elapsed + kSlack * (wanted > 1.0 ? wanted : 1.0) >= wanted;
}

}  // namespace detail

namespace detail {

// Waits t seconds on one of the scene's clocks.
template <double (Time::*Clock)() const>
class ClockWait final : public RoutineWait {
 public:
  explicit ClockWait(double seconds) noexcept : RoutineWait(WaitPhase::kFrame), seconds_(seconds) {}

 private:
  void OnBegin(const Time& time) override { began_ = (time.*Clock)(); }
  bool Ready(const Time& time) override { return InLaterFrame(time) && HasElapsed((time.*Clock)() - began_, seconds_); }

  double seconds_;
  double began_ = 0.0;
};

}  // namespace detail

// Waits t seconds of scaled time (stands still while the time scale is 0).
using WaitSeconds = detail::ClockWait<&Time::TimeSinceStart>;

// Waits t seconds of real time, unaffected by the time scale (pause menus, countdowns while paused).
using WaitRealSeconds = detail::ClockWait<&Time::RealTime>;

// Waits for the next frame's frame pass.
class NextFrame final : public detail::RoutineWait {
 public:
  NextFrame() noexcept : RoutineWait(detail::WaitPhase::kFrame) {}

 private:
  bool Ready(const Time& time) override { return InLaterFrame(time); }
};

// Waits for the next fixed-step pass.
class WaitFixedStep final : public detail::RoutineWait {
 public:
  WaitFixedStep() noexcept : RoutineWait(detail::WaitPhase::kFixedStep) {}

 private:
  bool Ready(const Time& /*time*/) override { return true; }
};

// Waits for the end-of-frame pass (after tweens), this frame's if it is still ahead.
class WaitEndOfFrame final : public detail::RoutineWait {
 public:
  WaitEndOfFrame() noexcept : RoutineWait(detail::WaitPhase::kEndOfFrame) {}

 private:
  bool Ready(const Time& /*time*/) override { return true; }
};

// Waits until pred() is true; pred is kept inside the wait, in the routine's frame.
template <typename Pred>
  requires std::predicate<Pred&>
class WaitUntil final : public detail::RoutineWait {
 public:
  explicit WaitUntil(Pred pred) : RoutineWait(detail::WaitPhase::kFrame), pred_(std::move(pred)) {}

  bool await_ready() { return static_cast<bool>(pred_()); }

 private:
  bool Ready(const Time& time) override { return InLaterFrame(time) && static_cast<bool>(pred_()); }

  Pred pred_;
};

// Waits while pred() is true.
template <typename Pred>
  requires std::predicate<Pred&>
class WaitWhile final : public detail::RoutineWait {
 public:
  explicit WaitWhile(Pred pred) : RoutineWait(detail::WaitPhase::kFrame), pred_(std::move(pred)) {}

  bool await_ready() { return !static_cast<bool>(pred_()); }

 private:
  bool Ready(const Time& time) override { return InLaterFrame(time) && !static_cast<bool>(pred_()); }

  Pred pred_;
};

template <typename Pred>
WaitUntil(Pred) -> WaitUntil<Pred>;
template <typename Pred>
WaitWhile(Pred) -> WaitWhile<Pred>;

}  // namespace engine
