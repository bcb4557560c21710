/*
 * Collects tasks from any thread and runs them in batches on the draining one. Post appends under
 * the lock; Drain swaps the two vectors under it and then runs the batch unlocked, so a task can
 * post again without deadlock.
 */
#include "engine/platform/CompletionQueue.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::size_t kReserved = 16;
}  // namespace

CompletionQueue::CompletionQueue(std::string_view owner) : owner_(owner) {
  pending_.reserve(kReserved);
  running_.reserve(kReserved);
}

void CompletionQueue::Post(Task task) {
  if (!task) {
    return;
  }
  const std::lock_guard lock(mutex_);
  pending_.push_back(std::move(task));
}

int CompletionQueue::Drain() {
  if (isDraining_) {
    return 0;
  }
  {
    const std::lock_guard lock(mutex_);
    if (pending_.empty()) {
      return 0;
    }
    pending_.swap(running_);
  }
  isDraining_ = true;
  int ran = 0;
  for (Task& task : running_) {
    try {
      task();
    } catch (const std::exception& e) {
      Log::Error("{}: a completion threw: {}", owner_, e.what());
    } catch (...) {
      Log::Error("{}: a completion threw an unknown exception", owner_);
    }
    ++ran;
  }
  running_.clear();
  isDraining_ = false;
  return ran;
}

bool CompletionQueue::IsEmpty() const {
  const std::lock_guard lock(mutex_);
  return pending_.empty();
}

void CompletionQueue::Clear() {
  std::vector<Task> dropped;
  {
    const std::lock_guard lock(mutex_);
    // The dropped tasks are destroyed after the lock is released, so a captured object whose
    // destructor posts does not deadlock on mutex_.
    dropped.swap(pending_);
    pending_.reserve(kReserved);
  }
}

}  // namespace engine
