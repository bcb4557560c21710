/*
 * Turns campaign records into a list of seeds, a table of levels and a closing summary per bot.
 * FromRuns sorts the records, walks each campaign's tries level by level to fill the level rows,
 * and keeps the sorted records for the writers. Crashed campaigns stay in the seed list and in the
 * summary's total but add nothing to the level rows. The per-bot summary is computed inside ToText
 * from the kept records, so the CSV and JSON outputs do not carry it.
 */
#include "app/CampaignTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <utility>

#include "app/BalanceRun.h"
#include "app/BalanceTable.h"

namespace app {

namespace {

// Zero plays mark a level the campaign did not reach, so the list ends there: {1, 3, 2, 0, 0}
// becomes "1 3 2". A campaign without a play gives "-".
std::string TriesText(const std::vector<int>& tries) {
  std::string text;
  for (const int t : tries) {
    if (t == 0) {
      break;
    }
    text += text.empty() ? "" : " ";
    text += std::to_string(t);
  }
  return text.empty() ? "-" : text;
}

// The caller picks the filler for a missing value: "-" in the text table, nothing in the CSV.
std::string Cell(const std::optional<int>& value, const char* none) {
  return value ? std::to_string(*value) : std::string(none);
}

nlohmann::ordered_json JsonOrNull(const std::optional<int>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

CampaignTable CampaignTable::FromRuns(std::vector<CampaignRunResult> runs, int levelPlaysGoal) {
  // Smart before idle, then by seed: the same table whatever order the runs came in.
  std::stable_sort(runs.begin(), runs.end(), [](const CampaignRunResult& a, const CampaignRunResult& b) {
    // Bot and seed together form the sort key; records equal in both keep the order they were
    // passed in, as the sort is stable.
    return std::pair(static_cast<int>(a.plan.bot), a.plan.seed) < std::pair(static_cast<int>(b.plan.bot), b.plan.seed);
  });
  struct Gathered {
    CampaignLevelRow row;
    std::vector<int> triesToWin;
  };
  // The bot comes first in this key, unlike in the balance table, so the level rows list the smart
  // bot's levels before the idle bot's.
  std::map<std::pair<int, int>, Gathered> byKey;
  for (const CampaignRunResult& r : runs) {
    // A crash drops the whole campaign from the level rows, including levels it had won before
    // crashing.
    if (r.outcome == CampaignOutcome::Crash) {
      continue;
    }
    for (std::size_t k = 0; k < r.tries.size(); ++k) {
      // The tries are indexed from 0 and levels count from 1: tries[0] belongs to level 1.
      const int level = static_cast<int>(k) + 1;
      // Levels are played in order, so the first one without a play ends the walk.
      if (r.tries[k] == 0) {
        break;
      }
      Gathered& g = byKey[{static_cast<int>(r.plan.bot), level}];
      g.row.level = level;
      g.row.bot = r.plan.bot;
      ++g.row.reached;
      // A campaign can reach a level and stop there unwon; it then counts in reached, and its
      // tries stay out of the median. Take three campaigns with 1, 4 and 2 tries, the last one
      // unwon: reached is 3, won 2, wonFirstTry 1, and the samples are {1, 4}.
      if (r.IsWon(level)) {
        ++g.row.won;
        g.row.wonFirstTry += r.tries[k] == 1 ? 1 : 0;
        g.triesToWin.push_back(r.tries[k]);
      }
    }
  }
  CampaignTable table;
  table.levelPlaysGoal_ = levelPlaysGoal;
  for (auto& [key, g] : byKey) {
    g.row.medianTriesToWin = BalanceTable::Percentile(g.triesToWin, 0.5);
    // At p 1.0 the rank equals the number of samples, which picks the largest. For {1, 4} the
    // maximum is 4 and the median, at rank 1, is 1.
    g.row.maxTriesToWin = BalanceTable::Percentile(g.triesToWin, 1.0);
    table.levels_.push_back(g.row);
  }
  // The records are moved only now, as the loop above still reads them.
  table.runs_ = std::move(runs);
  return table;
}

std::string CampaignTable::ToText() const {
  std::string text = fmt::format("{:<5}  {:>6}  {:<8}  {:>5}  {:>9}  {}\n", "bot", "seed", "result", "plays",
                                 "game min", "tries per level");
  for (const CampaignRunResult& r : runs_) {
    // 60000 ms make a minute. For a crashed campaign the last column holds the reason in place of
    // the tries.
    text += fmt::format("{:<5}  {:>6}  {:<8}  {:>5}  {:>9.1f}  {}\n", BalanceBotName(r.plan.bot), r.plan.seed,
                        CampaignOutcomeName(r.outcome), r.plays, static_cast<double>(r.simMilliseconds) / 60000.0,
                        r.outcome == CampaignOutcome::Crash ? r.crashReason : TriesText(r.tries));
  }
  text += "\n";
  text += fmt::format("{:>5}  {:<5}  {:>7}  {:>4}  {:>9}  {:>7}  {:>6}\n", "level", "bot", "reached", "won", "1st try",
                      "tries50", "tries*");
  for (const CampaignLevelRow& row : levels_) {
    text += fmt::format("{:>5}  {:<5}  {:>7}  {:>4}  {:>9}  {:>7}  {:>6}\n", row.level, BalanceBotName(row.bot),
                        row.reached, row.won, fmt::format("{:.0f}%", row.FirstTryWinRate() * 100.0),
                        Cell(row.medianTriesToWin, "-"), Cell(row.maxTriesToWin, "-"));
  }
  text += "1st try: share of the campaigns reaching the level that won it on the first play; tries50, tries*: median "
          "and largest number of plays it took to win it\n";
  for (const SimBotKind bot : {SimBotKind::Smart, SimBotKind::Idle}) {
    int seeds = 0;
    int finished = 0;
    int withinGoal = 0;
    std::vector<int> plays;
    for (const CampaignRunResult& r : runs_) {
      if (r.plan.bot != bot) {
        continue;
      }
      // Crashed and unfinished campaigns count here too, so "finished" is a share of everything
      // the bot played.
      ++seeds;
      if (r.outcome == CampaignOutcome::Finished) {
        ++finished;
        // The goal is inclusive: with a goal of 40, a campaign finished in exactly 40 plays is
        // within it.
        withinGoal += r.plays <= levelPlaysGoal_ ? 1 : 0;
        plays.push_back(r.plays);
      }
    }
    // A bot that played no campaign gets no summary line.
    if (seeds > 0) {
      text += fmt::format("{}: {} of {} campaigns finished, {} within {} level plays; median plays to finish: {}\n",
                          BalanceBotName(bot), finished, seeds, withinGoal, levelPlaysGoal_,
                          Cell(BalanceTable::Percentile(plays, 0.5), "-"));
    }
  }
  return text;
}

std::string CampaignTable::SeedsCsv() const {
  std::string csv = "bot,seed,result,plays,gameSeconds,tries\n";
  for (const CampaignRunResult& r : runs_) {
    std::string tries;
    // Unlike TriesText this keeps the zeros, so {1, 3, 0} is written "1 3 0" and the position
    // still tells the level. Spaces, not commas, keep the list in one cell.
    for (const int t : r.tries) {
      tries += tries.empty() ? "" : " ";
      tries += std::to_string(t);
    }
    csv += fmt::format("{},{},{},{},{},{}\n", BalanceBotName(r.plan.bot), r.plan.seed, CampaignOutcomeName(r.outcome),
                       r.plays, static_cast<double>(r.simMilliseconds) / 1000.0, tries);
  }
  return csv;
}

std::string CampaignTable::LevelsCsv() const {
  std::string csv = "level,bot,reached,won,firstTryWinRate,medianTriesToWin,maxTriesToWin\n";
  for (const CampaignLevelRow& row : levels_) {
    csv += fmt::format("{},{},{},{},{},{},{}\n", row.level, BalanceBotName(row.bot), row.reached, row.won,
                       row.FirstTryWinRate(), Cell(row.medianTriesToWin, ""), Cell(row.maxTriesToWin, ""));
  }
  return csv;
}

std::string CampaignTable::ToJson() const {
  nlohmann::ordered_json seeds = nlohmann::ordered_json::array();
  for (const CampaignRunResult& r : runs_) {
    nlohmann::ordered_json j;
    j["bot"] = BalanceBotName(r.plan.bot);
    j["seed"] = r.plan.seed;
    j["result"] = CampaignOutcomeName(r.outcome);
    // The "crash" key exists only on crashed campaigns, so readers must not expect it on the
    // others.
    if (r.outcome == CampaignOutcome::Crash) {
      j["crash"] = r.crashReason;
    }
    j["plays"] = r.plays;
    j["gameSeconds"] = static_cast<double>(r.simMilliseconds) / 1000.0;
    j["tries"] = r.tries;
    seeds.push_back(std::move(j));
  }
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const CampaignLevelRow& row : levels_) {
    nlohmann::ordered_json j;
    j["level"] = row.level;
    j["bot"] = BalanceBotName(row.bot);
    j["reached"] = row.reached;
    j["won"] = row.won;
    j["firstTryWinRate"] = row.FirstTryWinRate();
    j["medianTriesToWin"] = JsonOrNull(row.medianTriesToWin);
    j["maxTriesToWin"] = JsonOrNull(row.maxTriesToWin);
    levels.push_back(std::move(j));
  }
  nlohmann::ordered_json all;
  all["seeds"] = std::move(seeds);
  all["levels"] = std::move(levels);
  return all.dump(2) + "\n";
}

}  // namespace app
