// The sweep's numbering, shards, the runs file and the merge's refusals.
#include "app/BalanceSweep.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace app {
namespace {

// Sweeps are expanded into an ordered list of plans, split into shards, written as runs files and
// merged back, and the tests follow that path from end to end. Sweep and ShardFile build the
// inputs without playing anything, so every expected value follows from the plan list. The order
// of that list carries the rest: a shard is picked by position in it, and a merge must return to
// it. The refusals are checked by a fragment of the error text, which tells one cause from
// another.
BalanceSweep Sweep(int first, int last, int seeds, std::string bot) {
  BalanceSweep s;
  s.firstLevel = first;
  s.lastLevel = last;
  s.seeds = seeds;
  s.bot = std::move(bot);
  return s;
}

// A file of shard `index`/`count` with every run a win of `index` seconds.
BalanceRunsFile ShardFile(const BalanceSweep& sweep, int index, int count) {
  BalanceRunsFile file;
  file.sweep = sweep;
  file.shard = {index, count};
  for (const BalanceRunPlan& plan : file.shard.Select(sweep.Plans())) {
    BalanceRunResult r;
    r.plan = plan;
    r.outcome = BalanceOutcome::Win;
    // Shard 0 stamps 1000 ms on its runs and shard 2 stamps 3000 ms, so a merged run shows which
    // shard it came from.
    r.simMilliseconds = 1000 * (index + 1);
    file.runs.push_back(r);
  }
  return file;
}

TEST(BalanceSweep, RunsAreNumberedByLevelThenBotThenSeed) {
  const auto plans = Sweep(2, 3, 2, "both").Plans();
  const std::vector<BalanceRunPlan> expected = {
      {2, SimBotKind::Smart, 1}, {2, SimBotKind::Smart, 2}, {2, SimBotKind::Idle, 1}, {2, SimBotKind::Idle, 2},
      {3, SimBotKind::Smart, 1}, {3, SimBotKind::Smart, 2}, {3, SimBotKind::Idle, 1}, {3, SimBotKind::Idle, 2}};
  EXPECT_EQ(plans, expected);
  EXPECT_EQ(Sweep(1, 1, 3, "idle").Plans().size(), 3u);
}

TEST(BalanceSweep, ShardsParseOnlyAsIOverNAndSplitTheRunsWithoutOverlap) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The index runs from 0 to one below the count, so 3/4 is the last of four and 4/4 is out of
  // range. Text left over after the numbers also spoils the parse.
  for (const Case& c : {Case{"0/1", true}, Case{"3/4", true}, Case{"4/4", false}, Case{"-1/4", false},
                        Case{"1/0", false}, Case{"1", false}, Case{"a/b", false}, Case{"1/2x", false},
                        Case{"", false}}) {
    EXPECT_EQ(BalanceShard::Parse(c.text).has_value(), c.valid) << c.text;
  }
  const auto all = Sweep(1, 5, 3, "both").Plans();
  // A multiset keeps repeats, so its size counts every run handed out. Five levels, three seeds
  // and two bots make 30 runs; 30 in the multiset and still 30 as a set mean that none was lost or
  // given twice.
  std::multiset<std::tuple<int, int, std::uint64_t>> seen;
  for (int i = 0; i < 4; ++i) {
    const auto part = BalanceShard{i, 4}.Select(all);
    ASSERT_FALSE(part.empty());
    EXPECT_EQ(part.front(), all[static_cast<std::size_t>(i)]);
    for (const auto& s : part) {
      seen.insert({s.level, static_cast<int>(s.bot), s.seed});
    }
  }
  EXPECT_EQ(seen.size(), all.size());
  EXPECT_EQ(std::set(seen.begin(), seen.end()).size(), all.size());
}

TEST(BalanceSweep, ARunsFileReadsBackAsWritten) {
  BalanceRunsFile file = ShardFile(Sweep(1, 2, 2, "both"), 1, 3);
  // One crash among the wins makes the round trip cover the reason text as well.
  file.runs[0].outcome = BalanceOutcome::Crash;
  file.runs[0].crashReason = "signal 11";
  std::string error;
  const auto back = BalanceRunsFile::Parse(file.ToText(), "runs.jsonl", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->sweep, file.sweep);
  EXPECT_EQ(back->shard, file.shard);
  EXPECT_EQ(back->runs, file.runs);
}

