// The campaign's tables, built from its runs' records: one line per seed
// (result, plays, game time, tries per level) and one row per level and bot
// (how many campaigns reached the level, how many won it, the share won on
// the first try, the median and largest number of tries it took to win), and
// a summary per bot. Written as text for people, CSV and JSON for tools.
// Medians are nearest-rank, as in the sweep's table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/BalanceCampaign.h"

namespace app {

struct CampaignLevelRow {
  int level = 0;
  SimBotKind bot = SimBotKind::Smart;
  int reached = 0;
  int won = 0;
  int wonFirstTry = 0;
  std::optional<int> medianTriesToWin;
  std::optional<int> maxTriesToWin;

  // Of the campaigns that reached the level, the share that won it on the first try.
  double FirstTryWinRate() const { return reached == 0 ? 0.0 : static_cast<double>(wonFirstTry) / reached; }
};

class CampaignTable {
 public:
  // `levelPlaysGoal`: the summary counts the finished campaigns that needed at most this many plays.
  static CampaignTable FromRuns(std::vector<CampaignRunResult> runs, int levelPlaysGoal);

  const std::vector<CampaignRunResult>& Runs() const { return runs_; }
  const std::vector<CampaignLevelRow>& Levels() const { return levels_; }

  std::string ToText() const;
  std::string SeedsCsv() const;
  std::string LevelsCsv() const;
  std::string ToJson() const;  // {"seeds": [...], "levels": [...]}, indented, ending in a newline

 private:
  std::vector<CampaignRunResult> runs_;
  std::vector<CampaignLevelRow> levels_;
  int levelPlaysGoal_ = 0;
};

}  // namespace app
