// The `railguard balance` command's own flags, as parsed from the command
// line and before they are checked against the level table and the disk.
#pragma once

#include <string>
#include <vector>

namespace app {

struct BalanceOptions {
  std::string levels;           // "A-B" or "A"; empty: every level of the table
  int seeds = 10;               // seeds 1..N per level and bot
  std::string bot = "both";     // smart, idle or both
  int jobs = 0;                 // 0: one per core
  bool jobsGiven = false;
  bool campaign = false;        // play from a new save to the last level, per seed
  int maxPlays = 100;           // a campaign stops after this many level plays
  std::string outDir;
  std::string shard;            // "I/N", runs I, I+N, ... (I from 0)
  std::vector<std::string> merge;
  double runTimeoutSeconds = 300.0;  // wall-clock time a run may take before it is stopped
};

}  // namespace app
