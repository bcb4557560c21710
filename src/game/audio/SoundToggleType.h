// The three player switches of the sound manager. Each name is also the key
// the switch is stored under (1 = on, the default; 0 = off).
#pragma once

#include <string_view>

namespace game {

enum class SoundToggleType : int {
  BgMusicValue = 0,
  SoundFxValue = 1,
  VibrateValue = 2,
};

// The stored key of a switch ("BgMusicValue"); empty outside the enumeration.
constexpr std::string_view SoundToggleKey(SoundToggleType type) {
  switch (type) {
    case SoundToggleType::BgMusicValue:
      return "BgMusicValue";
    case SoundToggleType::SoundFxValue:
      return "SoundFxValue";
    case SoundToggleType::VibrateValue:
      return "VibrateValue";
  }
  return {};
}

}  // namespace game
