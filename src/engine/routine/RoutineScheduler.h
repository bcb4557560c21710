// Runs the routines of one scene (see Routine.h for how to write one and for
// the exact moment each wait ends).
//
// The scene calls the three passes at fixed points of its frame:
//   RunFixedStep   inside each fixed step, after the OnFixedUpdate hooks
//   RunFrame       after OnUpdate and asset completions
//   RunEndOfFrame  after tweens
// Each pass walks the routines in start order and resumes those whose wait
// belongs to the pass and is over. Routines started during a pass are
// appended and are not looked at by that pass.
//
// Every routine belongs to a component; the scene stops a component's
// routines when its object stops being active in the scene or is destroyed.
// Stopping is safe from anywhere, including from inside a routine: a frame
// that is not running is destroyed at once; a routine that stops itself (or
// whose chain is running further up the call stack) runs on to its next wait
// and is destroyed there without ever being resumed. The list itself is
// compacted only when no pass and no routine is running, so the passes can
// walk it by index.
//
// Steady state allocates nothing: frames come from RoutineFramePool, waits
// live in the frames, and the list keeps its capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait and returns its handle (a
  // routine that ends without waiting is already not running when this
  // returns). The owner's object must be active in the scene, since nothing
  // would stop the routine otherwise: on an inactive owner the routine is
  // dropped with a warning and the handle is empty.
  RoutineHandle Start(Component& owner, Routine routine);
  // No-op for finished, stopped and unknown handles.
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  // Routines started and not yet finished or stopped.
  std::size_t RunningCount() const;
  // Room for `routines` at once before the list first grows.
  void Reserve(std::size_t routines);

  void RunFixedStep();
  void RunFrame();
  void RunEndOfFrame();
  // Destroys every routine (scene teardown).
  void Clear();

 private:
  struct Entry {
    Routine::Handle frame;  // null once destroyed; the entry goes at the next compaction
    const Component* owner = nullptr;
    std::uint32_t id = 0;
    bool stopped = false;    // no longer running; the frame may wait for its code to leave the stack
    bool executing = false;  // its code (or its wait's predicate) is on the call stack
  };

  // Running ends for good: the owner has one live routine fewer.
  static void MarkStopped(Entry& entry);

  // Counts the scheduler's own calls on the stack; the list is compacted only at depth 0.
  class Busy {
   public:
    explicit Busy(RoutineScheduler& scheduler) : scheduler_(scheduler) { ++scheduler_.busy_; }
    ~Busy() { --scheduler_.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    RoutineScheduler& scheduler_;
  };

  void RunPass(detail::WaitPhase phase);
  bool Poll(std::size_t index, detail::RoutineWait& wait);
  void Resume(std::size_t index);
  void Kill(std::size_t index);
  void DestroyIfOver(std::size_t index);
  void Compact();
  std::size_t IndexOf(RoutineHandle handle) const;

  const Time& time_;
  std::vector<Entry> entries_;
  std::uint32_t nextId_ = 1;
  int busy_ = 0;
  bool inPass_ = false;
  bool hasDead_ = false;
};

}  // namespace engine
