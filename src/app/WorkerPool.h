// Runs a list of jobs across the machine's cores, each in a worker process of
// its own, and collects one line of text from each.
//
// Why processes and not threads: the game keeps its managers in statics that
// belong to the one running scene, so two scenes cannot run side by side in
// one process; and a job that crashes or hangs must not take the others down
// with it. A forked worker shares the loaded tables copy-on-write, so a job
// costs a fork (about a millisecond) on top of its work.
//
//   1. up to `jobs` workers run at once; each runs one job, writes its line
//      to a pipe, then leaves with _exit;
//   2. the parent polls the pipes; a worker past the wall-clock limit is
//      killed (its pid, nothing else);
//   3. a worker that ends without a full line is a crash (signal, exit
//      status or time limit in the reason); the others go on;
//   4. answers are kept by the job's index, so their order never depends on
//      which worker finished first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace app {

class WorkerPool {
 public:
  // What a job printed (no newline), or why there is nothing.
  struct Answer {
    bool isAnswered = false;
    std::string line;
    std::string crashReason;  // "signal 11", "exit status 3", "no answer in 300 s"
  };
  // Runs in the worker: the job's one line, without a newline.
  using JobFn = std::function<std::string(std::size_t index)>;
  // After every finished job: how many are done of how many.
  using ProgressFn = std::function<void(std::size_t done, std::size_t total)>;

  WorkerPool(int jobs, double wallLimitSeconds) : jobs_(jobs), wallLimitSeconds_(wallLimitSeconds) {}

  // One answer per job, in index order.
  std::vector<Answer> Run(std::size_t count, const JobFn& job, const ProgressFn& progress = {}) const;

 private:
  int jobs_;
  double wallLimitSeconds_;
};

}  // namespace app
