// `railguard sim`: plays levels headlessly with a bot and reports.
//
// Each level is played in a fresh scene, built by the same BuildLevelScene
// the desktop game uses, with the outside services the flags ask for (the
// remote configuration client, the analytics file) put in before its first
// frame. The level is set up and started the way the
// loading screen does it, then stepped at the fixed frame time until the
// level is won or the lose popup opens, or until kLevelTimeLimitSeconds of
// game time have gone by (a "timeout"); then the level's end plays on (the
// reward bar, the win or lose popup and their videos) until the popup's exit
// asks for the next level. The bot answers before every frame. The run's
// outside services (the --ads stand-in network, the advert clock) last the
// whole run, the clock moving on by each frame's time.
// Levels follow each other through the one store, so a win moves on to the
// next level and a loss plays the same level again, as the game does. The
// first level played is seeded with --seed itself, each later one with a
// seed derived from it and its place in the run (LevelSeed), so a replayed
// level is a new fight.
//
// The first level is --level when given, otherwise the store's saved level.
// The same seed, flags and starting store give the same report, byte for
// byte, but for wallSeconds (a fetch over the network answers when it
// answers, so --remote-config with an http(s) URL can change that).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/RunServices.h"
#include "app/SimBot.h"
#include "app/SimReport.h"
#include "app/SimTally.h"

namespace engine {
class AnalyticsSink;
class KeyValueStore;
}

namespace game {
struct GameData;
}

namespace app {

struct Options;

// Half an hour of game time: levels are minutes long, so a level still
// running then is stuck (the bot cannot finish it), not slow.
constexpr double kLevelTimeLimitSeconds = 30.0 * 60.0;

struct SimSettings {
  int firstLevel = 0;  // 0: the store's saved level
  int levels = 1;
  std::uint64_t seed = 1;
  SimBotKind bot = SimBotKind::Smart;
  double dt = 1.0 / 60.0;
  double levelTimeLimitSeconds = kLevelTimeLimitSeconds;
  std::string remoteConfig;  // URL, already validated; empty for none
  AdsMode ads = AdsMode::Grant;
};

// How long the level's end (revival, reward bar, win or lose popup, their
// videos) may take after the level is decided before the run moves on anyway.
constexpr double kLevelEndTimeLimitSeconds = 120.0;

class Sim {
 public:
  // `analytics` (borrowed, may be null) receives every scene's events.
  Sim(const game::GameData& data, engine::KeyValueStore& store, SimSettings settings,
      engine::AnalyticsSink* analytics = nullptr);

  // Plays every level; one progress line per level to `progress` when given.
  SimReport Run(std::ostream* progress);
  // Plays one level in a fresh scene; `setLevel` > 0 stores it as the level to play first.
  SimLevelResult PlayLevel(int setLevel, std::uint64_t sceneSeed);
  SimLevelResult PlayLevel(int setLevel) { return PlayLevel(setLevel, settings_.seed); }
  // The scene seed of the level played at `playIndex` (0 = the run's seed).
  static std::uint64_t LevelSeed(std::uint64_t seed, int playIndex);

 private:
  const game::GameData& data_;
  engine::KeyValueStore& store_;
  SimSettings settings_;
  engine::AnalyticsSink* analytics_;
  RunServices services_;
  SimBot bot_;
  SimTally tally_;
};

// The whole command after the tables have loaded: checks the flags that need
// the tables or the file system (level range, store, output files), runs,
// and writes the report. Returns the exit status.
int RunSimCommand(const Options& options, const game::GameData& data, std::ostream& out, std::ostream& err);

}  // namespace app
