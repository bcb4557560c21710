/*
 * Turns a setting text into a reachability by searching one word table, and holds the current
 * value in a single member. Text goes through Parse and then Set, which callers with a ready value
 * use directly, so both routes share the same change logging. The table also feeds the error
 * message, so a word added there is both accepted and listed.
 */
#include "engine/platform/SettingNetworkReachability.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Word {
  std::string_view text;
  Reachability reachability;
};

constexpr std::array kWords{
    Word{"on", Reachability::ViaLocalArea},       Word{"online", Reachability::ViaLocalArea},
    Word{"wifi", Reachability::ViaLocalArea},     Word{"lan", Reachability::ViaLocalArea},
    Word{"true", Reachability::ViaLocalArea},     Word{"1", Reachability::ViaLocalArea},
    Word{"carrier", Reachability::ViaCarrier},    Word{"cellular", Reachability::ViaCarrier},
    Word{"mobile", Reachability::ViaCarrier},     Word{"off", Reachability::NotReachable},
    Word{"offline", Reachability::NotReachable},  Word{"none", Reachability::NotReachable},
    Word{"false", Reachability::NotReachable},    Word{"0", Reachability::NotReachable},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes go first because std::equal reads b for a's full length. The casts matter because
  // std::tolower is undefined for negative char values other than EOF.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Describe(Reachability reachability) {
  switch (reachability) {
    case Reachability::NotReachable:
      return "not reachable";
    case Reachability::ViaCarrier:
      return "reachable over the carrier";
    case Reachability::ViaLocalArea:
      return "reachable over the local area";
  }
  return "?";
}

}  // namespace

// Matches whole words without trimming: "WiFi" gives ViaLocalArea, while " wifi" or an empty text
// gives nullopt.
std::optional<Reachability> SettingNetworkReachability::Parse(std::string_view text) {
  for (const Word& word : kWords) {
    if (EqualsIgnoringCase(text, word.text)) {
      return word.reachability;
    }
  }
  return std::nullopt;
}

void SettingNetworkReachability::Set(Reachability reachability) {
  // Setting the current value again logs nothing.
  if (reachability != reachability_) {
    reachability_ = reachability;
    Log::Info("network: now {}", Describe(reachability));
  }
}

bool SettingNetworkReachability::SetFromText(std::string_view text, std::string* error) {
  const std::optional<Reachability> parsed = Parse(text);
  if (!parsed) {
    if (error != nullptr) {
      std::string accepted;
      for (const Word& word : kWords) {
        // No separator before the first word, so the list starts "on, online, wifi".
        accepted += accepted.empty() ? "" : ", ";
        accepted += word.text;
      }
      *error = "network setting '" + std::string(text) + "' is not one of: " + accepted;
    }
    return false;
  }
  Set(*parsed);
  return true;
}

}  // namespace engine
