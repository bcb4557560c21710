/*
 * Parses the command line into an Options value, checks it, and runs the chosen command with it.
 * RunCommandLine drives both steps: ParseCommandLine either returns an exit status that ends the
 * program at once, for help, version or a bad flag, or nothing, meaning go on. Playing in this
 * process, simulating and sweeping first load the game's tables and stop if those are refused.
 * Functions report through the streams they are given and return an exit code, so a caller can run
 * the whole program against its own streams.
 */
#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/BalanceCommand.h"
#include "app/DataCheck.h"
#include "app/FlagNumbers.h"
#include "app/PlayFrontEnd.h"
#include "app/Sim.h"
#include "engine/platform/HttpRemoteConfigClient.h"
#include "engine/core/Log.h"
#include "game/flow/GameData.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// The frame times the simulator accepts: shorter makes a level millions of
// frames long, longer is coarser than any frame a player sees.
constexpr double kMinFrameSeconds = 0.0001;
constexpr double kMaxFrameSeconds = 0.25;

// The options bind to fields of `o` by reference, so `o` has to outlive the parse. With `withCsv`
// false the subcommand does not know --level-csv and refuses it as an unknown flag.
void AddDataOptions(CLI::App& sub, Options& o, bool withCsv) {
  sub.add_option("--data", o.dataDir, "Folder with the game's data tables (default: the shipped data/)");
  if (withCsv) {
    sub.add_option("--level-csv", o.levelCsv, "Level table CSV to use instead of DATA/LD.csv");
  }
}

// A callback, not a plain binding, so that the text goes through the program's own seed parser and
// seedGiven records that the flag was there; a seed equal to the default could not be told apart
// otherwise.
void AddSeedOption(CLI::App& sub, Options& o) {
  sub.add_option_function<std::string>(
      "--seed",
      [&o](const std::string& s) {
        o.seed = ParseSeedFlag("--seed", s);
        o.seedGiven = true;
      },
      "Seed of the game's random generator (same seed, same run)");
}

// Returns the first problem found, or an empty string when there is none. Empty fields mean the
// flag was not used and are skipped, so a data folder taken from the environment is not checked
// here.
std::string ValidatePaths(const Options& o) {
  if (!o.dataDir.empty() && !fs::is_directory(o.dataDir)) {
    return "--data: '" + o.dataDir + "' is not a folder";
  }
  if (!o.levelCsv.empty() && !fs::is_regular_file(o.levelCsv)) {
    return "--level-csv: '" + o.levelCsv + "' is not a readable file";
  }
  if (!o.remoteConfig.empty()) {
    // The message never repeats the URL's query or user:password: either may carry a key.
    if (const auto problem = engine::HttpRemoteConfigClient::Validate(o.remoteConfig)) {
      return "--remote-config: " + *problem;
    }
  }
  if (o.quitAfter < 0.0) {
    return "--quit-after: must not be negative";
  }
  // The picture is the last frame, so the run needs a set end. A --quit-after of 0 does not count
  // as one and is refused together with --screenshot.
  if (!o.screenshot.empty() && o.quitAfter <= 0.0) {
    return "--screenshot needs --quit-after SECONDS";
  }
  return {};
}

// The game's tables are read at start-up, all of them, before anything runs:
// a table the game would refuse stops it here with the file, line and field.
bool LoadStartupTables(const Options& o, game::GameData& tables, std::ostream& err) {
  std::string error;
  // Resolved once and used for both passes, so they read the same folder.
  const std::string dataDir = ResolveDataDir(o.dataDir);
  if (!game::LoadGameData(dataDir, o.levelCsv, tables, error)) {
    // Ends the message with a newline only where the loader's text lacks one, so the next output
    // starts on its own line without a blank one between.
    err << "railguard: bad data:\n" << error << (error.empty() || error.back() != '\n' ? "\n" : "");
    return false;
  }
  // Then check-data's own pass over the folder, so every front end refuses
  // exactly what check-data refuses, the window's look tables included.
  std::ostringstream summary;
  // Collects what the check reports, to be shown only on failure. The summary is dropped either
  // way: standard output may carry the sim's report and must not get extra lines.
  std::ostringstream problems;
  if (RunCheckData(dataDir, o.levelCsv, summary, problems) != kExitOk) {
    err << "railguard: bad data:\n" << problems.str();
    return false;
  }
  return true;
}

