// One campaign run of `railguard balance --campaign`: a new save played from
// the first level to the last by one bot, the way a player plays it, and the
// record the campaign table is built from.
//
// The run is `railguard sim --store :memory: --levels K --seed S --bot B`
// stopped at the right moment: one game from launch, each level through the
// game's own flow (the home screen and its shop when the bot goes there, the
// gifts at its stations, its end with the reward bar and the popups), a won
// level moves the save on, a lost or timed-out one is played again, each
// level set-up seeded by GameSession::LevelSeed. It stops when the last
// level of the table is won ("finished") or after `maxPlays` plays
// ("stopped"). Records travel as one JSON object a line, as the sweep's do.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SimBot.h"

namespace engine {
class MemoryStore;
}

namespace game {
struct GameData;
}

namespace app {

struct CampaignPlan {
  SimBotKind bot = SimBotKind::Smart;
  std::uint64_t seed = 1;

  bool operator==(const CampaignPlan&) const = default;
};

enum class CampaignOutcome { Finished, Stopped, Crash };

struct CampaignRunResult {
  CampaignPlan plan;
  CampaignOutcome outcome = CampaignOutcome::Crash;
  std::string crashReason;
  // tries[k]: how often level k + 1 was played; the campaign reached it when
  // that is above 0, and won it when it went on past it (or finished on it).
  std::vector<int> tries;
  int plays = 0;
  std::int64_t simMilliseconds = 0;  // game time of every play together

  bool operator==(const CampaignRunResult&) const = default;
  // The highest level played (0 for none).
  int LastLevelPlayed() const;
  bool IsWon(int level) const;
};

std::string_view CampaignOutcomeName(CampaignOutcome outcome);

// Told each time a won level has moved the save on and the game has set the
// next level up: that level and the save as the player arrives there.
// Returning false ends the campaign there ("stopped").
using CampaignArrivalFn = std::function<bool(int level, const engine::MemoryStore& save)>;

CampaignRunResult PlayCampaignRun(const game::GameData& data, const CampaignPlan& plan, int maxPlays,
                                  double levelTimeLimitSeconds, const CampaignArrivalFn& onArrival = {});

std::string CampaignRunToJson(const CampaignRunResult& result);
std::optional<CampaignRunResult> CampaignRunFromJson(std::string_view line, std::string& error);

}  // namespace app
