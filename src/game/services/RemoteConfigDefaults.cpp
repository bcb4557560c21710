// The defaults file is read twice: once by the ordinary parser (syntax errors
// with line and column), once with a key callback that counts the top-level
// keys, because the parsed object keeps only the last of a repeated key and
// a designer's copy-paste would otherwise win silently.
#include "game/services/RemoteConfigDefaults.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <map>

#include "engine/core/DataFile.h"

namespace game {

namespace {

using nlohmann::json;

// Counts how often each key of the outermost object occurs, by listening to key events while the
// text is parsed again. The less<> comparator lets the map be searched with a string_view.
std::map<std::string, int, std::less<>> CountTopLevelKeys(std::string_view text) {
  std::map<std::string, int, std::less<>> counts;
  json::parser_callback_t counter = [&counts](int depth, json::parse_event_t event, json& parsed) {
    // Keys of the outermost object arrive at depth 1, nested ones deeper:
    // {"A":1,"B":{"C":2},"A":3} gives A=2 and B=1, and C is not counted.
    if (event == json::parse_event_t::key && depth == 1 && parsed.is_string()) {
      ++counts[parsed.get<std::string>()];
    }
    return true;
  };
  // The parsed value is thrown away; only the callback's counts matter. With exceptions off, bad
  // syntax yields a discarded value instead of a throw.
  const json ignored = json::parse(text.begin(), text.end(), counter, /*allow_exceptions=*/false);
  (void)ignored;
  return counts;
}

}  // namespace

RemoteConfigDefaultsLoad ParseRemoteConfigDefaults(std::string_view text, std::string_view fileName) {
  RemoteConfigDefaultsLoad result;
  const std::string file(fileName);
  json document;
  std::string error;
  // Syntax errors and a non-object root end the load here, since no key could be looked up. Later
  // problems are collected instead, so one load reports them together.
  if (!engine::ParseJsonDocument(text, fileName, document, error)) {
    result.errors.push_back(std::move(error));
    return result;
  }
  if (!document.is_object()) {
    result.errors.push_back(file + ": the file: must be an object of key -> whole number, found " +
                            engine::ShownJson(document));
    return result;
  }

  const auto counts = CountTopLevelKeys(text);
  for (const auto& [key, count] : counts) {
    // The empty test guards key[0]. An empty key is therefore no note and is reported below as
    // unknown, because no name in the table is empty.
    if (!key.empty() && key[0] == '_') {
      continue;
    }
    if (!RemoteConfigKeyFromName(key)) {
      result.errors.push_back(file + ": " + key + ": is not a key of the remote configuration (a misspelt name?)");
    } else if (count > 1) {
      result.errors.push_back(file + ": " + key + ": appears " + std::to_string(count) + " times; give it once");
    }
  }

  RemoteConfigDefaults defaults;
  // Walking the key table rather than the document is what reveals missing keys, and i is both the
  // key's number and its slot in values.
  for (std::size_t i = 0; i < kRemoteConfigKeyCount; ++i) {
    const std::string_view name = kRemoteConfigKeyNames[i];
    const auto it = document.find(name);
    if (it == document.end()) {
      result.errors.push_back(file + ": " + std::string(name) + ": missing (a whole number is needed)");
      continue;
    }
    // The parser stores non-negative integers as unsigned, so each sign needs its own range test.
    // Read as signed, 18446744073709551615 would turn into -1 and pass; here it is compared
    // unsigned and refused. A value written 3.0 is a float and is refused too.
    const bool fits = it->is_number_integer() &&
                      (it->is_number_unsigned()
                           ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                           : (it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                              it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()));
    if (!fits) {
      result.errors.push_back(file + ": " + std::string(name) +
                              ": must be a whole number from -2147483648 to 2147483647, found " +
                              engine::ShownJson(*it));
      continue;
    }
    defaults.values[i] = static_cast<std::int32_t>(it->get<std::int64_t>());
  }

  // Times, level numbers and the cooldown count cannot be negative; the
  // after-choice interstitial's window must not end before it starts (it
  // would never show, which is what switching it off is for).
  if (result.errors.empty()) {
    using K = RemoteConfigKeys;
    // Keys left out of this list, such as the TurnOn switches and JoystickType, may be negative.
    for (const K key : {K::LevelStartShowInter, K::TimeBetween2Inter, K::TimeBetweenInterAndVideoReward,
                        K::TimeBetweenInterAndOpenAds, K::TimeBetween2OpenAds, K::TimeOpenAdsFromBackgroundToForceground,
                        K::LevelStartShowInterAfterChooseAbility, K::LevelFinishShowInterAfterChooseAbility,
                        K::TimeBetween2InterChooseAbility, K::LevelStartHasBouncingPiercingshot, K::ChangeGunCooldown}) {
      if (defaults.Get(key) < 0) {
        result.errors.push_back(file + ": " + std::string(RemoteConfigKeyName(key)) + ": must not be negative, found " +
                                std::to_string(defaults.Get(key)));
      }
    }
    // Both bounds are inclusive, so 5 to 5 is a valid one-level window while 5 to 4 is reported.
    // This runs only after every key was read: a missing end would still hold 0 and cause a
    // second, misleading message.
    if (defaults.Get(K::LevelStartShowInterAfterChooseAbility) > defaults.Get(K::LevelFinishShowInterAfterChooseAbility)) {
      result.errors.push_back(file + ": LevelFinishShowInterAfterChooseAbility: must not come before " +
                              "LevelStartShowInterAfterChooseAbility (" +
                              std::to_string(defaults.Get(K::LevelStartShowInterAfterChooseAbility)) + "), found " +
                              std::to_string(defaults.Get(K::LevelFinishShowInterAfterChooseAbility)));
    }
  }
  // Tested again because the range checks above may have added errors; the caller gets either
  // defaults or at least one error.
  if (result.errors.empty()) {
    result.defaults = defaults;
  }
  return result;
}

// A file that cannot be read is reported through the same errors list as bad content. Messages
// from parsing carry just the file's name, without its directories.
RemoteConfigDefaultsLoad LoadRemoteConfigDefaults(const std::filesystem::path& path) {
  std::string text;
  std::string error;
  if (!engine::ReadDataFile(path, text, error)) {
    RemoteConfigDefaultsLoad result;
    result.errors.push_back(std::move(error));
    return result;
  }
  return ParseRemoteConfigDefaults(text, path.filename().string());
}

}  // namespace game
