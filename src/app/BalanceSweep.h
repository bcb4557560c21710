// What a balance sweep plays, and its runs file.
//
// A sweep is levels A..B x bots x seeds 1..N, enumerated level by level,
// then smart before idle, then by seed: that order numbers the runs, and a
// shard I/N plays the runs I, I+N, I+2N, ... (I from 0), so N machines
// share one sweep evenly without talking to each other.
//
// The runs file (runs.jsonl in --out DIR) starts with one header line
//   {"sweep": {"firstLevel": 1, "lastLevel": 16, "seeds": 20, "bot": "both",
//              "data": "5f0c..."}, "shard": {"index": 0, "count": 4}, "runs": 160}
// followed by one record per run played (BalanceRun's JSON). Merging checks
// that the files are shards of the same sweep, each shard once and all of
// them there, played on the same data (the fingerprint of the tables' files),
// and that every run of the sweep is present exactly once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/BalanceRun.h"

namespace app {

struct BalanceSweep {
  int firstLevel = 1;
  int lastLevel = 1;
  int seeds = 1;
  std::string bot = "both";  // smart, idle or both
  std::string data;          // DataFingerprint of the tables played

  bool operator==(const BalanceSweep&) const = default;

  std::vector<SimBotKind> Bots() const;
  // Every run of the sweep, in its numbering order.
  std::vector<BalanceRunPlan> Plans() const;
};

// A fingerprint of the data a sweep plays: FNV-1a (64 bits, hex) over the
// name and bytes of every file of `dataDir`, in name order, with `levelCsv`
// (when given) in place of its LD.csv. Empty when the folder cannot be read.
std::string DataFingerprint(const std::string& dataDir, const std::string& levelCsv);

struct BalanceShard {
  int index = 0;
  int count = 1;

  bool operator==(const BalanceShard&) const = default;

  // "I/N" with 0 <= I < N; nullopt when it is not one.
  static std::optional<BalanceShard> Parse(const std::string& text);
  // This shard's runs out of the sweep's.
  std::vector<BalanceRunPlan> Select(const std::vector<BalanceRunPlan>& all) const;
};

struct BalanceRunsFile {
  BalanceSweep sweep;
  BalanceShard shard;
  std::vector<BalanceRunResult> runs;

  std::string ToText() const;
  // `name` names the file in errors.
  static std::optional<BalanceRunsFile> Parse(const std::string& text, const std::string& name, std::string& error);
};

// Joins shard files into the sweep's runs, in the sweep's order; nullopt with
// `error` naming the file and the problem.
std::optional<std::vector<BalanceRunResult>> MergeBalanceRuns(const std::vector<BalanceRunsFile>& files,
                                                              const std::vector<std::string>& names,
                                                              BalanceSweep& sweep, std::string& error);

}  // namespace app
