// The routine list of one scene and its three passes (see RoutineScheduler.h).
//
// Every call that can run game code (resuming a routine, testing a wait's
// predicate, destroying a frame whose locals have destructors) is made by
// index and re-reads the entry afterwards: that code may start routines,
// which appends to the list and can move it.
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Enough for a busy wave without growing during play.
constexpr std::size_t kInitialCapacity = 256;
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {
  entries_.reserve(kInitialCapacity);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine) {
    return {};
  }
  if (!owner.Object().ActiveInScene()) {
    Log::Warn("routine: not started, '{}' is not active in the scene", owner.Object().Name());
    return {};
  }
  const RoutineHandle handle{nextId_};
  nextId_ = nextId_ == UINT32_MAX ? 1 : nextId_ + 1;

  entries_.push_back(Entry{{}, &owner, handle.id});
  Routine::Handle frame = routine.Release();
  Routine::promise_type& promise = frame.promise();
  promise.time = &time_;
  promise.parked = frame;
  entries_.back().frame = frame;
  ++owner.liveRoutines_;
  {
    Busy busy(*this);
    Resume(entries_.size() - 1);
  }
  Compact();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const std::size_t index = IndexOf(handle);
  if (index == kNotFound) {
    return;
  }
  {
    Busy busy(*this);
    Kill(index);
  }
  Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  if (owner.liveRoutines_ == 0) {
    return;  // the usual case when a pooled object is hidden: nothing to look for
  }
  {
    Busy busy(*this);
    // Destroying a frame may start routines, so the size is read every time.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].owner == &owner) {
        Kill(i);
      }
    }
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return IndexOf(handle) != kNotFound; }

void RoutineScheduler::Reserve(std::size_t routines) { entries_.reserve(routines); }

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.frame && !e.stopped; }));
}

void RoutineScheduler::RunFixedStep() { RunPass(detail::WaitPhase::kFixedStep); }

void RoutineScheduler::RunFrame() { RunPass(detail::WaitPhase::kFrame); }

void RoutineScheduler::RunEndOfFrame() { RunPass(detail::WaitPhase::kEndOfFrame); }

void RoutineScheduler::Clear() {
  {
    Busy busy(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      Kill(i);
    }
  }
  Compact();
}

void RoutineScheduler::RunPass(detail::WaitPhase phase) {
  if (inPass_) {
    return;  // a routine cannot drive the scene's frame; ignore rather than recurse
  }
  inPass_ = true;
  {
    Busy busy(*this);
    const std::size_t count = entries_.size();  // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& entry = entries_[i];
      if (!entry.frame || entry.stopped) {
        continue;
      }
      detail::RoutineWait* wait = entry.frame.promise().wait;
      if (wait == nullptr || wait->phase_ != phase) {
        continue;
      }
      if (Poll(i, *wait)) {
        Resume(i);
      }
    }
  }
  inPass_ = false;
  Compact();
}

bool RoutineScheduler::Poll(std::size_t index, detail::RoutineWait& wait) {
  // A predicate is game code: it may stop this very routine, whose frame holds
  // the predicate, so the entry counts as executing until it returns.
  entries_[index].executing = true;
  bool ready = false;
  bool failed = false;
  try {
    ready = wait.Ready(time_);
  } catch (const std::exception& e) {
    Log::Error("routine: wait condition threw: {}", e.what());
    failed = true;
  } catch (...) {
    Log::Error("routine: wait condition threw an unknown exception");
    failed = true;
  }
  Entry& entry = entries_[index];
  entry.executing = false;
  if (failed) {
    MarkStopped(entry);
  }
  if (entry.stopped) {
    DestroyIfOver(index);
    return false;
  }
  return ready;
}

void RoutineScheduler::Resume(std::size_t index) {
  Entry& entry = entries_[index];
  Routine::promise_type& root = entry.frame.promise();
  const std::coroutine_handle<> parked = std::exchange(root.parked, {});
  root.wait = nullptr;
  entry.executing = true;
  parked.resume();  // may append to entries_
  entries_[index].executing = false;
  DestroyIfOver(index);
}

void RoutineScheduler::MarkStopped(Entry& entry) {
  if (!entry.stopped) {
    entry.stopped = true;
    if (entry.frame) {
      --entry.owner->liveRoutines_;
    }
  }
}

void RoutineScheduler::Kill(std::size_t index) {
  Entry& entry = entries_[index];
  if (!entry.frame || entry.stopped) {
    return;
  }
  MarkStopped(entry);
  if (!entry.executing) {
    DestroyIfOver(index);
  }
}

void RoutineScheduler::DestroyIfOver(std::size_t index) {
  Entry& entry = entries_[index];
  if (!entry.frame || !(entry.stopped || entry.frame.done())) {
    return;
  }
  MarkStopped(entry);
  hasDead_ = true;
  // Null first: the locals' destructors may call back into the scheduler.
  std::exchange(entry.frame, {}).destroy();
}

void RoutineScheduler::Compact() {
  if (!hasDead_ || busy_ > 0) {
    return;
  }
  hasDead_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.frame; });
}

std::size_t RoutineScheduler::IndexOf(RoutineHandle handle) const {
  if (!handle) {
    return kNotFound;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.id == handle.id) {
      return e.frame && !e.stopped ? i : kNotFound;
    }
  }
  return kNotFound;
}

}  // namespace engine
