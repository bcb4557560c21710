/*
 * Keeps one locked, process-wide set of live guard numbers, filled by construction, emptied by
 * destruction and consulted by each wrapped callback before it runs.
 */
#include "game/services/ServiceCallbackGuard.h"

#include <mutex>
#include <unordered_set>

namespace game {

namespace {

struct LiveGuards {
  std::mutex mutex;
  std::uint64_t next = 1;
  std::unordered_set<std::uint64_t> alive;
};

// Never destroyed: a guard may outlive the other statics at exit.
LiveGuards& Guards() {
  static LiveGuards* const guards = new LiveGuards;
  return *guards;
}

}  // namespace

ServiceCallbackGuard::ServiceCallbackGuard() {
  LiveGuards& guards = Guards();
  const std::lock_guard<std::mutex> lock(guards.mutex);
  token_ = guards.next++;
  guards.alive.insert(token_);
}

ServiceCallbackGuard::~ServiceCallbackGuard() {
  LiveGuards& guards = Guards();
  const std::lock_guard<std::mutex> lock(guards.mutex);
  guards.alive.erase(token_);
}

bool ServiceCallbackGuard::IsAlive(std::uint64_t token) {
  LiveGuards& guards = Guards();
  const std::lock_guard<std::mutex> lock(guards.mutex);
  // The lock is released on return, before the wrapped function runs, so that function may itself
  // create or destroy guards without deadlock.
  return guards.alive.contains(token);
}

}  // namespace game
