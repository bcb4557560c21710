// One run of a balance sweep: a level, a seed and a bot, played in a game of
// its own, and what the table needs from its end.
//
// A run starts from a fresh in-memory save holding what a player arriving at
// the level has (its seed's ArrivalSaves), and plays exactly what
//   railguard sim --arrive --level L --seed S --bot B --store :memory:
// plays, so any cell of the table can be replayed and watched on its own.
// Records travel as one JSON object a line: from a worker to the sweep, and
// into a shard's runs file that --merge reads back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/SimBot.h"
#include "engine/store/KeyMap.h"

namespace game {
struct GameData;
}

namespace app {

struct BalanceRunPlan {
  int level = 1;
  SimBotKind bot = SimBotKind::Smart;
  std::uint64_t seed = 1;

  bool operator==(const BalanceRunPlan&) const = default;
};

// Win, lose and timeout (the level's game-time limit) are the game's; crash
// is a run whose worker died, or was stopped past the wall-clock limit,
// before it answered.
enum class BalanceOutcome { Win, Lose, Timeout, Crash };

struct BalanceRunResult {
  BalanceRunPlan plan;
  BalanceOutcome outcome = BalanceOutcome::Crash;
  std::string crashReason;  // for a crash: "signal 11", "exit status 3", "no answer in 300 s"
  std::int64_t simMilliseconds = 0;
  int trainLevel = 0;
  int hpPercent = 0;
  int bossKills = 0;
  int coinsEarned = 0;
  int kills = 0;

  bool operator==(const BalanceRunResult&) const = default;
};

std::string_view BalanceOutcomeName(BalanceOutcome outcome);
std::string_view BalanceBotName(SimBotKind bot);

// Plays one run in a fresh scene on a fresh in-memory save holding `arrival`
// (ArrivalSaves::For the plan's level). Needs the shipped enemy kinds
// registered (game::ShippedEnemyKinds) by the caller.
BalanceRunResult PlayBalanceRun(const game::GameData& data, const BalanceRunPlan& plan,
                                const engine::IntKeyMap& arrival, double levelTimeLimitSeconds);

// One JSON object, no newline; and back (nullopt with `error` set).
std::string BalanceRunToJson(const BalanceRunResult& result);
std::optional<BalanceRunResult> BalanceRunFromJson(std::string_view line, std::string& error);

}  // namespace app
