// Completions waiting for the main thread.
//
// A service posts a completion from wherever its answer arrives (the calling
// thread, an SDK thread, a worker); the main loop drains the queue once per
// frame and the completions run there, in the order posted. Posting never
// runs anything, so no callback fires inside the call that caused it.
// Completions posted while the queue drains wait for the next drain, like
// asset loads. A completion that throws is logged under the owner's name and
// the rest still run.
//
// Draining an empty queue takes a lock and touches no memory; the two
// vectors trade places on each drain and keep their capacity, so steady
// frames do not allocate (posting a std::function may).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CompletionQueue {
 public:
  using Task = std::function<void()>;

  explicit CompletionQueue(std::string_view owner);

  // Any thread.
  void Post(Task task);
  // Main thread. Runs what was posted before the call; returns how many ran.
  // A drain from inside a completion does nothing.
  int Drain();
  bool IsEmpty() const;
  // Drops everything waiting, unrun.
  void Clear();

 private:
  std::string owner_;
  mutable std::mutex mutex_;
  std::vector<Task> pending_;
  std::vector<Task> running_;
  bool isDraining_ = false;
};

}  // namespace engine
