// The catalogue of saved keys: every integer the game remembers between runs.
//
// There is no save file of the game's own: each feature reads its key when it
// needs it, with the default below for a missing key, and writes it the moment
// the value changes (SavedStore). Per-item keys are built from a decimal id.
#pragma once

#include <array>
#include <type_traits>

#include "game/core/NumberedKey.h"

namespace game {

struct SavedKeyName {
  // Fixed keys. Defaults are the readers' (see each reader); listed here for reference.
  static constexpr const char* CurrentLevel = "CurrentLevel";                        // 1
  static constexpr const char* ReplayMaxLevel = "ReplayMaxLevel";                    // 0
  static constexpr const char* CurrentTrain = "CurrentTrain";                        // 1
  static constexpr const char* CurrentGun = "CurrentGun";                            // 1
  static constexpr const char* CurrentCoin = "CurrentCoin";                          // 0
  static constexpr const char* CurrentEgg = "CurrentEgg";                            // 0
  static constexpr const char* FirstOpened = "FirstOpened";                          // 0
  static constexpr const char* TutorialShowed = "TutorialShowed";                    // 0
  static constexpr const char* FreeMoreRewardTutorial = "FreeMoreRewardTutorial";    // 0
  static constexpr const char* NoticeCreated = "NoticeCreated";                      // 0
  static constexpr const char* CanShowSelectGun = "CanShowSelectGun";                // 0
  static constexpr const char* ReceiveGunnerYellow = "ReceiveGunnerYellow";          // 0
  static constexpr const char* ReceiveBazookaBlue = "ReceiveBazookaBlue";            // 0
  static constexpr const char* ChangeGunIdVerFrom015 = "ChangeGunIdVerFrom015";      // 0
  // The sound switches (1 = on, the default) are stored under their toggle names.
  static constexpr const char* BgMusicValue = "BgMusicValue";
  static constexpr const char* SoundFxValue = "SoundFxValue";
  static constexpr const char* VibrateValue = "VibrateValue";
  // Every fixed key above: set-up counts them to give the save its room.
  static constexpr std::array kFixedKeys = {
      CurrentLevel,     ReplayMaxLevel,   CurrentTrain,        CurrentGun,         CurrentCoin,
      CurrentEgg,       FirstOpened,      TutorialShowed,      FreeMoreRewardTutorial,
      NoticeCreated,    CanShowSelectGun, ReceiveGunnerYellow, ReceiveBazookaBlue, ChangeGunIdVerFrom015,
      BgMusicValue,     SoundFxValue,     VibrateValue};

  // Built in a fixed buffer: no heap allocation when play reads one.
  static NumberedKey UnlockGunId(int gunId) { return {"UnlockGunID_", gunId}; }
  static NumberedKey CurrentAdsOfGun(int gunId) { return {"CurrentAdsOfGun_", gunId}; }
  static NumberedKey UnlockTrainId(int trainId) { return {"UnlockTrainID_", trainId}; }

  // The GunType / TrainType forms use the enumeration's number, so both forms give the same key.
  template <typename E>
    requires std::is_enum_v<E>
  static NumberedKey UnlockGunId(E gunType) {
    return UnlockGunId(static_cast<int>(gunType));
  }
  template <typename E>
    requires std::is_enum_v<E>
  static NumberedKey CurrentAdsOfGun(E gunType) {
    return CurrentAdsOfGun(static_cast<int>(gunType));
  }
  template <typename E>
    requires std::is_enum_v<E>
  static NumberedKey UnlockTrainId(E trainType) {
    return UnlockTrainId(static_cast<int>(trainType));
  }
};

}  // namespace game
