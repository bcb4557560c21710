// The id of a train model; also its entry in TrainData::trains. 0 is "none".
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

enum class TrainType : int { None = 0, DefaultTrain = 1, WarTrain = 2, HitechTrain = 3 };

// Has to stay one above the highest enumerator, because it sizes the name table; "None" counts
// too, so three trains give 4.
inline constexpr int kTrainTypeCount = 4;

inline constexpr std::array<std::string_view, kTrainTypeCount> kTrainTypeNames = {"None", "DefaultTrain", "WarTrain",
                                                                                  "HitechTrain"};

// The cast to an unsigned type turns a negative id into a huge index, so one comparison covers
// both ends: -1 and 4 both give an empty view.
constexpr std::string_view TrainTypeName(TrainType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kTrainTypeNames.size() ? kTrainTypeNames[i] : std::string_view{};
}

// The match is exact and case-sensitive. "None" gives TrainType::None, which is not the same as
// the nullopt returned for an unknown name.
constexpr std::optional<TrainType> TrainTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTrainTypeNames.size(); ++i) {
    if (kTrainTypeNames[i] == name) {
      return static_cast<TrainType>(i);
    }
  }
  return std::nullopt;
}

}  // namespace game
