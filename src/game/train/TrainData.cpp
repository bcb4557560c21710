// Loading the train catalogue and the experience table, strictly and all or
// nothing: everything is read into a scratch catalogue, every breach of the
// rules is reported, and only a clean catalogue is handed back.
#include "game/train/TrainData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <utility>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataFile.h"
#include "game/util/CatalogueFields.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

using nlohmann::json;
using catalogue::kNotRead;
using catalogue::NameList;
using catalogue::ReadName;
using catalogue::ReadSkeleton;
using catalogue::ReadText;

// Problems go into the shared errors list and reading carries on, so one pass can report several
// faults of the same entry. The train handed back may therefore be half filled; it is of use only
// if the list is still empty at the end.
TrainInfo ReadTrain(const json& entry, std::size_t position, const std::string& file,
                    const engine::SkeletonLibrary* skeletons, std::vector<std::string>& errors) {
  TrainInfo train;
  JsonFields f(entry, file, "trains[" + std::to_string(position) + "]", errors);
  if (!f.IsObject()) {
    return train;
  }
  // With no usable type the train keeps None, and the remaining fields are still checked.
  if (const auto type = catalogue::ReadIdAt<TrainType>(f, "type", kTrainTypeNames, "a train model", "train id", position)) {
    train.type = *type;
  }
  // The choice goes by position, not by the type just read, so a first entry with a wrong type is
  // still checked as the placeholder.
  if (position == 0) {
    catalogue::RejectPlaceholderFields(f, entry);
    return train;
  }
  if (const auto unlock = ReadName<UnlockType>(f, "unlockType", kUnlockTypeNames, "an unlock type")) {
    train.unlockType = *unlock;
  }
  train.hp = f.Int("hp", 1);
  // Play divides by this maximum to get the hit-point share, so 0 must not get through.
  if (train.hp < 1) {
    f.Error("hp", "must be >= 1, found " + std::to_string(train.hp));
  }
  train.dataAsset = ReadSkeleton(f, "dataAsset", skeletons);
  train.pos = f.Vector("pos");
  train.angle = f.Vector("angle");
  f.RejectUnknown();
  return train;
}

// Fills exp from the comma-separated line, then checks that the thresholds rise. Only the first
// item that breaks the order is reported.
void ReadExp(JsonFields& root, TrainExpData& exp) {
  exp.expInput = root.String("expInput", kNotRead);
  // The marker stands for text that was not read; it is cleared and never reaches UpdateExp as if
  // it were a list.
  if (exp.expInput == kNotRead) {
    exp.expInput.clear();
    return;
  }
  std::string problem;
  if (!exp.UpdateExp(&problem)) {
    root.Error("expInput", problem);
    return;
  }
  // exps[1] is the 0 every table starts with, so the first threshold must be above it too.
  for (std::size_t i = 2; i < exp.exps.size(); ++i) {
    // Equal neighbours fail too: "10,25,25" becomes [0, 0, 10, 25, 25], and at i = 4 the test 25
    // <= 25 reports item 3.
    if (exp.exps[i] <= exp.exps[i - 1]) {
      // Two leading zeros shift the table, so exps[2] is item 1 as the designer counts.
      const std::size_t item = i - 1;
      root.Error("expInput", "item " + std::to_string(item) + " (" + std::to_string(exp.exps[i]) + ") must be above " +
                                 (item == 1 ? std::string("0 (the first level-up needs some experience)")
                                            : "item " + std::to_string(item - 1) + " (" +
                                                  std::to_string(exp.exps[i - 1]) + "): thresholds rise strictly"));
      return;
    }
  }
}

}  // namespace

// Root fields and train entries all report into result.errors, which alone decides whether a
// catalogue is returned. Text that does not parse ends the load at once with that single error.
TrainDataLoad ParseTrainData(std::string_view jsonText, std::string_view fileName,
                             const engine::SkeletonLibrary* skeletons) {
  TrainDataLoad result;
  json doc;
  std::string error;
  if (!engine::ParseJsonDocument(jsonText, fileName, doc, error)) {
    result.errors.push_back(error);
    return result;
  }
  const std::string file(fileName);
  JsonFields root(doc, file, "", result.errors);
  const json* trains = root.Array("trains");
  TrainCatalogue read;
  ReadExp(root, read.trainExpData);
  root.RejectUnknown();

  catalogue::ReadEntryList(root, "trains", trains, kTrainTypeNames, 1,
                           "the None placeholder, then one per model in id order: ", read.trainData.trains,
                           [&](const json& entry, std::size_t i) {
                             return ReadTrain(entry, i, file, skeletons, result.errors);
                           });

  // A single message from any step leaves result.catalogue unset, and the scratch copy is dropped.
  if (result.errors.empty()) {
    result.catalogue = std::move(read);
  }
  return result;
}

TrainDataLoad LoadTrainData(const std::filesystem::path& path, const engine::SkeletonLibrary* skeletons) {
  return LoadCatalogueFile<TrainCatalogue>(path, [skeletons](std::string_view text, const std::string& fileName) {
    return ParseTrainData(text, fileName, skeletons);
  });
}

}  // namespace game
