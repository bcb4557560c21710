/*
 * Turns the smart bot's campaign into the saves that runs of a level start from, and moves them
 * between processes and stores. PlayArrivalCampaign fills byLevel from the arrival callback of
 * PlayCampaignRun, ToJson and FromJson carry the result as one line of text, For picks or builds
 * the save for a level, and WriteArrivalSave puts it into a store. Level numbers start at 1 and
 * the vector's indices at 0, so each access shifts by one.
 */
#include "app/ArrivalSave.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "app/BalanceCampaign.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/flow/GameData.h"

namespace app {

engine::IntKeyMap ArrivalSaves::For(int level) const {
  if (level <= 1) {
    return {};
  }
  if (level <= static_cast<int>(byLevel.size()) && byLevel[static_cast<std::size_t>(level - 1)]) {
    return *byLevel[static_cast<std::size_t>(level - 1)];
  }
  // A level its campaign never reached: the player starts it with what they
  // had at the furthest arrival (or, with none past level 1, as a player who
  // has just done the tutorial).
  engine::IntKeyMap save;
  // The loop body sees k from min(level, size) - 1 down to 1. With 16 entries, level 9 asked for
  // and level 6 the last one reached, it tries 8, 7 and 6, finds them empty and takes index 5.
  // Index 0 is left out because a new save adds nothing.
  for (std::size_t k = std::min(static_cast<std::size_t>(level), byLevel.size()); k-- > 1;) {
    if (byLevel[k]) {
      save = *byLevel[k];
      break;
    }
  }
  // Set after the copy, because the borrowed save still names the earlier level it was taken at.
  save[game::SavedKeyName::CurrentLevel] = level;
  save[game::SavedKeyName::TutorialShowed] = 1;
  return save;
}

std::string ArrivalSaves::ToJson() const {
  nlohmann::ordered_json j;
  j["seed"] = seed;
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const auto& save : byLevel) {
    if (!save) {
      // A null keeps the place of an unreached level, so that the entries after it keep their
      // index.
      levels.push_back(nullptr);
      continue;
    }
    // Keys in order, so the same campaign always writes the same line.
    const std::map<std::string, int> sorted(save->begin(), save->end());
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const auto& [key, value] : sorted) {
      keys[key] = value;
    }
    levels.push_back(std::move(keys));
  }
  j["levels"] = std::move(levels);
  return j.dump();
}

std::optional<ArrivalSaves> ArrivalSaves::FromJson(std::string_view line, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value; a missing key or a wrong
  // type throws later and is caught below.
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  try {
    ArrivalSaves saves;
    saves.seed = j.at("seed").get<std::uint64_t>();
    for (const nlohmann::json& level : j.at("levels")) {
      if (level.is_null()) {
        saves.byLevel.emplace_back(std::nullopt);
        continue;
      }
      engine::IntKeyMap save;
      for (const auto& [key, value] : level.items()) {
        save[key] = value.get<int>();
      }
      saves.byLevel.emplace_back(std::move(save));
    }
    return saves;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

ArrivalSaves PlayArrivalCampaign(const game::GameData& data, std::uint64_t seed, int lastLevel,
                                 double levelTimeLimitSeconds) {
  ArrivalSaves saves;
  saves.seed = seed;
  // Clamped to at least 1, so the write to byLevel[0] below always has an entry.
  const int levels = std::max(1, std::min(lastLevel, data.levels.levelData.MaxLevel()));
  saves.byLevel.assign(static_cast<std::size_t>(levels), std::nullopt);
  saves.byLevel[0] = engine::IntKeyMap{};  // level 1: a new save
  if (levels == 1) {
    return saves;
  }
  PlayCampaignRun(data, {SimBotKind::Smart, seed}, kArrivalMaxPlays, levelTimeLimitSeconds,
                  [&](int level, const engine::MemoryStore& save) {
                    if (level >= 1 && level <= levels) {
                      saves.byLevel[static_cast<std::size_t>(level - 1)] = save.Values();
                    }
                    // Returning false on arriving at the last wanted level ends the campaign
                    // before that level is played.
                    return level < levels;
                  });
  return saves;
}

bool WriteArrivalSave(engine::KeyValueStore& store, const engine::IntKeyMap& save) {
  const std::map<std::string, int> sorted(save.begin(), save.end());
  std::vector<engine::KeyIntWrite> writes;
  writes.reserve(sorted.size());
  for (const auto& [key, value] : sorted) {
    writes.push_back({key, value});
  }
  return store.SetInts(writes);
}

}  // namespace app
