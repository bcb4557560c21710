// The worker pool: every run answered in the plans' order whatever the
// number of workers, a worker that dies or hangs reported as a crash with
// its reason, and the other runs still played.
#include "app/BalanceRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

namespace app {
namespace {

std::vector<BalanceRunPlan> Plans(int count) {
  std::vector<BalanceRunPlan> plans;
  for (int i = 1; i <= count; ++i) {
    plans.push_back({1 + i % 3, i % 2 == 0 ? SimBotKind::Smart : SimBotKind::Idle, static_cast<std::uint64_t>(i)});
  }
  return plans;
}

// A stand-in play: the result follows from the plan alone; seeds 3 and 5
// misbehave when asked to.
BalanceRunResult Play(const BalanceRunPlan& plan, bool misbehave) {
  if (misbehave && plan.seed == 3) {
    std::abort();
  }
  if (misbehave && plan.seed == 5) {
    ::pause();  // never answers
  }
  if (misbehave && plan.seed == 6) {
    throw std::runtime_error("broken run");
  }
  BalanceRunResult r;
  r.plan = plan;
  r.outcome = plan.seed % 2 == 0 ? BalanceOutcome::Win : BalanceOutcome::Lose;
  r.simMilliseconds = static_cast<std::int64_t>(plan.seed) * 1000 + plan.level;
  r.trainLevel = static_cast<int>(plan.seed);
  return r;
}

TEST(BalanceRunner, AnswersEveryRunInOrderWhateverTheNumberOfWorkers) {
  const auto plans = Plans(12);
  std::vector<std::size_t> progress;
  const auto one = BalanceRunner(1, 60.0).Run(plans, [](const BalanceRunPlan& s) { return Play(s, false); },
                                               [&](std::size_t done, std::size_t) { progress.push_back(done); });
  const auto four = BalanceRunner(4, 60.0).Run(plans, [](const BalanceRunPlan& s) { return Play(s, false); });
  ASSERT_EQ(one.size(), plans.size());
  EXPECT_EQ(one, four);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    EXPECT_EQ(one[i], Play(plans[i], false));
  }
  EXPECT_EQ(progress.size(), plans.size());
  EXPECT_EQ(progress.back(), plans.size());
}

TEST(BalanceRunner, ACrashOrAHangIsReportedAndTheOtherRunsFinish) {
  const auto plans = Plans(8);
  const auto results = BalanceRunner(3, 1.0).Run(plans, [](const BalanceRunPlan& s) { return Play(s, true); });
  ASSERT_EQ(results.size(), plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const std::uint64_t seed = plans[i].seed;
    EXPECT_EQ(results[i].plan, plans[i]);
    if (seed == 3) {
      EXPECT_EQ(results[i].outcome, BalanceOutcome::Crash);
      EXPECT_EQ(results[i].crashReason, "signal " + std::to_string(SIGABRT));
    } else if (seed == 5) {
      EXPECT_EQ(results[i].outcome, BalanceOutcome::Crash);
      EXPECT_EQ(results[i].crashReason, "no answer in 1 s");
    } else if (seed == 6) {
      EXPECT_EQ(results[i].outcome, BalanceOutcome::Crash);
      EXPECT_EQ(results[i].crashReason, "exit status 3");
    } else {
      EXPECT_EQ(results[i], Play(plans[i], false)) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace app
