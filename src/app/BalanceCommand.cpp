/*
 * Runs the balance sweep, its campaign mode and the joining of sharded sweeps, from checked flags
 * to printed tables and files. Bad flags and an unusable output folder are refused before anything
 * is played. A sweep first plays the arrival campaigns its runs need, then the runs themselves,
 * each from its seed's save; the campaign mode plays whole campaigns instead. Both spread the work
 * over worker processes, register the enemy kinds before these start, and turn a failed worker
 * into a crash record so that the other results survive. Tables go to `out`, messages and progress
 * to `err`.
 */
#include "app/BalanceCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ArrivalSave.h"
#include "app/BalanceCampaign.h"
#include "app/BalancePlot.h"
#include "app/BalanceProgress.h"
#include "app/BalanceRunner.h"
#include "app/BalanceSweep.h"
#include "app/BalanceTable.h"
#include "app/CampaignTable.h"
#include "app/Cli.h"
#include "app/WorkerPool.h"
#include "app/ScopedLogLevel.h"
#include "app/Sim.h"
#include "game/combat/ShippedEnemyKinds.h"
#include "game/flow/GameData.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Written by a sweep or a campaign and looked up under the same name by RunBalanceMerge in each
// folder it joins.
constexpr const char* kRunsFile = "runs.jsonl";
// The level plays a finished campaign should take at most: the campaign
// summary counts the seeds that make it.
constexpr int kCampaignPlaysGoal = 40;

// Succeeds only when the number takes up the whole text: "12x" stops at the x and fails, and so do
// empty text and a number too large for an int.
bool ParseInt(std::string_view text, int& value) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// "A-B" or "A" into the sweep's levels; an error naming the flag otherwise.
std::string ParseLevels(const std::string& text, int maxLevel, BalanceSweep& sweep) {
  if (text.empty()) {
    sweep.firstLevel = 1;
    sweep.lastLevel = maxLevel;
    return {};
  }
  const auto dash = text.find('-');
  const std::string_view all(text);
  // A single level fills both ends, so "5" gives 5 to 5 and "3-7" gives 3 to 7. The split is at
  // the first dash, so "-3" leaves nothing before it and is refused.
  const bool ok = dash == std::string::npos
                      ? ParseInt(all, sweep.firstLevel) && ParseInt(all, sweep.lastLevel)
                      : ParseInt(all.substr(0, dash), sweep.firstLevel) && ParseInt(all.substr(dash + 1), sweep.lastLevel);
  if (!ok) {
    return "--levels: '" + text + "' is not a level or a range A-B";
  }
  // The order of the ends is checked too, so the sweep holds at least one level once this passes.
  if (sweep.firstLevel < 1 || sweep.lastLevel > maxLevel || sweep.firstLevel > sweep.lastLevel) {
    return "--levels: '" + text + "' is outside the levels of the level table (1-" + std::to_string(maxLevel) + ")";
  }
  return {};
}

// The output folder, made if needed, and proved writable by opening the runs
// file in it: refused before any run rather than after a long sweep.
bool OpenOutDir(const std::string& dir, std::ofstream& runsFile, std::ostream& err) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The second test makes sure that the path now really names a folder.
  if (ec || !fs::is_directory(dir)) {
    err << "railguard: --out: cannot make the folder '" << dir << "'" << (ec ? ": " + ec.message() : "") << "\n";
    return false;
  }
  // Opening with trunc empties a runs file left from before, so anything that must still be read
  // from this folder has to be read first.
  runsFile.open(fs::path(dir) / kRunsFile, std::ios::binary | std::ios::trunc);
  if (!runsFile) {
    err << "railguard: --out: cannot write in '" << dir << "': " << std::strerror(errno) << "\n";
    return false;
  }
  return true;
}

// The stream is closed before it is tested, because buffered text may reach the disk only then and
// a full disk would go unnoticed. A file that could not be opened ends in the same error, as the
// stream is already in its failed state.
bool WriteText(const fs::path& path, const std::string& text, std::ostream& err) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    err << "railguard: --out: writing '" << path.string() << "' failed\n";
    return false;
  }
  return true;
}

