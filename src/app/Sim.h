// `railguard sim`: plays the game headlessly with a bot and reports.
//
// A run is one game, as a player's: one scene for the whole run, built by
// the same start the window takes (StartGame), with the outside services
// the flags ask for (the remote configuration client, the analytics file)
// put in before its first frame. It launches through the loading screen to
// the home screen (or, on a new save, straight into the first level's
// tutorial) and is stepped at the fixed frame time; the bot answers before
// every frame, pressing what a player presses: play, the shop, the ability
// reels, the gifts, the level's end. A level counts from its start (the
// home screen's play, or the loading after the last level's end) until it
// is won or the lose popup opens, or until kLevelTimeLimitSeconds of game
// time have gone by (a "timeout": the bot then leaves the level through the
// pause popup, as a stuck player would); then its end plays on (the reward
// bar, the win or lose popup and their videos) until the loading screen
// sets the next level up. A win moves on to the next level and a loss plays
// the same level again, as the game does, through the one store. The run's
// outside services (the --ads stand-in network, the advert clock) last the
// whole run, the clock moving on by each frame's time.
//
// Each level set-up gives the scene's generator the level's own stream
// (GameSession::LevelSeed), so a replayed level is a new fight and the first
// level of a run is the same fight as a one-level run of the same seed.
//
// The first level is --level when given, otherwise the store's saved level.
// The same seed, flags and starting store give the same report, byte for
// byte, but for wallSeconds (a fetch over the network answers when it
// answers, so --remote-config with an http(s) URL can change that).
#pragma once

#include <cstdint>
#include <functional>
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
// videos) may take after the level is decided, and how long the way to the
// next level's start (loading, home screen, shop) may take, before the run
// gives up on a game that no longer moves.
constexpr double kLevelEndTimeLimitSeconds = 120.0;

class Sim {
 public:
  // `analytics` (borrowed, may be null) receives every scene's events.
  Sim(const game::GameData& data, engine::KeyValueStore& store, SimSettings settings,
      engine::AnalyticsSink* analytics = nullptr);

  // Plays settings.levels levels; one progress line per level to `progress` when given.
  SimReport Run(std::ostream* progress);
  // Plays up to `maxLevels` levels in one game; after each, `onLevel` says
  // whether to go on. Returns the levels played.
  int Play(int maxLevels, const std::function<bool(const SimLevelResult&)>& onLevel);
  // One level in a game of its own (a one-level run); `setLevel` > 0 stores it as the level to play.
  SimLevelResult PlayLevel(int setLevel);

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
