/*
 * Plays one level for one bot and seed, and turns the result into a line of JSON and back.
 * PlayBalanceRun builds a store, a save and a Sim that live only for the call, then copies the
 * level's figures into a BalanceRunResult. BalanceRunToJson and BalanceRunFromJson mirror each
 * other key by key, so a field added to one must be added to the other. Both sides share the names
 * from BalanceOutcomeName and BalanceBotName.
 */
#include "app/BalanceRun.h"

#include <nlohmann/json.hpp>

#include "app/ArrivalSave.h"
#include "app/EnumByName.h"
#include "app/Sim.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameData.h"

namespace app {

namespace {

// The outcomes the reader can recognise; a new enumerator must be added here as well as in
// BalanceOutcomeName, or its records are refused.
constexpr BalanceOutcome kOutcomes[] = {BalanceOutcome::Win, BalanceOutcome::Lose, BalanceOutcome::Timeout,
                                        BalanceOutcome::Crash};

BalanceOutcome FromSim(SimOutcome outcome) {
  switch (outcome) {
    case SimOutcome::Win:
      return BalanceOutcome::Win;
    case SimOutcome::Lose:
      return BalanceOutcome::Lose;
    case SimOutcome::Timeout:
      return BalanceOutcome::Timeout;
  }
  return BalanceOutcome::Crash;
}

}  // namespace

// These words are written into the records, so renaming one makes existing runs files unreadable.
std::string_view BalanceOutcomeName(BalanceOutcome outcome) {
  switch (outcome) {
    case BalanceOutcome::Win:
      return "win";
    case BalanceOutcome::Lose:
      return "lose";
    case BalanceOutcome::Timeout:
      return "timeout";
    case BalanceOutcome::Crash:
      return "crash";
  }
  return "crash";
}

std::string_view BalanceBotName(SimBotKind bot) { return bot == SimBotKind::Smart ? "smart" : "idle"; }

BalanceRunResult PlayBalanceRun(const game::GameData& data, const BalanceRunPlan& plan,
                                const engine::IntKeyMap& arrival, double levelTimeLimitSeconds) {
  // Declared before the Sim that uses it, so it outlives it, and filled with the arrival save
  // before the Sim is built.
  engine::MemoryStore store;
  WriteArrivalSave(store, arrival);
  SimSettings settings;
  settings.firstLevel = plan.level;
  settings.seed = plan.seed;
  settings.bot = plan.bot;
  settings.levelTimeLimitSeconds = levelTimeLimitSeconds;
  Sim sim(data, store, settings);
  const SimLevelResult level = sim.PlayLevel(0);

  BalanceRunResult result;
  result.plan = plan;
  result.outcome = FromSim(level.result);
  result.simMilliseconds = level.simMilliseconds;
  result.trainLevel = level.trainLevel;
  result.hpPercent = level.trainHpPercent;
  result.bossKills = level.bossKills;
  result.coinsEarned = level.coinsEarned;
  result.kills = level.kills;
  return result;
}

std::string BalanceRunToJson(const BalanceRunResult& r) {
  // The ordered variant keeps the keys as inserted here. dump() without an indent stays on one
  // line and escapes line breaks inside strings, which the line-based readers depend on.
  nlohmann::ordered_json j;
  j["level"] = r.plan.level;
  j["bot"] = BalanceBotName(r.plan.bot);
  j["seed"] = r.plan.seed;
  j["result"] = BalanceOutcomeName(r.outcome);
  if (r.outcome == BalanceOutcome::Crash) {
    j["crash"] = r.crashReason;
  }
  j["simMilliseconds"] = r.simMilliseconds;
  j["trainLevel"] = r.trainLevel;
  j["hpPercent"] = r.hpPercent;
  j["bossKills"] = r.bossKills;
  j["coinsEarned"] = r.coinsEarned;
  j["kills"] = r.kills;
  return j.dump();
}

std::optional<BalanceRunResult> BalanceRunFromJson(std::string_view line, std::string& error) {
  // With exceptions turned off, bad syntax yields a discarded value. Missing keys and wrong types
  // further down do throw, and end in the catch below.
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  try {
    BalanceRunResult r;
    r.plan.level = j.at("level").get<int>();
    const auto bot = SimBot::KindFromName(j.at("bot").get<std::string>());
    if (!bot) {
      error = "\"bot\" is not smart or idle";
      return std::nullopt;
    }
    r.plan.bot = *bot;
    r.plan.seed = j.at("seed").get<std::uint64_t>();
    const std::string outcome = j.at("result").get<std::string>();
    const auto read = EnumByName(kOutcomes, BalanceOutcomeName, outcome);
    if (!read) {
      error = "\"result\" '" + outcome + "' is not win, lose, timeout or crash";
      return std::nullopt;
    }
    r.outcome = *read;
    if (r.outcome == BalanceOutcome::Crash) {
      // The reason is optional: a crash record without one is accepted with an empty text.
      r.crashReason = j.value("crash", std::string());
    }
    r.simMilliseconds = j.at("simMilliseconds").get<std::int64_t>();
    r.trainLevel = j.at("trainLevel").get<int>();
    r.hpPercent = j.at("hpPercent").get<int>();
    r.bossKills = j.at("bossKills").get<int>();
    r.coinsEarned = j.at("coinsEarned").get<int>();
    r.kills = j.at("kills").get<int>();
    return r;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace app
