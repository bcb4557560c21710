/*
 * Loads the level-end table and checks it in two stages. LoadFromJson reads the sections into a
 * fresh LevelEndData, gathers the problems in one list and replaces *this only when that list is
 * empty. LoadFromFile puts file reading in front of the same path. CheckRewards is called
 * separately on a loaded table, since it needs the gun and train catalogues.
 */
#include "game/rewards/LevelEndData.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "game/combat/GunData.h"
#include "game/train/TrainData.h"
#include "game/util/CatalogueLoad.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// Upper limit for the popup timings read as fractions of seconds: ten minutes.
constexpr float kMaxSeconds = 600.0f;

std::string StepPath(std::size_t i) { return "rewards[" + std::to_string(i) + "]"; }

// Appends one step per list entry, even a flawed one, so that the next entry has a neighbour to be
// compared with. Flawed steps do not get out, because LoadFromJson discards the whole table on an
// error.
void ReadRewards(const nlohmann::json* list, const std::string& file, std::vector<std::string>& errors,
                 RewardProcessData& out) {
  if (list == nullptr) {
    return;
  }
  if (!list->is_array() || list->empty()) {
    errors.push_back(file + ": rewards: must be a list of at least one step, found " + engine::ShownJson(*list));
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    JsonFields f((*list)[i], file, StepPath(i), errors);
    RewardProcess step;
    step.levelClaim = f.Int("levelClaim", 1, 1);
    step.numberOfLevelsToReceive = f.Int("numberOfLevelsToReceive", 1, 1);
    const std::string type = f.String("rewardType");
    if (type == "Gun") {
      step.rewardType = RewardProcessType::Gun;
      const std::string gun = f.String("gunType");
      // The name None may parse too, so it is refused apart from names that do not parse.
      if (const auto parsed = GunTypeFromName(gun); parsed && *parsed != GunType::None) {
        step.gunType = *parsed;
      } else {
        f.Error("gunType", "must name a gun (AF1 ... Forsaken), found \"" + gun + "\"");
      }
      if (f.Has("trainType")) {
        f.Error("trainType", "a gun step grants no train; leave it out");
      }
    } else if (type == "Train") {
      step.rewardType = RewardProcessType::Train;
      const std::string train = f.String("trainType");
      if (const auto parsed = TrainTypeFromName(train); parsed && *parsed != TrainType::None) {
        step.trainType = *parsed;
      } else {
        f.Error("trainType", "must name a train (DefaultTrain, WarTrain, HitechTrain), found \"" + train + "\"");
      }
      if (f.Has("gunType")) {
        f.Error("gunType", "a train step grants no gun; leave it out");
      }
    } else if (f.IsObject()) {
      // Reached when the entry is an object whose type is neither of the two; the step then keeps
      // the type None.
      f.Error("rewardType", "must be \"Gun\" or \"Train\", found \"" + type + "\"");
    }
    step.isFree = f.Bool("isFree", false);
    f.RejectUnknown();
    // Claim levels 2, 5, 5 are refused at rewards[2], with 5 as the level to exceed.
    // FindNextReward picks a step by the gap between neighbours, so it relies on this order.
    if (!out.rewards.empty() && step.levelClaim <= out.rewards.back().levelClaim) {
      errors.push_back(file + ": " + StepPath(i) + ".levelClaim: must be above the step before (" +
                       std::to_string(out.rewards.back().levelClaim) + "), found " +
                       std::to_string(step.levelClaim));
    }
    out.rewards.push_back(step);
  }
}

}  // namespace

