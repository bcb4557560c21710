// `railguard balance`: plays levels x seeds x bots across the cores and
// prints the table per level and bot; or joins shards' runs files (--merge).
//
//   check the flags (levels, seeds, jobs, shard, out) -> enumerate the sweep
//   -> this shard's runs -> BalanceRunner -> runs.jsonl, table (text, CSV,
//   JSON) and plot (PNG, SVG)
//
// Every flag is checked before the first run starts: a bad one exits 2 with
// a message naming it. A run that crashes or hangs shows in the table's
// crash column; the others finish and the command exits 0.
#pragma once

#include <iosfwd>

namespace game {
struct GameData;
}

namespace app {

struct Options;

// `showProgress`: draw the progress bar on `err` (a terminal).
int RunBalanceCommand(const Options& options, const game::GameData& data, std::ostream& out, std::ostream& err,
                      bool showProgress);

// --merge DIR...: needs no tables.
int RunBalanceMerge(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