TEST(BalanceSweep, ABrokenRunsFileIsRefusedNamingTheFileAndLine) {
  const std::string good = ShardFile(Sweep(1, 2, 2, "both"), 0, 1).ToText();
  struct Case {
    std::string text;
    std::string expected;
  };
  // The good file has nine lines, one ahead of its eight runs. The third case searches back from
  // before the final newline and so drops exactly the last run; what remains is whole lines, and
  // only the number of runs gives the cut away. The fourth appends a tenth line.
  const std::vector<Case> cases = {
      {"", "empty"},
      {"{\"nope\": 1}\n", "line 1"},
      {good.substr(0, good.rfind('\n', good.size() - 2) + 1), "cut short"},
      {good + "{\"level\": 1}\n", "line 10"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(BalanceRunsFile::Parse(c.text, "d/runs.jsonl", error));
    EXPECT_NE(error.find("d/runs.jsonl"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(BalanceSweep, TheDataFingerprintFollowsEveryByteAndTheLevelTable) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::string dir = ::testing::TempDir() + "/balance-fingerprint-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed before the next fingerprint is
  // taken.
  const auto write = [](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
  write(dir + "/LD.csv", "a,b\n1,2\n");
  write(dir + "/scene.json", "{}");
  const std::string first = DataFingerprint(dir, "");
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(DataFingerprint(dir, ""), first);
  // The same JSON value with one more space: the fingerprint goes by bytes, not by meaning.
  write(dir + "/scene.json", "{ }");
  const std::string edited = DataFingerprint(dir, "");
  EXPECT_NE(edited, first);
  write(dir + "/other.csv", "a,b\n1,3\n");
  // Both calls see the same directory with other.csv already in it, so the difference can come
  // only from the level table argument.
  EXPECT_NE(DataFingerprint(dir, dir + "/other.csv"), DataFingerprint(dir, ""));
  EXPECT_EQ(DataFingerprint(dir + "/missing", ""), "");
  std::filesystem::remove_all(dir);
}

TEST(BalanceSweep, MergedShardsGiveTheWholeSweepInItsOrder) {
  const BalanceSweep sweep = Sweep(1, 3, 3, "both");
  // The shards are given as 2, 0, 1, and the names in the merge call pair with them by position.
  const std::vector<BalanceRunsFile> files = {ShardFile(sweep, 2, 3), ShardFile(sweep, 0, 3), ShardFile(sweep, 1, 3)};
  BalanceSweep merged;
  std::string error;
  const auto runs = MergeBalanceRuns(files, {"c", "a", "b"}, merged, error);
  ASSERT_TRUE(runs) << error;
  EXPECT_EQ(merged, sweep);
  const auto plans = sweep.Plans();
  ASSERT_EQ(runs->size(), plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) {
    EXPECT_EQ((*runs)[i].plan, plans[i]);
    // Plan 4 belongs to shard 1, since 4 % 3 is 1, and so carries 2000 ms.
    EXPECT_EQ((*runs)[i].simMilliseconds, 1000 * static_cast<std::int64_t>(i % 3 + 1));
  }
}

TEST(BalanceSweep, MergeRefusesMissingDoubledOrForeignShards) {
  const BalanceSweep sweep = Sweep(1, 2, 2, "both");
  // Both shards are present here but one run is gone, so counting shards alone would not notice.
  BalanceRunsFile lostRun = ShardFile(sweep, 1, 2);
  lostRun.runs.pop_back();
  BalanceRunsFile otherData = ShardFile(sweep, 1, 2);
  otherData.sweep.data = "0123456789abcdef";
  BalanceRunsFile doubledRun = ShardFile(sweep, 1, 2);
  doubledRun.runs.push_back(doubledRun.runs.front());
  struct Case {
    std::vector<BalanceRunsFile> files;
    std::string expected;
  };
  // Each pair breaks one rule. A shard given twice is told apart from a run repeated within one
  // file, and a different split from a different sweep.
  const std::vector<Case> cases = {
      {{ShardFile(sweep, 0, 2)}, "shard 1/2 is missing"},
      {{ShardFile(sweep, 0, 2), ShardFile(sweep, 0, 2)}, "is also in"},
      {{ShardFile(sweep, 0, 2), ShardFile(Sweep(1, 2, 3, "both"), 1, 2)}, "another sweep"},
      {{ShardFile(sweep, 0, 2), otherData}, "other data"},
      {{ShardFile(sweep, 0, 2), ShardFile(sweep, 1, 3)}, "ways"},
      {{ShardFile(sweep, 0, 2), lostRun}, "in none of the runs files"},
      {{ShardFile(sweep, 0, 2), doubledRun}, "appears twice"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      names.push_back("dir" + std::to_string(i));
    }
    BalanceSweep merged;
    std::string error;
    EXPECT_FALSE(MergeBalanceRuns(c.files, names, merged, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace app
