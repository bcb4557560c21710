/*
 * Sends every plan through a WorkerPool as a JSON line and reads the answers back by index, so
 * results[i] always belongs to plans[i].
 */
#include "app/BalanceRunner.h"

#include <string>

#include "app/WorkerPool.h"

namespace app {

std::vector<BalanceRunResult> BalanceRunner::Run(const std::vector<BalanceRunPlan>& plans, const PlayFn& play,
                                                 const ProgressFn& progress) const {
  const WorkerPool pool(jobs_, wallLimitSeconds_);
  const std::vector<WorkerPool::Answer> answers = pool.Run(
      plans.size(), [&](std::size_t i) { return BalanceRunToJson(play(plans[i])); }, progress);
  std::vector<BalanceRunResult> results(plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) {
    BalanceRunResult& r = results[i];
    // Filled in as a crash first, so each path that fails to produce a record needs only a reason.
    // The whole entry is replaced only when the record parses and names the same level, bot and
    // seed as the plan.
    r.plan = plans[i];
    r.outcome = BalanceOutcome::Crash;
    if (!answers[i].isAnswered) {
      r.crashReason = answers[i].crashReason;
      continue;
    }
    std::string error;
    if (auto read = BalanceRunFromJson(answers[i].line, error); read && read->plan == plans[i]) {
      r = *read;
    } else {
      r.crashReason = "unreadable answer";
    }
  }
  return results;
}

}  // namespace app
