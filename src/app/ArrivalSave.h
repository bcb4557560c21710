// What a player arriving at a level has in the save: the coins and eggs
// saved up, the guns bought and the one equipped, the videos watched towards
// a gun, the crew taken aboard, the tutorial done.
//
// Nobody arrives at level 9 with the starting gun and no coins, so a balance
// run of a level starts from the save of a player who got there: the smart
// bot's campaign of the same seed (PlayCampaignRun from a new save), copied
// when the game first sets that level up, that is right after the level
// before it was won and paid. A campaign that stopped short of a level (it
// ran out of plays) lends that level the furthest arrival it had, with the
// level to play moved on; level 1 is a new save.
//
// One campaign gives the arrivals for all its levels, so a sweep plays the
// campaigns first (ArrivalSaves travel as one JSON line from a worker) and
// then every run from a copy of its arrival; `railguard sim --arrive
// --level L --seed S` plays the same campaign and then the same run. Run
// seeds share kArrivalCampaigns campaigns (seed S arrives as campaign
// ArrivalCampaignSeed(S) did): twenty ways there are variety enough, and a
// sweep of thousands of seeds split over many machines plays at most twenty
// campaigns on each instead of one per seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyMap.h"

namespace engine {
class KeyValueStore;
}

namespace game {
struct GameData;
}

namespace app {

// A campaign that has not arrived after this many level plays is stuck.
constexpr int kArrivalMaxPlays = 100;
constexpr std::uint64_t kArrivalCampaigns = 20;

// The campaign whose arrivals a run of `runSeed` starts from: 1..20, seed
// 21 arriving as seed 1 did.
constexpr std::uint64_t ArrivalCampaignSeed(std::uint64_t runSeed) {
  return runSeed % kArrivalCampaigns == 0 ? kArrivalCampaigns : runSeed % kArrivalCampaigns;
}

struct ArrivalSaves {
  std::uint64_t seed = 1;
  // byLevel[k]: the save on arriving at level k + 1; nullopt when the campaign never got there.
  std::vector<std::optional<engine::IntKeyMap>> byLevel;

  bool operator==(const ArrivalSaves&) const = default;

  // The save a run of `level` starts from (see above).
  engine::IntKeyMap For(int level) const;
  // One JSON object, no newline; and back (nullopt with `error` set).
  std::string ToJson() const;
  static std::optional<ArrivalSaves> FromJson(std::string_view line, std::string& error);
};

// The smart bot's campaign of `seed` from a new save until it arrives at
// `lastLevel` (or stops after kArrivalMaxPlays plays). Needs the shipped
// enemy kinds registered (game::ShippedEnemyKinds) by the caller.
ArrivalSaves PlayArrivalCampaign(const game::GameData& data, std::uint64_t seed, int lastLevel,
                                 double levelTimeLimitSeconds);

// Writes every key of `save` into `store` in one write; false when the store refused it.
bool WriteArrivalSave(engine::KeyValueStore& store, const engine::IntKeyMap& save);

}  // namespace app