// The table's files in DIR: CSV, JSON and the plot.
bool WriteTableFiles(const std::string& dir, const BalanceTable& table, std::ostream& err) {
  const fs::path base(dir);
  // Stops at the first file that fails; the files written before it stay in the folder.
  if (!WriteText(base / "balance.csv", table.ToCsv(), err) || !WriteText(base / "balance.json", table.ToJson(), err)) {
    return false;
  }
  std::string error;
  if (!BalancePlot::Write(table, (base / "balance.png").string(), (base / "balance.svg").string(), error)) {
    err << "railguard: --out: " << error << "\n";
    return false;
  }
  return true;
}

// Takes the stream OpenOutDir opened and closes it, so it can be called once per opened file; the
// state is tested after the close for the same reason as in WriteText.
bool WriteRunsFile(std::ofstream& file, const BalanceRunsFile& runs, const std::string& dir, std::ostream& err) {
  file << runs.ToText();
  file.close();
  if (!file) {
    err << "railguard: --out: writing '" << (fs::path(dir) / kRunsFile).string() << "' failed\n";
    return false;
  }
  return true;
}

// The arrivals `plans` start from (the smart campaigns of their
// ArrivalCampaignSeed, each up to the highest level its runs play), one
// campaign per worker, by campaign seed; a campaign that crashed gives
// none, and `why` says why.
struct SeedArrivals {
  std::optional<ArrivalSaves> saves;
  std::string why;
};

// Gives every campaign seed that `plans` needs an entry, holding either saves or a reason, so
// callers can look seeds up without testing for absence.
std::map<std::uint64_t, SeedArrivals> PlayArrivals(const game::GameData& data,
                                                   const std::vector<BalanceRunPlan>& plans, int jobs,
                                                   double runTimeoutSeconds,
                                                   const WorkerPool::ProgressFn& progress) {
  std::map<std::uint64_t, int> lastLevel;
  for (const BalanceRunPlan& plan : plans) {
    const std::uint64_t seed = ArrivalCampaignSeed(plan.seed);
    // A new map entry starts at 0, so the first plan sets it. Run seeds 1 and 21 share campaign 1:
    // if one plays up to level 4 and the other up to level 9, that campaign is played once, up to
    // 9.
    lastLevel[seed] = std::max(lastLevel[seed], plan.level);
  }
  std::vector<std::pair<std::uint64_t, int>> campaigns;
  std::map<std::uint64_t, SeedArrivals> arrivals;
  for (const auto& [seed, level] : lastLevel) {
    // Only campaigns that have something to play go to the workers; for level 1 the result is made
    // here without playing.
    if (level > 1) {
      campaigns.emplace_back(seed, level);
    } else {
      arrivals[seed].saves = PlayArrivalCampaign(data, seed, 1, kLevelTimeLimitSeconds);  // a new save, no play
    }
  }
  const WorkerPool pool(jobs, runTimeoutSeconds);
  const auto answers = pool.Run(
      campaigns.size(),
      [&](std::size_t i) {
        // The saves go back as one line of JSON, since an object built in a worker process does
        // not exist in this one.
        return PlayArrivalCampaign(data, campaigns[i].first, campaigns[i].second, kLevelTimeLimitSeconds).ToJson();
      },
      progress);
  for (std::size_t i = 0; i < campaigns.size(); ++i) {
    // The answers stand in the order of `campaigns`, so the same index gives the seed each belongs
    // to.
    SeedArrivals& seed = arrivals[campaigns[i].first];
    if (!answers[i].isAnswered) {
      seed.why = "its arrival campaign: " + answers[i].crashReason;
      continue;
    }
    std::string error;
    seed.saves = ArrivalSaves::FromJson(answers[i].line, error);
    // An answer that parses but carries another seed is dropped as well, so runs never start from
    // the wrong campaign.
    if (!seed.saves || seed.saves->seed != campaigns[i].first) {
      seed.saves.reset();
      seed.why = "its arrival campaign: unreadable answer";
    }
  }
  return arrivals;
}