// The window runs here when this program has it, else in the window program.
int RunPlay(const Options& o, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const PlayRunner play = InProcessPlay();
  // Without a window in this program the raw arguments are handed on, and no tables are loaded
  // first.
  if (play == nullptr) {
    return ExecWindowProgram(args, err);
  }
  game::GameData tables;
  if (!LoadStartupTables(o, tables, err)) {
    return kExitBadInput;
  }
  return play(o, tables, out, err);
}

int RunSim(const Options& o, std::ostream& out, std::ostream& err) {
  game::GameData tables;
  if (!LoadStartupTables(o, tables, err)) {
    return kExitBadInput;
  }
  return RunSimCommand(o, tables, out, err);
}

int RunBalance(const Options& o, std::ostream& out, std::ostream& err) {
  // Merging only joins runs already recorded, so it returns before the tables are loaded.
  if (!o.balance.merge.empty()) {
    return RunBalanceMerge(o, out, err);
  }
  game::GameData tables;
  if (!LoadStartupTables(o, tables, err)) {
    return kExitBadInput;
  }
  // The bar redraws one line in place: only on a terminal, never into a file or a test's stream.
  const bool showProgress = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
  return RunBalanceCommand(o, tables, out, err, showProgress);
}

}  // namespace

// An empty variable counts as unset. This only looks at the environment and does not try to
// connect, so a stale DISPLAY still counts as a display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The flag wins over RAILGUARD_DATA, which wins over the folder compiled into the program. An
// empty RAILGUARD_DATA falls through to the last one. Whether the folder exists is left to the
// loading code.
std::string ResolveDataDir(const std::string& flag) {
  if (!flag.empty()) {
    return flag;
  }
  if (const char* env = std::getenv("RAILGUARD_DATA"); env != nullptr && *env != '\0') {
    return env;
  }
  return RAILGUARD_SOURCE_DATA_DIR;
}

