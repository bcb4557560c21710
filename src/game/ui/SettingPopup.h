// The settings popup: the game's version ("Ver " and the build's version)
// and the three sound switches. It opens and closes as an animated popup
// (UIBase: its close button closes it).
#pragma once

#include <array>
#include <string>

#include "game/ui/UIBase.h"

namespace engine {
class UiText;
}

namespace game {

class SoundToggle;

class SettingPopup : public UIBase {
 public:
  // "Ver " followed by the version.
  static std::string VersionLabel(std::string_view version);

  engine::UiText* versionText = nullptr;
  // Music, sound effects, vibration.
  std::array<SoundToggle*, 3> soundToggles{};

 protected:
  void OnCreate() override;
};

}  // namespace game
