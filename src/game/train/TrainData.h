// The train catalogue and the experience table (data/trains.json).
//
// data/trains.json:
//   { "_about": "...",
//     "trains": [ { "type": "None" },                    // entry 0, the "no train" placeholder
//                 { "type": "DefaultTrain", "unlockType": "Free", "hp": 600,
//                   "dataAsset": "Train_DefaultTrain", "pos": [1.5, 1.9, 0], "angle": [-90, 0, 0] }, ... ],
//     "expInput": "10,25,45,..." }
//
// Rules: one train entry per TrainType value, in id order (entry i has the
// type whose value is i); the placeholder holds only its type. A real train
// has hp >= 1 and a skeleton (which must exist in the skeleton library when
// one is given). expInput is a comma-separated list of whole numbers, each
// above the one before, the first above 0 (each train level needs some
// experience). Keys starting with '_' are notes; any other unknown key is
// refused.
//
// Loading is all or nothing: every problem is reported, one message each
// ("trains.json: trains[2].hp: must be >= 1, found 0"), and a load with
// problems hands back no table at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/train/TrainExpData.h"
#include "game/train/TrainInfo.h"
#include "game/util/CatalogueLoad.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

inline constexpr std::string_view kTrainFileName = "trains.json";

class TrainData {
 public:
  std::vector<TrainInfo> trains;  // [id]; [0] is the None placeholder

  int Count() const { return trains.empty() ? 0 : static_cast<int>(trains.size()) - 1; }
  // The entry of a real train id (1..Count()), nullptr otherwise.
  const TrainInfo* Find(int id) const {
    return id >= 1 && id <= Count() ? &trains[static_cast<std::size_t>(id)] : nullptr;
  }
};

// Everything trains.json holds.
struct TrainCatalogue {
  TrainData trainData;
  TrainExpData trainExpData;
};

using TrainDataLoad = CatalogueLoad<TrainCatalogue>;

// `skeletons` may be null: names are then not checked, and each train gets
// an animation-less skeleton that only carries its name.
TrainDataLoad LoadTrainData(const std::filesystem::path& path, const engine::SkeletonLibrary* skeletons);
TrainDataLoad ParseTrainData(std::string_view jsonText, std::string_view fileName,
                             const engine::SkeletonLibrary* skeletons);

}  // namespace game
