// A save whose every key holds an arbitrary integer: the input is read four
// bytes at a time, one 32-bit value per saved key in a fixed order (the
// fixed keys, the sound switches, the per-gun and per-train keys and the
// remote values); keys past the end of the input stay missing. The run then
// starts the game on that save and plays a few seconds of the saved level
// with the smart bot, as `railguard sim` does. Any value must give a game
// that starts and plays, never a crash.
#include "FuzzSupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/Sim.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/ShippedEnemyKinds.h"
#include "game/core/SavedKeyName.h"
#include "game/services/RemoteConfigKeys.h"

namespace {

// Every key the game saves, in the order the input fills them.
const std::vector<std::string>& SavedKeys() {
  static const std::vector<std::string> keys = [] {
    using K = game::SavedKeyName;
    std::vector<std::string> all = {
        K::CurrentLevel,        K::ReplayMaxLevel,     K::CurrentTrain,          K::CurrentGun,
        K::CurrentCoin,         K::CurrentEgg,         K::FirstOpened,           K::TutorialShowed,
        K::FreeMoreRewardTutorial, K::NoticeCreated,   K::CanShowSelectGun,      K::ReceiveGunnerYellow,
        K::ReceiveBazookaBlue,  K::ChangeGunIdVerFrom015, K::BgMusicValue,       K::SoundFxValue,
        K::VibrateValue,
    };
    const game::GameData& shipped = fuzzsupport::ShippedData();
    // One id past each catalogue too: a save may name an id the table no longer has.
    for (int id = 0; id <= shipped.guns.gunData.Count() + 1; ++id) {
      all.push_back(K::UnlockGunId(id));
      all.push_back(K::CurrentAdsOfGun(id));
    }
    for (int id = 0; id <= shipped.trains.trainData.Count() + 1; ++id) {
      all.push_back(K::UnlockTrainId(id));
    }
    for (const std::string_view name : game::kRemoteConfigKeyNames) {
      all.emplace_back(name);
    }
    return all;
  }();
  return keys;
}

// Seconds of the level played per input: the start-up, the first ability
// choice and the first turn, where the saved values are read.
constexpr double kPlaySeconds = 6.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::GameData& shipped = fuzzsupport::ShippedData();
  static const game::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  const std::vector<std::string>& keys = SavedKeys();
  for (std::size_t i = 0; i < keys.size() && (i + 1) * 4 <= size; ++i) {
    std::int32_t value = 0;
    std::memcpy(&value, data + i * 4, sizeof value);
    store.SetInt(keys[i], value);
  }
  app::SimSettings settings;
  settings.levelTimeLimitSeconds = kPlaySeconds;
  app::Sim sim(shipped, store, settings);
  (void)sim.Run(nullptr);
  return 0;
}
