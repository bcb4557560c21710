// Plays a list of balance runs across the machine's cores, each in a worker
// process of its own.
//
// Why processes and not threads: the game keeps its managers in statics that
// belong to the one running scene, so two scenes cannot run side by side in
// one process; and a run that crashes or hangs must not take the sweep down
// with it. A forked worker shares the loaded tables copy-on-write, so a run
// costs a fork (about a millisecond) on top of its play.
//
//   1. up to `jobs` workers run at once; each plays one run and writes its
//      record, one JSON line, to a pipe, then leaves with _exit;
//   2. the parent polls the pipes; a worker past the wall-clock limit is
//      killed (its pid, nothing else);
//   3. a worker that ends without a full record is a crash (signal, exit
//      status or time limit in the reason); the others go on;
//   4. results are kept by the run's index, so the order (and so the table)
//      never depends on which worker finished first.
#pragma once

#include <functional>
#include <vector>

#include "app/BalanceRun.h"

namespace app {

class BalanceRunner {
 public:
  using PlayFn = std::function<BalanceRunResult(const BalanceRunPlan&)>;
  // After every finished run: how many are done of how many.
  using ProgressFn = std::function<void(std::size_t done, std::size_t total)>;

  BalanceRunner(int jobs, double runWallLimitSeconds) : jobs_(jobs), wallLimitSeconds_(runWallLimitSeconds) {}

  // One result per plan, in the plans' order.
  std::vector<BalanceRunResult> Run(const std::vector<BalanceRunPlan>& plans, const PlayFn& play,
                                    const ProgressFn& progress = {}) const;

 private:
  int jobs_;
  double wallLimitSeconds_;
};

}  // namespace app
