// Same seed, same run: several levels over many seeds, each run twice in one
// process, the second pass in the opposite order, so any state one run
// leaves behind (a static, a pool, a generator not reseeded) shows as a
// report that differs. Only the wall-clock seconds may differ. The sanitizer
// build's reports are compared with the normal build's by tools/determinism.sh.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "app/Sim.h"
#include "engine/store/MemoryStore.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

// Twelve seeds in four groups of three: one group per test case, so each
// fits the sanitizer build's time limit, and within a group every run
// follows other runs of the same process.
constexpr int kSeedsPerGroup = 3;
constexpr int kSeedGroups = 4;
constexpr int kLevelsPerRun = 3;

std::string WithoutWallSeconds(const std::string& report) {
  return std::regex_replace(report, std::regex("\"wallSeconds\": [0-9.e+-]+"), "\"wallSeconds\": _");
}

std::string PlayRun(std::uint64_t seed, SimBotKind bot) {
  const testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  SimSettings settings;
  settings.seed = seed;
  settings.levels = kLevelsPerRun;
  settings.bot = bot;
  Sim sim(testsupport::ShippedGameData(), store, settings);
  return WithoutWallSeconds(sim.Run(nullptr).ToJson());
}

class SimDeterminism : public testing::TestWithParam<int> {};

TEST_P(SimDeterminism, EverySeedGivesTheSameReportTwiceInOneProcess) {
  const std::uint64_t firstSeed = 1 + static_cast<std::uint64_t>(GetParam() * kSeedsPerGroup);
  const std::uint64_t lastSeed = firstSeed + kSeedsPerGroup - 1;
  for (const SimBotKind bot : {SimBotKind::Smart, SimBotKind::Idle}) {
    std::map<std::uint64_t, std::string> first;
    for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed) {
      first[seed] = PlayRun(seed, bot);
    }
    for (std::uint64_t seed = lastSeed; seed >= firstSeed; --seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      EXPECT_EQ(PlayRun(seed, bot), first[seed]);
    }
    // The seeds really lead to different fights (not just a different seed
    // field), or the comparison proves nothing.
    const auto fights = [](const std::string& report) { return report.substr(report.find("\"levels\"")); };
    EXPECT_NE(fights(first[firstSeed]), fights(first[firstSeed + 1]));
  }
}

INSTANTIATE_TEST_SUITE_P(SeedGroups, SimDeterminism, testing::Range(0, kSeedGroups));

}  // namespace
}  // namespace app
