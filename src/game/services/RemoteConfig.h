// The remote configuration of the game: 24 integer switches and timings
// (ad frequency, ad placements on or off, ability-roll rules, the gun-change
// cooldown) with built-in defaults, the last fetched values kept in the
// saved store between runs, and a fresh fetch that replaces them for the
// rest of the run once the service answers.
//
// Values move: defaults (SetDefaults, from the game's data) -> saved values
// (LoadingOldRemoteConfigStored, at start) -> fetched values (after the
// fetch is activated) -> written to the store at quit, only in a run whose
// fetch succeeded. There is no periodic refetch.
//
// The service is the remote-configuration slot of the scene's
// engine::PlatformServices; a scene without one uses a null client (every
// fetch fails), pumped by this manager so its answer still arrives. All
// callbacks run on the main thread when the service is pumped; a callback
// that arrives after this manager is gone is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/NullRemoteConfigClient.h"
#include "engine/platform/RemoteConfigClient.h"
#include "game/core/Singleton.h"
#include "game/services/InterAdType.h"
#include "game/services/OpenAdType.h"
#include "game/services/RemoteConfigDefaults.h"
#include "game/services/RemoteConfigInfo.h"
#include "game/services/RemoteConfigKeys.h"

namespace game {

class RemoteConfig : public Singleton<RemoteConfig> {
 public:
  RemoteConfig();

  // One entry per key, in key order: infos[k] is the entry of key number k.
  std::vector<RemoteConfigInfo> infos;
  // A fetched configuration was activated in this run.
  bool isFetched = false;

  // Installs the built-in defaults; every value becomes its default.
  void SetDefaults(const RemoteConfigDefaults& defaults);
  // Every value = the saved integer under its key name, or its default.
  void LoadingOldRemoteConfigStored();
  // Hands the current values to the service as its defaults, then fetches
  // (cache expiry 0) and, on success, activates and takes the fetched values.
  void FetchOrSetDefaultValue();

  int Value(RemoteConfigKeys key) const { return infos[static_cast<std::size_t>(key)].value; }

  int LevelStartShowInter() const { return Value(RemoteConfigKeys::LevelStartShowInter); }
  int TimeBetween2Inter() const { return Value(RemoteConfigKeys::TimeBetween2Inter); }
  int TimeBetweenInterAndVideoReward() const { return Value(RemoteConfigKeys::TimeBetweenInterAndVideoReward); }
  int TimeBetweenInterAndOpenAds() const { return Value(RemoteConfigKeys::TimeBetweenInterAndOpenAds); }
  int TimeBetween2OpenAds() const { return Value(RemoteConfigKeys::TimeBetween2OpenAds); }
  int TimeOpenAdsFromBackgroundToForceground() const {
    return Value(RemoteConfigKeys::TimeOpenAdsFromBackgroundToForceground);
  }
  int LevelStartShowInterAfterChooseAbility() const {
    return Value(RemoteConfigKeys::LevelStartShowInterAfterChooseAbility);
  }
  int LevelFinishShowInterAfterChooseAbility() const {
    return Value(RemoteConfigKeys::LevelFinishShowInterAfterChooseAbility);
  }
  int TimeBetween2InterChooseAbility() const { return Value(RemoteConfigKeys::TimeBetween2InterChooseAbility); }
  int MinMultiLevelToShowInter() const { return Value(RemoteConfigKeys::MinMultiLevelToShowInter); }
  int LevelStartHasBouncingPiercingshot() const { return Value(RemoteConfigKeys::LevelStartHasBouncingPiercingshot); }
  int ChangeGunCooldown() const { return Value(RemoteConfigKeys::ChangeGunCooldown); }
  int LogicRollAbility() const { return Value(RemoteConfigKeys::LogicRollAbility017); }
  int JoystickType() const { return Value(RemoteConfigKeys::JoystickType); }

  // Whether the placement's switch ("TurnOnInter_<name>" / "TurnOnOpenAd_<name>") is exactly 1.
  bool IsTurnOn(InterAdType type) const;
  bool IsTurnOn(OpenAdType type) const;
  // The AfterChooseAbility switch is on and the current level lies in its
  // window (both bounds inclusive).
  bool InLevelShowInterChooseAbility() const;

 protected:
  void OnUpdate() override;
  void OnApplicationQuit() override;

 private:
  engine::RemoteConfigClient& Client();
  void OnFetchCompleted(engine::RemoteConfigClient& client);
  void TakeActivatedValues(const engine::RemoteConfigClient& client);

  engine::NullRemoteConfigClient noService_;
  bool isUsingNoService_ = false;
  // Callbacks hold a weak reference to this: one that outlives the manager finds it gone.
  std::shared_ptr<RemoteConfig*> self_;
};

}  // namespace game
