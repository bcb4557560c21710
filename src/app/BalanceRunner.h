// Plays a list of balance runs across the machine's cores, each in a worker
// process of its own (WorkerPool), and reads each worker's record back. A
// worker that ends without a readable record of its own run is a crash, with
// the reason; the others go on. Results keep the plans' order.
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