// Fills `o` and returns nullopt when the program should go on; any value is the final exit status,
// with its output already written.
std::optional<int> ParseCommandLine(const std::vector<std::string>& args, Options& o, std::ostream& out,
                                    std::ostream& err) {
  CLI::App cli{"Railguard: defend an armoured train from station to station."};
  cli.name("railguard");
  cli.set_version_flag("--version", std::string("railguard ") + RAILGUARD_VERSION);
  // No subcommand is allowed, which lets a bare "railguard" pick between window and simulator; two
  // in one call are an error.
  cli.require_subcommand(0, 1);

  CLI::App* play = cli.add_subcommand("play", "Play in a window");
  AddDataOptions(*play, o, false);
  AddSeedOption(*play, o);
  play->add_option("--store", o.store, "Saved-state database (default: $XDG_DATA_HOME/railguard/railguard.db)");
  play->add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  play->add_option("--remote-config", o.remoteConfig, "URL of the remote configuration (http(s):// or file://)");
  // The IsMember check refuses any other word while parsing, so later code meets just these values
  // or the default.
  play->add_option("--ads", o.ads, "Local ad network: grant (every ad fills), refuse (none fills) or off (no ads)")
      ->check(CLI::IsMember({"grant", "refuse", "off"}));
  play->add_option("--screenshot", o.screenshot, "Save the last frame as PNG to FILE (with --quit-after)");
  play->add_option_function<std::string>(
      "--quit-after", [&o](const std::string& s) { o.quitAfter = ParseNonNegativeSecondsFlag("--quit-after", s); },
      "Quit after SECONDS of play");

  CLI::App* sim = cli.add_subcommand("sim", "Simulate levels headlessly with a bot and print a JSON report");
  // levelGiven separates an explicit --level 1 from no flag at all; without the flag the level
  // comes from the save.
  sim->add_option_function<std::string>(
      "--level",
      [&o](const std::string& s) {
        o.level = ParseCountFlag("--level", s);
        o.levelGiven = true;
      },
      "First level to play (default: the saved level)");
  sim->add_option_function<std::string>(
      "--levels", [&o](const std::string& s) { o.levels = ParseCountFlag("--levels", s); },
      "How many levels to play in a row");
  sim->add_flag("--arrive", o.arrive,
                "Start from the save the smart bot's campaign of this seed has on arriving at --level");
  AddSeedOption(*sim, o);
  sim->add_option("--bot", o.bot, "Bot that plays: smart or idle")->check(CLI::IsMember({"smart", "idle"}));
  AddDataOptions(*sim, o, true);
  sim->add_option("--store", o.store, "Saved-state database, or :memory:");
  sim->add_option("--remote-config", o.remoteConfig, "URL of the remote configuration (http(s):// or file://)");
  sim->add_option("--ads", o.ads, "Local ad network: grant (every ad fills), refuse (none fills) or off (no ads)")
      ->check(CLI::IsMember({"grant", "refuse", "off"}));
  sim->add_option("--analytics-out", o.analyticsOut, "Write analytics events, one JSON object a line, to FILE");
  sim->add_option("--report", o.report, "Write the JSON report to FILE instead of standard output");
  // The limits are applied while parsing: a --dt of 0.5 is refused as longer than 0.25, and the
  // simulator does not start.
  sim->add_option_function<std::string>(
      "--dt", [&o](const std::string& s) { o.dt = ParseSecondsFlag("--dt", s, kMinFrameSeconds, kMaxFrameSeconds); },
      "Frame time in seconds");
  sim->add_flag("--quiet", o.quiet, "Print only the report");

  CLI::App* check = cli.add_subcommand("check-data", "Load and validate every data table, then exit");
  AddDataOptions(*check, o, true);

  CLI::App* balance = cli.add_subcommand(
      "balance", "Play levels x seeds x bots across the cores and print a table per level and bot");
  // A reference into `o`, so the callbacks below write straight to the caller's options.
  BalanceOptions& b = o.balance;
  CLI::Option* levelsFlag = balance->add_option("--levels", b.levels, "Levels to play, A-B or A (default: all)");
  CLI::Option* seedsFlag = balance->add_option_function<std::string>(
      "--seeds", [&b](const std::string& s) { b.seeds = ParseCountFlag("--seeds", s); },
      "Seeds 1..N per level and bot (default: 10)");
  CLI::Option* botFlag = balance->add_option("--bot", b.bot, "Bot that plays: smart, idle or both (default: both)");
  CLI::Option* jobsFlag =
      balance
          ->add_option_function<std::string>(
              "--jobs",
              [&b](const std::string& s) {
                // jobsGiven keeps an explicit number apart from the default, which depends on the
                // machine's cores.
                b.jobs = ParseCountFlag("--jobs", s);
                b.jobsGiven = true;
              },
              "Runs at once, each in its own process (default: one per core)");
  CLI::Option* campaignFlag =
      balance->add_flag("--campaign", b.campaign,
                        "Play from a new save to the last level per seed, replaying lost levels, and report the tries");
  CLI::Option* maxPlaysFlag = balance->add_option_function<std::string>(
      "--max-plays", [&b](const std::string& s) { b.maxPlays = ParseCountFlag("--max-plays", s); },
      "With --campaign: level plays after which a campaign stops unfinished (default: 100)");
  // --max-plays without --campaign is a parse error, not a flag quietly ignored.
  maxPlaysFlag->needs(campaignFlag);
  CLI::Option* shardFlag = balance->add_option("--shard", b.shard, "Play only runs I, I+N, ... of the sweep (I/N, I from 0)");
  // A day bounds the timeout: a larger one overflowed the runner's clock and
  // stopped every run at once as a crash.
  balance->add_option_function<std::string>(
      "--run-timeout",
      [&b](const std::string& s) { b.runTimeoutSeconds = ParseSecondsFlag("--run-timeout", s, 0.001, 86400.0); },
      "Wall-clock seconds a run may take before it is stopped and counted as a crash (default: 300)");
  balance->add_option("--out", b.outDir, "Write runs.jsonl, balance.csv, balance.json, balance.png and balance.svg to DIR");
  // Takes one or more folders; -1 leaves the upper number open.
  CLI::Option* mergeFlag =
      balance->add_option("--merge", b.merge, "Join the runs files of shards in DIR... into one table")->expected(1, -1);
  AddDataOptions(*balance, o, true);
  // These flags choose what to play, and a merge plays nothing, so combining them is an error.
  // --out, --run-timeout and the data options are not in the list and may stand beside --merge. A
  // new flag that shapes the sweep belongs here too.
  for (CLI::Option* flag : {levelsFlag, seedsFlag, botFlag, jobsFlag, campaignFlag, maxPlaysFlag, shardFlag}) {
    mergeFlag->excludes(flag);
  }

  // CLI11 takes a vector of arguments in reverse and reads it from the back. {"railguard", "sim",
  // "--level", "3"} becomes {"3", "--level", "sim", "railguard"}, so dropping the last element
  // removes the program name. The check for empty matters, as pop_back on an empty vector is
  // undefined.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) {
    reversed.pop_back();  // the program name
  }
  // CLI11 signals help and version by throwing. Those exceptions derive from ParseError, so their
  // handlers must stay above the general one, or --help would print an error and return
  // kExitBadInput.
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << cli.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    out << cli.version() << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    err << "railguard: " << e.what() << "\nRun 'railguard --help' for the command line.\n";
    return kExitBadInput;
  }

  // When no subcommand was parsed, none of these branches runs and o.command keeps the value it
  // came with.
  if (play->parsed()) {
    o.command = Command::Play;
  } else if (sim->parsed()) {
    o.command = Command::Sim;
  } else if (check->parsed()) {
    o.command = Command::CheckData;
  } else if (balance->parsed()) {
    o.command = Command::Balance;
  }
  // Runs after the parse, so --help and --version work whatever the paths are.
  if (const std::string problem = ValidatePaths(o); !problem.empty()) {
    err << "railguard: " << problem << "\n";
    return kExitBadInput;
  }
  return std::nullopt;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  // Tests whether there is a status, not its value, so a successful --help also ends here.
  if (const auto status = ParseCommandLine(args, options, out, err)) {
    return *status;
  }
  try {
    switch (options.command) {
      case Command::Play:
        return RunPlay(options, args, out, err);
      case Command::Sim:
        return RunSim(options, out, err);
      case Command::CheckData:
        return RunCheckData(ResolveDataDir(options.dataDir), options.levelCsv, out, err);
      case Command::Balance:
        return RunBalance(options, out, err);
      case Command::Default:
        // Without a subcommand a display means the window; otherwise the simulator runs with the
        // options' defaults, and the notice goes to the error stream to keep the report on its
        // own.
        if (HasDisplay()) {
          return RunPlay(options, args, out, err);
        }
        err << "railguard: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
            << "running the headless simulator instead.\n";
        return RunSim(options, out, err);
    }
  } catch (const std::exception& e) {
    // Turns an exception from a command into a message and its own exit code, so it does not end
    // the process through std::terminate.
    err << "railguard: internal error: " << e.what() << "\n";
    return kExitInternal;
  }
  // Reached only if the command matches no case above; it gives every path a return value.
  return kExitInternal;
}

int RunCommandLine(int argc, char** argv) {
  // Logs go to standard error: standard output carries the sim's report.
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("railguard", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()));
  engine::Log::SetLevel("warn");
  // Copies the arguments, program name included: ParseCommandLine expects it in front and drops
  // it.
  std::vector<std::string> args(argv, argv + argc);
  return RunCommandLine(args, std::cout, std::cerr);
}

}  // namespace app
