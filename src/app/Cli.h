// The command line of the one executable `railguard`.
//
//   railguard                 play in a window; without a display, say so and simulate
//   railguard play ...        the desktop game
//   railguard sim ...         the headless simulator with a bot
//   railguard check-data ...  load and validate every data table
//   railguard balance ...     many levels x seeds x bots across the cores, as a table
//   railguard --help | --version
//
// Parsing is separate from running so tests can check both in process.
// Exit statuses: 0 success, 1 internal failure, 2 bad arguments or bad data.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/BalanceOptions.h"

namespace app {

constexpr int kExitOk = 0;
constexpr int kExitInternal = 1;
constexpr int kExitBadInput = 2;

enum class Command { Default, Play, Sim, CheckData, Balance };

struct Options {
  Command command = Command::Default;
  std::string dataDir;
  std::string levelCsv;
  std::string store;
  std::string remoteConfig;
  std::uint64_t seed = 1;
  bool seedGiven = false;
  // play and sim: the local ad network stand-in (grant, refuse or off)
  std::string ads = "grant";
  // play
  bool fullscreen = false;
  std::string screenshot;
  double quitAfter = 0.0;
  // sim
  int level = 1;
  bool levelGiven = false;  // without --level the sim starts at the saved level
  bool arrive = false;      // start from the balance tool's arrival save for --level
  int levels = 1;
  std::string bot = "smart";
  std::string analyticsOut;
  std::string report;
  double dt = 1.0 / 60.0;
  bool quiet = false;
  // balance
  BalanceOptions balance;
};

// Parses argv into options. On --help/--version or an error it has already
// written to out/err and returns the exit status; otherwise nullopt.
std::optional<int> ParseCommandLine(const std::vector<std::string>& args, Options& options, std::ostream& out,
                                    std::ostream& err);

// Parses and runs; returns the process exit status.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCommandLine(int argc, char** argv);

// The data folder to use: the flag, else RAILGUARD_DATA, else the installed/source data folder.
std::string ResolveDataDir(const std::string& flag);

bool HasDisplay();

}  // namespace app