// The campaign mode: every seed's campaign in a worker of its own, then the
// tables. The flags shared with the sweep are checked by the caller.
int RunBalanceCampaign(const Options& o, const game::GameData& data, int jobs, std::ostream& out, std::ostream& err,
                       bool showProgress) {
  const BalanceOptions& b = o.balance;
  // A flag that would have no effect in this mode is refused rather than silently ignored.
  if (!b.levels.empty()) {
    err << "railguard: --levels: not with --campaign, which plays every level from a new save\n";
    return kExitBadInput;
  }
  if (!b.shard.empty()) {
    err << "railguard: --shard: not with --campaign\n";
    return kExitBadInput;
  }
  std::ofstream runsFile;
  // Done before the plans are built, so a bad folder costs no playing time.
  if (!b.outDir.empty() && !OpenOutDir(b.outDir, runsFile, err)) {
    return kExitBadInput;
  }
  std::vector<CampaignPlan> plans;
  // All the smart bot's seeds come before the idle bot's. With "both" and 3 seeds that makes 6
  // plans, and the records and the runs file keep this order.
  for (const SimBotKind bot : {SimBotKind::Smart, SimBotKind::Idle}) {
    if (b.bot == "both" || b.bot == BalanceBotName(bot)) {
      for (int seed = 1; seed <= b.seeds; ++seed) {
        plans.push_back({bot, static_cast<std::uint64_t>(seed)});
      }
    }
  }
  const game::ShippedEnemyKinds kinds;  // registered before the workers fork
  // Lives to the end of the function, so the quieter level also covers the tables and the file
  // writing.
  const ScopedLogLevel quiet(true);
  const auto started = std::chrono::steady_clock::now();
  std::optional<BalanceProgress> bar;
  if (showProgress) {
    bar.emplace(err);
  }
  const WorkerPool pool(jobs, b.runTimeoutSeconds);
  const auto answers = pool.Run(
      plans.size(),
      [&](std::size_t i) {
        return CampaignRunToJson(PlayCampaignRun(data, plans[i], b.maxPlays, kLevelTimeLimitSeconds));
      },
      [&bar](std::size_t done, std::size_t total) {
        if (bar) {
          bar->Update(done, total);
        }
      });
  if (bar) {
    bar->Finish();
  }
  std::vector<CampaignRunResult> runs(plans.size());
  std::string lines;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    CampaignRunResult& r = runs[i];
    r.plan = plans[i];
    // Each record starts as a crash with its plan filled in, so a worker without a usable answer
    // still appears in the tables under its bot and seed.
    r.outcome = CampaignOutcome::Crash;
    std::string error;
    if (!answers[i].isAnswered) {
      r.crashReason = answers[i].crashReason;
    } else if (auto read = CampaignRunFromJson(answers[i].line, error); read && read->plan == plans[i]) {
      r = *read;
    } else {
      r.crashReason = "unreadable answer";
    }
    // Written from the checked record and not from the worker's raw line, so crashed campaigns get
    // a line too.
    lines += CampaignRunToJson(r) + "\n";
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const CampaignTable table = CampaignTable::FromRuns(runs, kCampaignPlaysGoal);
  out << table.ToText() << std::flush;
  err << "balance: " << runs.size() << " campaigns in " << fmt::format("{:.1f}", wall) << " s on " << jobs
      << (jobs == 1 ? " worker" : " workers") << "\n";
  if (!b.outDir.empty()) {
    runsFile << lines;
    runsFile.close();
    const fs::path base(b.outDir);
    // The runs file was closed just above, so its state now covers the last flush; the other files
    // are tried only if it and each one before them succeeded.
    if (!runsFile || !WriteText(base / "campaign.json", table.ToJson(), err) ||
        !WriteText(base / "campaign_seeds.csv", table.SeedsCsv(), err) ||
        !WriteText(base / "campaign_levels.csv", table.LevelsCsv(), err)) {
      err << "railguard: --out: writing the campaign's files in '" << b.outDir << "' failed\n";
      return kExitInternal;
    }
  }
  // The flush after the table brings a failed write to `out` to light here, so a broken output
  // does not exit as a success.
  return out ? kExitOk : kExitInternal;
}

}  // namespace

