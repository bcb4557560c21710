/*
 * Plays one bot's whole campaign from an empty save, keeps its tally, and turns that record into a
 * JSON line and back. PlayCampaignRun hands Sim a callback that runs after each play; it counts
 * the play, decides whether the campaign ends there, and tells onArrival when a win has moved the
 * save on. LastLevelPlayed and IsWon derive their answers from the tries alone plus the outcome,
 * so neither is stored in the record.
 */
#include "app/BalanceCampaign.h"

#include <nlohmann/json.hpp>

#include "app/BalanceRun.h"
#include "app/EnumByName.h"
#include "app/Sim.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/flow/GameData.h"

namespace app {

namespace {

// The outcomes CampaignRunFromJson can read back by name; one left out here would be written but
// refused on reading.
constexpr CampaignOutcome kOutcomes[] = {CampaignOutcome::Finished, CampaignOutcome::Stopped,
                                         CampaignOutcome::Crash};

}  // namespace

int CampaignRunResult::LastLevelPlayed() const {
  for (std::size_t k = tries.size(); k-- > 0;) {
    if (tries[k] > 0) {
      return static_cast<int>(k) + 1;
    }
  }
  return 0;
}

bool CampaignRunResult::IsWon(int level) const {
  const int last = LastLevelPlayed();
  // The bot moves past a level only by winning it, so each level below the last one played is won.
  // With tries 1, 3, 2 and the rest 0, levels 1 and 2 are won, and level 3 only if the outcome is
  // Finished.
  return level >= 1 && level <= last && (level < last || outcome == CampaignOutcome::Finished);
}

std::string_view CampaignOutcomeName(CampaignOutcome outcome) {
  switch (outcome) {
    case CampaignOutcome::Finished:
      return "finished";
    case CampaignOutcome::Stopped:
      return "stopped";
    case CampaignOutcome::Crash:
      return "crash";
  }
  return "crash";
}

CampaignRunResult PlayCampaignRun(const game::GameData& data, const CampaignPlan& plan, int maxPlays,
                                  double levelTimeLimitSeconds, const CampaignArrivalFn& onArrival) {
  engine::MemoryStore store;  // a new save: nothing in it
  SimSettings settings;
  settings.seed = plan.seed;
  settings.bot = plan.bot;
  settings.levelTimeLimitSeconds = levelTimeLimitSeconds;
  Sim sim(data, store, settings);
  const int maxLevel = data.levels.levelData.MaxLevel();

  CampaignRunResult result;
  result.plan = plan;
  // Set up front, so that running out of plays or an onArrival that returns false needs no further
  // step to count as Stopped.
  result.outcome = CampaignOutcome::Stopped;
  result.tries.assign(static_cast<std::size_t>(maxLevel), 0);
  // One game from the new save, as a player's: each play is the next level the game starts.
  sim.Play(maxPlays, [&](const SimLevelResult& level) {
    ++result.plays;
    result.simMilliseconds += level.simMilliseconds;
    if (level.level >= 1 && level.level <= maxLevel) {
      ++result.tries[static_cast<std::size_t>(level.level - 1)];
    }
    // Tested before the arrival step, since winning the last level leads to no next level to
    // arrive at.
    if (level.level >= maxLevel && level.result == SimOutcome::Win) {
      result.outcome = CampaignOutcome::Finished;
      return false;
    }
    // A play is told once the next level is set up, so a win's save already
    // holds the level it moved on to and what the level's end paid.
    const int arrivedAt = level.level + 1;
    // The stored level is compared as well as the result, so onArrival hears of a level only when
    // the save really stands at it.
    if (onArrival && level.result == SimOutcome::Win &&
        store.GetInt(game::SavedKeyName::CurrentLevel, 0) == arrivedAt) {
      return onArrival(arrivedAt, store);
    }
    return true;
  });
  return result;
}

std::string CampaignRunToJson(const CampaignRunResult& r) {
  nlohmann::ordered_json j;
  j["bot"] = BalanceBotName(r.plan.bot);
  j["seed"] = r.plan.seed;
  j["result"] = CampaignOutcomeName(r.outcome);
  if (r.outcome == CampaignOutcome::Crash) {
    j["crash"] = r.crashReason;
  }
  j["plays"] = r.plays;
  j["simMilliseconds"] = r.simMilliseconds;
  j["tries"] = r.tries;
  return j.dump();
}

std::optional<CampaignRunResult> CampaignRunFromJson(std::string_view line, std::string& error) {
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  try {
    CampaignRunResult r;
    // An unknown bot or result name is refused with its own message instead of falling back to a
    // default.
    const auto bot = SimBot::KindFromName(j.at("bot").get<std::string>());
    if (!bot) {
      error = "\"bot\" is not smart or idle";
      return std::nullopt;
    }
    r.plan.bot = *bot;
    r.plan.seed = j.at("seed").get<std::uint64_t>();
    const std::string outcome = j.at("result").get<std::string>();
    const auto read = EnumByName(kOutcomes, CampaignOutcomeName, outcome);
    if (!read) {
      error = "\"result\" '" + outcome + "' is not finished, stopped or crash";
      return std::nullopt;
    }
    r.outcome = *read;
    if (r.outcome == CampaignOutcome::Crash) {
      // The reason may be absent, in which case it reads as empty text rather than failing the
      // whole record.
      r.crashReason = j.value("crash", std::string());
    }
    r.plays = j.at("plays").get<int>();
    r.simMilliseconds = j.at("simMilliseconds").get<std::int64_t>();
    r.tries = j.at("tries").get<std::vector<int>>();
    return r;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace app