bool LevelEndData::LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error) {
  const std::string file(fileName);
  nlohmann::json document;
  // Text that does not parse ends the load at once, as there are no fields to check.
  if (!engine::ParseJsonDocument(jsonText, fileName, document, error)) {
    return false;
  }
  std::vector<std::string> errors;
  LevelEndData read;
  JsonFields root(document, file, "", errors);

  JsonFields win = root.Object("winPopup");
  // A new WinPopupValues already holds five default zones. Without this the file's rates would be
  // added behind them.
  read.winPopup.coinRates.clear();
  if (const nlohmann::json* rates = win.Array("coinRates")) {
    if (!rates->is_array() || rates->empty()) {
      win.Error("coinRates", "must be a list of at least one whole multiplier, found " + engine::ShownJson(*rates));
    } else {
      for (std::size_t i = 0; i < rates->size(); ++i) {
        const nlohmann::json& rate = (*rates)[i];
        // The integer test must come first, because get would throw on a string. So 2.5 and "3"
        // are refused, as are 0 and 101. The range is tested on a long long, before the value is
        // narrowed to int.
        if (!rate.is_number_integer() || rate.get<long long>() < 1 || rate.get<long long>() > 100) {
          win.Error("coinRates[" + std::to_string(i) + "]",
                    "must be a whole multiplier from 1 to 100, found " + engine::ShownJson(rate));
        } else {
          read.winPopup.coinRates.push_back(rate.get<int>());
        }
      }
    }
  }
  read.winPopup.delayNothankButton = win.Float("delayNothankButton", 2.5f, 0.0f, kMaxSeconds);
  // The lower limit keeps the duration above zero, unlike the delays, which may be 0.
  read.winPopup.triangleMoveDur = win.Float("triangleMoveDur", 0.9f, 0.05f, kMaxSeconds);
  win.RejectUnknown();

  JsonFields revival = root.Object("revival");
  // A whole number of seconds, from 1 to 600.
  read.revival.delayLoseTime = revival.Int("delayLoseTime", 5, 1, 600);
  revival.RejectUnknown();

  JsonFields popup = root.Object("rewardPopup");
  read.rewardPopup.speedBase = popup.Float("speedBase", 0.6f, 0.01f, 100.0f);
  read.rewardPopup.delayShowContinueButton = popup.Float("delayShowContinueButton", 1.0f, 0.0f, kMaxSeconds);
  read.rewardPopup.delayShowContinueClaimButton =
      popup.Float("delayShowContinueClaimButton", 1.0f, 0.0f, kMaxSeconds);
  read.rewardPopup.delayShowLightingFx = popup.Float("delayShowLightingFx", 1.0f, 0.0f, kMaxSeconds);
  popup.RejectUnknown();

  ReadRewards(root.Array("rewards"), file, errors, read.rewardData);
  root.RejectUnknown();
  // Up to here only the local copy was written, so a failed load leaves the earlier table in
  // place.
  if (!JoinLoadErrors(errors, error)) {
    return false;
  }
  *this = std::move(read);
  return true;
}

bool LevelEndData::LoadFromFile(const std::string& path, std::string& error) {
  return LoadTableFile(path, error, [this](std::string_view text, const std::string& name, std::string& e) {
    return LoadFromJson(text, name, e);
  });
}

// Gives at most one message per step, since a step has one reward type; a step of type None is
// passed over. The result is empty when the catalogues hold everything the steps grant.
std::vector<std::string> LevelEndData::CheckRewards(const GunData& guns, const TrainData& trains) const {
  std::vector<std::string> problems;
  const std::string file(kLevelEndFileName);
  for (std::size_t i = 0; i < rewardData.rewards.size(); ++i) {
    const RewardProcess& step = rewardData.rewards[i];
    // The catalogue is searched by the enum's number, not by its name.
    if (step.rewardType == RewardProcessType::Gun && guns.Find(static_cast<int>(step.gunType)) == nullptr) {
      problems.push_back(file + ": " + StepPath(i) + ".gunType: gun " + std::string(GunTypeName(step.gunType)) +
                         " is not in guns.json");
    }
    if (step.rewardType == RewardProcessType::Train && trains.Find(static_cast<int>(step.trainType)) == nullptr) {
      problems.push_back(file + ": " + StepPath(i) + ".trainType: train " +
                         std::string(TrainTypeName(step.trainType)) + " is not in trains.json");
    }
  }
  return problems;
}

}  // namespace game
