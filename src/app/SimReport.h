// The simulator's report: one record per level played and the run's totals,
// written as the JSON document the command line promises:
//
//   { "seed": 7, "dt": 0.016667,
//     "levels": [ { "level": 1, "result": "win", "simSeconds": 181.4, "frames": 10884,
//                   "kills": 143, "bossKills": 0, "bossesLeft": 0, "coinsEarned": 96, "eggs": 0,
//                   "trainLevel": 6, "abilities": [], "gifts": ["AttackBoost"], "revived": false,
//                   "checkpoints": 2, "waves": 5, "turns": 11,
//                   "crew": ["gunner"], "mineCartTurns": 0, "coinsPaid": 288, "eggsPaid": 0,
//                   "rewardsGranted": ["Gun Cannon"], "adsShown": {"RewardedVideo": 1} } ],
//     "totals": { "wins": 1, "losses": 0, "timeouts": 0, "simSeconds": 181.4, "storeCoins": 288,
//                 "wallSeconds": 0.21 } }
//
// Keys keep that order. Seconds are kept as whole milliseconds (dt as whole
// microseconds) and written from them, so the same run always prints the
// same digits and the totals are exact sums of what the levels show. Only
// wallSeconds differs between two runs of the same seed and flags.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class SimOutcome { Win, Lose, Timeout };

struct SimLevelResult {
  int level = 0;
  SimOutcome result = SimOutcome::Timeout;
  std::int64_t simMilliseconds = 0;
  std::int64_t frames = 0;
  int kills = 0;
  int bossKills = 0;    // bosses killed (Plinket: both minions down)
  int bossesLeft = 0;   // bosses that ran off instead
  int coinsEarned = 0;
  int eggs = 0;
  int trainLevel = 0;
  std::vector<std::string> abilities;
  // The station gifts taken, in order (ability type names).
  std::vector<std::string> gifts;
  bool revived = false;
  int checkpoints = 0;
  int waves = 0;
  int turns = 0;
  // Who is aboard at the end, in order of joining ("gunner", "driver").
  std::vector<std::string> crew;
  // Turns played while the driver was still to come by mine cart.
  int mineCartTurns = 0;
  // What the level's end paid into the store (coins with any multiplier, eggs),
  // the reward-bar prizes claimed ("Gun Cannon"), and the adverts shown by placement.
  int coinsPaid = 0;
  int eggsPaid = 0;
  std::vector<std::string> rewardsGranted;
  std::map<std::string, int> adsShown;
  // The train's hit points at the end, in percent of its model's. Shown on
  // the progress line for whoever tunes the levels; the JSON report keeps
  // its agreed shape.
  int trainHpPercent = 0;
};

class SimReport {
 public:
  SimReport(std::uint64_t seed, double dt);

  void AddLevel(SimLevelResult level) { levels_.push_back(std::move(level)); }
  void SetWallSeconds(double seconds);
  // The store's coins after the run.
  void SetStoreCoins(int coins) { storeCoins_ = coins; }
  const std::vector<SimLevelResult>& Levels() const { return levels_; }

  // The whole report, indented, ending in a newline.
  std::string ToJson() const;

  static std::string_view OutcomeName(SimOutcome outcome);
  // Whole milliseconds of a duration in seconds (exact halves to even).
  static std::int64_t ToMilliseconds(double seconds);
  // "level 1: win in 181.4 s, 143 kills, train level 6"
  static std::string ProgressLine(const SimLevelResult& level);

 private:
  std::uint64_t seed_;
  std::int64_t dtMicroseconds_;
  std::int64_t wallMilliseconds_ = 0;
  int storeCoins_ = 0;
  std::vector<SimLevelResult> levels_;
};

}  // namespace app