// Checks the flags both modes share, hands over to RunBalanceCampaign if asked, and otherwise runs
// the sweep: plans, arrivals, runs, table, files. The checks that return kExitBadInput all come
// before the first play.
int RunBalanceCommand(const Options& o, const game::GameData& data, std::ostream& out, std::ostream& err,
                      bool showProgress) {
  const BalanceOptions& b = o.balance;
  if (b.seeds < 1) {
    err << "railguard: --seeds: must be 1 or more\n";
    return kExitBadInput;
  }
  if (b.bot != "smart" && b.bot != "idle" && b.bot != "both") {
    err << "railguard: --bot: '" << b.bot << "' is not smart, idle or both\n";
    return kExitBadInput;
  }
  // jobsGiven tells an explicit 0, which is an error, from a flag left out, which means choosing
  // by the machine.
  if (b.jobsGiven && b.jobs < 1) {
    err << "railguard: --jobs: must be 1 or more\n";
    return kExitBadInput;
  }
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one worker.
  const int jobs = b.jobsGiven ? b.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  // Written as a negated comparison so that NaN is refused too; `<= 0.0` would let it through.
  if (!(b.runTimeoutSeconds > 0.0)) {
    err << "railguard: --run-timeout: must be a positive number of seconds\n";
    return kExitBadInput;
  }
  if (b.campaign) {
    return RunBalanceCampaign(o, data, jobs, out, err, showProgress);
  }
  BalanceSweep sweep;
  if (const std::string problem = ParseLevels(b.levels, data.levels.levelData.MaxLevel(), sweep); !problem.empty()) {
    err << "railguard: " << problem << "\n";
    return kExitBadInput;
  }
  sweep.seeds = b.seeds;
  sweep.bot = b.bot;
  sweep.data = DataFingerprint(ResolveDataDir(o.dataDir), o.levelCsv);
  BalanceShard shard;
  if (!b.shard.empty()) {
    const auto parsed = BalanceShard::Parse(b.shard);
    if (!parsed) {
      err << "railguard: --shard: '" << b.shard << "' is not I/N with 0 <= I < N\n";
      return kExitBadInput;
    }
    if (b.outDir.empty()) {
      err << "railguard: --shard: needs --out DIR for the shard's runs file\n";
      return kExitBadInput;
    }
    shard = *parsed;
  }
  std::ofstream runsFile;
  if (!b.outDir.empty() && !OpenOutDir(b.outDir, runsFile, err)) {
    return kExitBadInput;
  }

  // The shard picks its part from the full list of plans, so all shards must be started with the
  // same sweep flags to fit together.
  const std::vector<BalanceRunPlan> plans = shard.Select(sweep.Plans());
  const game::ShippedEnemyKinds kinds;  // registered before the workers fork, so each inherits them
  const ScopedLogLevel quiet(true);     // hundreds of runs: only errors reach the terminal
  const auto started = std::chrono::steady_clock::now();
  std::optional<BalanceProgress> bar;
  if (showProgress) {
    bar.emplace(err);
  }
  // First every seed's way there, then the runs, each from its seed's arrival.
  std::size_t campaignsTotal = 0;
  // One bar covers both phases. With 20 campaigns and 2000 runs its total is 2020 throughout, and
  // the runs go on counting from 20. When there is no campaign to play, campaignsTotal may stay 0
  // and the runs alone fill the bar.
  const auto arrivals = PlayArrivals(data, plans, jobs, b.runTimeoutSeconds,
                                     [&](std::size_t done, std::size_t total) {
                                       campaignsTotal = total;
                                       if (bar) {
                                         bar->Update(done, total + plans.size());
                                       }
                                     });
  const BalanceRunner runner(jobs, b.runTimeoutSeconds);
  BalanceRunsFile runs;
  runs.sweep = sweep;
  runs.shard = shard;
  runs.runs = runner.Run(
      plans,
      [&data, &arrivals](const BalanceRunPlan& plan) {
        // The lookup finds an entry for each plan, because PlayArrivals was given the same plans
        // and maps their seeds in the same way.
        const SeedArrivals& seed = arrivals.at(ArrivalCampaignSeed(plan.seed));
        // Without an arrival the run is not played from some other save; it gives a record that
        // carries the campaign's failure as its reason.
        if (!seed.saves) {
          BalanceRunResult none;
          none.plan = plan;
          none.crashReason = seed.why;
          return none;
        }
        // For copes with a campaign that stopped short of this level, so only a failed campaign
        // costs the run its start.
        return PlayBalanceRun(data, plan, seed.saves->For(plan.level), kLevelTimeLimitSeconds);
      },
      [&](std::size_t done, std::size_t total) {
        if (bar) {
          bar->Update(campaignsTotal + done, campaignsTotal + total);
        }
      });
  if (bar) {
    bar->Finish();
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  const BalanceTable table = BalanceTable::FromRuns(runs.runs);
  out << table.ToText() << std::flush;
  err << "balance: " << runs.runs.size() << " runs in " << fmt::format("{:.1f}", wall) << " s on " << jobs
      << (jobs == 1 ? " worker" : " workers");
  if (shard.count > 1) {
    // Shows the size of the whole sweep beside the number of runs this shard played.
    err << " (shard " << shard.index << "/" << shard.count << " of " << sweep.Plans().size() << " runs)";
  }
  err << "\n";
  if (!b.outDir.empty()) {
    // Written before the table files, so the raw records are kept even if drawing the plot fails.
    if (!WriteRunsFile(runsFile, runs, b.outDir, err)) {
      return kExitInternal;
    }
    // A shard's table is a part of the sweep's: its runs file is what --merge joins.
    if (shard.count == 1 && !WriteTableFiles(b.outDir, table, err)) {
      return kExitInternal;
    }
  }
  return out ? kExitOk : kExitInternal;
}

// Joins the runs files of several folders into one table without playing anything. Each file has
// to be readable and parse; one bad file ends the merge with no output, since a table lacking some
// runs would look complete.
int RunBalanceMerge(const Options& o, std::ostream& out, std::ostream& err) {
  const BalanceOptions& b = o.balance;
  std::vector<BalanceRunsFile> files;
  std::vector<std::string> names;
  for (const std::string& dir : b.merge) {
    const fs::path path = fs::path(dir) / kRunsFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      err << "railguard: --merge: cannot read '" << path.string() << "'\n";
      return kExitBadInput;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto file = BalanceRunsFile::Parse(text.str(), path.string(), error);
    if (!file) {
      err << "railguard: --merge: " << error << "\n";
      return kExitBadInput;
    }
    files.push_back(std::move(*file));
    // Kept in step with `files`, so that the name at an index belongs to the file at that index.
    names.push_back(path.string());
  }
  BalanceSweep sweep;
  std::string error;
  auto merged = MergeBalanceRuns(files, names, sweep, error);
  if (!merged) {
    err << "railguard: --merge: " << error << "\n";
    return kExitBadInput;
  }
  std::ofstream runsFile;
  // Opened only once all inputs are in memory, because opening empties the runs file and the
  // output folder may be one of the folders being merged.
  if (!b.outDir.empty() && !OpenOutDir(b.outDir, runsFile, err)) {
    return kExitBadInput;
  }
  // Must be built before the runs are moved into `whole` below, which leaves `merged` without
  // them.
  const BalanceTable table = BalanceTable::FromRuns(*merged);
  out << table.ToText() << std::flush;
  if (!b.outDir.empty()) {
    BalanceRunsFile whole;
    whole.sweep = sweep;
    whole.runs = std::move(*merged);
    // Unlike a single shard, the merged result gets the table files as well.
    if (!WriteRunsFile(runsFile, whole, b.outDir, err) || !WriteTableFiles(b.outDir, table, err)) {
      return kExitInternal;
    }
  }
  return out ? kExitOk : kExitInternal;
}

}  // namespace app
