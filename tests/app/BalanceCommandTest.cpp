// `railguard balance` end to end, in process, on the shipped data: the
// refusals before any run, the same table whatever --jobs, a row that is the
// sim's own run, the files in --out, and shards merged into the whole table.
#include "app/BalanceCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "support/CommandLineRun.h"
#include "support/ScratchDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using testsupport::RunCli;

// Each test passes a command line to RunCli and judges it by its exit status, its two output
// streams and the files left in a scratch directory of its own. Most sweeps start from Small,
// which fixes the levels and seeds, so that two commands differ just in the flags a test adds.
// Whole files are read back with ReadText and compared as text, or parsed as JSON when single
// fields matter. The `sim` command serves as the independent reference for what a balance run or a
// campaign should have recorded.
std::string ReadText(const fs::path& path) {
  // Binary mode hands over the bytes as written, which the whole-file comparisons and the PNG
  // signature check rely on.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The small sweep these tests share: two short levels, two seeds, both bots.
std::vector<std::string> Small(std::vector<std::string> more) {
  // Two levels by two seeds by two bots make 8 runs; a test that adds one --bot halves that to 4.
  std::vector<std::string> args = {"balance", "--levels", "1-2", "--seeds", "2"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(BalanceCommand, BadFlagsAreRefusedWithStatusTwoNamingTheFlagBeforeAnyRun) {
  testsupport::ScratchDir dir;
  const fs::path file = dir.path() / "file";
  // The temporary stream closes at the end of the statement, so a regular file exists before any
  // command runs. A directory cannot be made beneath it, which is what the --out case needs.
  std::ofstream(file) << "x";
  struct Case {
    std::vector<std::string> args;
    std::string flag;
  };
  // The values sit at or past an edge: 2/2 is refused because shards count from 0, and twenty
  // nines do not fit in 64 bits. Others are sound values in the wrong company, such as --max-plays
  // without --campaign, --levels with it, or --merge together with --seeds.
  const std::vector<Case> cases = {
      {{"--levels", "0-3"}, "--levels"},
      {{"--levels", "1-999"}, "--levels"},
      {{"--levels", "5-2"}, "--levels"},
      {{"--levels", "two"}, "--levels"},
      {{"--seeds", "0"}, "--seeds"},
      {{"--jobs", "0"}, "--jobs"},
      {{"--seeds", "99999999999999999999"}, "--seeds"},
      {{"--jobs", "many"}, "--jobs"},
      {{"--run-timeout", "0"}, "--run-timeout"},
      {{"--run-timeout", "1e300"}, "--run-timeout"},
      {{"--bot", "clever"}, "--bot"},
      {{"--out", (file / "sub").string()}, "--out"},
      {{"--shard", "2/2", "--out", (dir.path() / "s").string()}, "--shard"},
      {{"--shard", "0/2"}, "--shard"},
      {{"--campaign", "--levels", "1-2"}, "--levels"},
      {{"--campaign", "--shard", "0/2", "--out", (dir.path() / "c").string()}, "--shard"},
      {{"--campaign", "--max-plays", "0"}, "--max-plays"},
      {{"--max-plays", "3"}, "--max-plays"},
      {{"--campaign", "--seeds", "0"}, "--seeds"},
      {{"--merge", (dir.path() / "nothing").string()}, "--merge"},
      {{"--merge", "a", "--seeds", "3"}, "--merge"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"balance"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, kExitBadInput) << c.args.front() << ": " << r.err;
    EXPECT_NE(r.err.find(c.flag), std::string::npos) << r.err;
    // A refusal must come before the work starts, so neither the runs message nor any table output
    // may appear.
    EXPECT_EQ(r.err.find("runs in"), std::string::npos) << "a run started: " << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST(BalanceCommand, TheTableIsTheSameWhateverJobsAndARowIsTheSimsOwnRun) {
  testsupport::ScratchDir dir;
  const auto one = RunCli(Small({"--jobs", "1", "--out", (dir.path() / "one").string()}));
  const auto three = RunCli(Small({"--jobs", "3", "--out", (dir.path() / "three").string()}));
  ASSERT_EQ(one.status, kExitOk) << one.err;
  ASSERT_EQ(three.status, kExitOk) << three.err;
  EXPECT_EQ(one.out, three.out);
  EXPECT_EQ(ReadText(dir.path() / "one" / "runs.jsonl"), ReadText(dir.path() / "three" / "runs.jsonl"));
  EXPECT_EQ(ReadText(dir.path() / "one" / "balance.csv"), ReadText(dir.path() / "three" / "balance.csv"));

  // Level 2, smart, seed 2 is `sim --arrive --level 2 --seed 2` on a fresh save.
  const auto sim = RunCli({"sim", "--store", ":memory:", "--quiet", "--arrive", "--level", "2", "--seed", "2"});
  // Stops the test here on failure, since parsing the output of a failed command would throw and
  // hide its error text.
  ASSERT_EQ(sim.status, kExitOk) << sim.err;
  const auto level = nlohmann::json::parse(sim.out)["levels"][0];
  std::istringstream runs(ReadText(dir.path() / "one" / "runs.jsonl"));
  std::string line;
  bool found = false;
  while (std::getline(runs, line)) {
    const auto run = nlohmann::json::parse(line);
    // value() with a default passes over a line that lacks these keys instead of throwing.
    if (run.value("level", 0) == 2 && run.value("bot", "") == "smart" && run.value("seed", 0) == 2) {
      found = true;
      EXPECT_EQ(run["result"], level["result"]);
      // The sim reports seconds as a double, and multiplying by 1000 can land just beside the
      // whole number; rounding avoids losing a millisecond to truncation.
      EXPECT_EQ(run["simMilliseconds"].get<std::int64_t>(),
                std::llround(level["simSeconds"].get<double>() * 1000.0));
      EXPECT_EQ(run["trainLevel"], level["trainLevel"]);
      EXPECT_EQ(run["kills"], level["kills"]);
      EXPECT_EQ(run["coinsEarned"], level["coinsEarned"]);
    }
  }
  // Without this the test would pass when no line matched and the comparisons in the loop never
  // ran.
  EXPECT_TRUE(found);
}

TEST(BalanceCommand, OutHoldsTheTableAsCsvJsonAndAPlotAsPngAndSvg) {
  testsupport::ScratchDir dir;
  // Neither directory exists yet, so the command has to create both levels of the path.
  const fs::path out = dir.path() / "made" / "here";
  const auto r = RunCli(Small({"--bot", "smart", "--out", out.string()}));
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto rows = nlohmann::json::parse(ReadText(out / "balance.json"));
  // One row per level and bot: two levels with one bot give two rows, each holding the two seeds
  // as its runs.
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(row["bot"], "smart");
    EXPECT_EQ(row["runs"], 2);
    EXPECT_GE(row["winRate"].get<double>(), 0.0);
    EXPECT_LE(row["winRate"].get<double>(), 1.0);
    for (const char* key : {"medianClearSeconds", "p90ClearSeconds", "medianTrainLevel", "medianHpLeftPercent",
                            "bossesKilled", "medianCoinsEarned", "crashes", "timeouts"}) {
      // Only the key has to be there; a null value passes, as for the clear time of a level
      // without a win.
      EXPECT_TRUE(row.contains(key)) << key;
    }
  }
  const std::string csv = ReadText(out / "balance.csv");
  // The header and two rows, each ended by a newline.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  const std::string png = ReadText(out / "balance.png");
  ASSERT_GT(png.size(), 8u);
  // The first byte of a PNG file is not a letter; the name follows in bytes 1 to 3.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const std::string svg = ReadText(out / "balance.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(r.out.find("level"), std::string::npos);
}

TEST(BalanceCommand, ShardsMergedGiveTheTableOfOneRun) {
  testsupport::ScratchDir dir;
  const auto whole = RunCli(Small({"--out", (dir.path() / "whole").string()}));
  ASSERT_EQ(whole.status, kExitOk) << whole.err;
  for (const char* shard : {"0/3", "1/3", "2/3"}) {
    // The first character of the shard text is its index, so 2/3 writes to part2.
    std::string name = std::string("part") + shard[0];
    const auto part = RunCli(Small({"--shard", shard, "--out", (dir.path() / name).string()}));
    ASSERT_EQ(part.status, kExitOk) << part.err;
    EXPECT_FALSE(fs::exists(dir.path() / name / "balance.csv")) << "a shard's table is only a part";
  }
  // The parts are given as 2, 0, 1, so joining them in argument order would not match the whole
  // run; the merge has to restore the sweep's order.
  const auto merged = RunCli({"balance", "--merge", (dir.path() / "part2").string(), (dir.path() / "part0").string(),
                              (dir.path() / "part1").string(), "--out", (dir.path() / "merged").string()});
  ASSERT_EQ(merged.status, kExitOk) << merged.err;
  EXPECT_EQ(merged.out, whole.out);
  EXPECT_EQ(ReadText(dir.path() / "merged" / "balance.csv"), ReadText(dir.path() / "whole" / "balance.csv"));
  EXPECT_EQ(ReadText(dir.path() / "merged" / "runs.jsonl"), ReadText(dir.path() / "whole" / "runs.jsonl"));

  // One part of three is refused rather than shown as a smaller table.
  const auto partial = RunCli({"balance", "--merge", (dir.path() / "part0").string()});
  EXPECT_EQ(partial.status, kExitBadInput);
  EXPECT_NE(partial.err.find("missing"), std::string::npos) << partial.err;
}

// A campaign is the sim's run of the same seed from a new save, cut where the
// campaign stops, and its table does not depend on --jobs.
TEST(BalanceCommand, ACampaignIsTheSimsRunFromANewSaveWhateverJobs) {
  testsupport::ScratchDir dir;
  const std::vector<std::string> campaign = {"balance", "--campaign", "--bot", "smart", "--seeds", "2", "--max-plays", "3"};
  auto withJobs = [&](const char* jobs, const char* name) {
    // Copies the shared arguments on each call, so the two commands differ only in --jobs and the
    // output directory.
    std::vector<std::string> args = campaign;
    args.insert(args.end(), {"--jobs", jobs, "--out", (dir.path() / name).string()});
    return RunCli(args);
  };
  const auto one = withJobs("1", "one");
  const auto two = withJobs("2", "two");
  ASSERT_EQ(one.status, kExitOk) << one.err;
  ASSERT_EQ(two.status, kExitOk) << two.err;
  EXPECT_EQ(one.out, two.out);
  EXPECT_EQ(ReadText(dir.path() / "one" / "campaign.json"), ReadText(dir.path() / "two" / "campaign.json"));
  for (const char* file : {"campaign_seeds.csv", "campaign_levels.csv", "runs.jsonl"}) {
    EXPECT_TRUE(fs::exists(dir.path() / "one" / file)) << file;
  }

  const auto seeds = nlohmann::json::parse(ReadText(dir.path() / "one" / "campaign.json"))["seeds"];
  ASSERT_EQ(seeds.size(), 2u);
  for (const auto& run : seeds) {
    const auto seed = std::to_string(run["seed"].get<int>());
    // The sim is asked for three level plays, the same number as --max-plays, so both sides cover
    // the same stretch of play.
    const auto sim = RunCli({"sim", "--store", ":memory:", "--quiet", "--levels", "3", "--seed", seed});
    ASSERT_EQ(sim.status, kExitOk) << sim.err;
    const auto levels = nlohmann::json::parse(sim.out)["levels"];
    std::vector<int> tries(run["tries"].size(), 0);
    double seconds = 0.0;
    for (const auto& level : levels) {
      // Levels count from 1 and the list from 0. Plays of levels 1, 2 and 2 give one try, then
      // two, then zeros; at() throws if the sim reached a level the campaign has no entry for.
      ++tries.at(level["level"].get<std::size_t>() - 1);
      seconds += level["simSeconds"].get<double>();
    }
    EXPECT_EQ(run["tries"].get<std::vector<int>>(), tries) << "seed " << seed;
    EXPECT_EQ(run["plays"], 3);
    // A sum of doubles need not equal the recorded total exactly, so a hundredth of a second is
    // allowed.
    EXPECT_NEAR(run["gameSeconds"].get<double>(), seconds, 0.01);
    EXPECT_EQ(run["result"], "stopped");
  }
}

}  // namespace
}  // namespace app
